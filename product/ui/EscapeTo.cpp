/*
 * Polls Escape in each update and hands the stored scene name to the navigator.
 */
#include "ui/EscapeTo.h"

#include "core/Input.h"
#include "interface/navigation/Navigator.h"

void EscapeTo::update() {
    if (platform::Input::getKeyDown(platform::KeyCode::Escape))
        KivUtils::Interface::Navigation::Navigator::getInstance().LoadLevel(scene);
}
