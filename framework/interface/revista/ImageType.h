#pragma once
// The format the magazine's pictures were authored in; kept for authored scenes, not read.

namespace KivUtils::Interface::VirtualRevista {

enum class ImageType { JPG = 0, PNG = 1 };

} // namespace KivUtils::Interface::VirtualRevista
