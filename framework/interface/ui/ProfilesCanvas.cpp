/*
 * Lets a child type or pick a name and hands it to Profiles. Activate resets the panel, rebuilds
 * the list of pick buttons and puts the keyboard focus in the name field. The OK button, Return in
 * the field and the pick buttons all end in choose, which closes the panel on success and shows
 * the reason on failure.
 */
#include "interface/ui/ProfilesCanvas.h"

#include "core/Engine.h"
#include "core/Input.h"
#include "core/SceneObject.h"
#include "events/MouseEventProccessor.h"
#include "interface/profiles/Profiles.h"
#include "ui/Builders.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Label.h"
#include "ui/RectTransform.h"

namespace KivUtils::Interface::UI {

using namespace platform;

void ProfilesCanvas::start() {
    if (auto* ok = OkButton.get())
        ok->onClick.subscribe(this, [this] {
            if (auto* field = NameField.get()) choose(field->text());
        });
    if (auto* close = CloseButton.get()) close->onClick.subscribe(this, [this] { closeMe(); });
    if (auto* field = NameField.get())
        field->onEndEdit.subscribe(this, [this](const std::string& text) {
            // Return chooses; leaving the field (a click on a name of the list) does not.
            if (Input::getKeyDown(KeyCode::Return) || Input::getKeyDown(KeyCode::KeypadEnter)) choose(text);
        });
}

void ProfilesCanvas::Activate() {
    KivUtils::Events::MouseEventProccessor::Instance().captureEvents(false);
    showError("");
    if (auto* current = CurrentLabel.get()) current->text(CURRENT_PREFIX + Profiles::current().name);
    if (auto* field = NameField.get()) field->setTextWithoutNotify("");
    sceneObject().setActive(true);
    fillList();
    auto& events = EventSystem::getOrCreate();
    events.keyboardNavigation(true);
    // The child can type at once.
    if (auto* field = NameField.get()) events.setSelectedGameObject(&field->sceneObject());
}

void ProfilesCanvas::fillList() {
    auto* list = ProfileList.get();
    if (!list) return;
    auto& holder = list->sceneObject();
    // Buttons of the previous showing go first, or names would appear twice. The loop relies on
    // destroyImmediate lowering childCount at once; a deferred destroy would keep it running.
    while (holder.childCount() > 0)
        destroyImmediate(holder.child(holder.childCount() - 1));
    const auto profiles = Profiles::all();
    if (auto* hint = ListHint.get()) hint->setActive(!profiles.empty());
    if (!ProfileButton) return;
    for (const auto& profile : profiles) {
        auto& item = ProfileButton.instantiate(&list->sceneObject());
        item.name(PICK_NAME);
        if (auto* button = item.getComponent<Button>()) {
            if (auto* label = ui::buttonLabel(*button)) label->text(profile.name);
            // The name is captured by copy because the profiles vector is gone by the time the
            // button is clicked.
            button->onClick.subscribe(this, [this, name = profile.name] { choose(name); });
        }
    }
}

bool ProfilesCanvas::choose(const std::string& name) {
    auto chosen = Profiles::choose(name);
    // A refused name leaves the panel open with the typed text still in the field, so it can be
    // corrected.
    if (!chosen) {
        showError(chosen.error());
        return false;
    }
    closeMe();
    return true;
}

void ProfilesCanvas::showError(const std::string& text) {
    if (auto* error = ErrorLabel.get()) {
        error->text(text);
        // An empty text hides the label, which is how Activate removes the error of an earlier
        // showing.
        error->sceneObject().setActive(!text.empty());
    }
}

void ProfilesCanvas::closeMe() {
    // The early return keeps ElementClosed from being raised twice for one showing.
    if (!sceneObject().activeSelf()) return;
    sceneObject().setActive(false);
    dispatchClosed();
}

} // namespace KivUtils::Interface::UI
