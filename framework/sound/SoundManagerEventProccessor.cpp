/*
 * Resets the shared sound manager when a processor is destroyed, whichever object carried it.
 */
#include "sound/SoundManagerEventProccessor.h"

#include "sound/SoundManager.h"

namespace KivUtils::Sound {

void SoundManagerEventProccessor::onDestroy() { SoundManager::reset(); }

} // namespace KivUtils::Sound
