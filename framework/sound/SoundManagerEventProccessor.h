#pragma once
// Hosts the completion routines of the sounds (and playlists) on its object; when it goes,
// with its object or its scene, the sound manager is discarded and rebuilt on next use.

#include "core/Component.h"

namespace KivUtils::Sound {

class SoundManagerEventProccessor : public platform::Component {
protected:
    void onDestroy() override;
};

} // namespace KivUtils::Sound
