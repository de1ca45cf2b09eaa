#pragma once
// A marker a class may derive from to say that it logs only through KIVLogger.
// Nothing reads it at run time.

namespace KivUtils::Common::Logging {

struct MustUseKIVLoggerAttribute {};

} // namespace KivUtils::Common::Logging
