/*
 * Turns a click on a chapter button into a request to navigate. At start the object is wired to
 * one input source, pointer events or the UI button's click, and both paths end in openCap. That
 * method records the choice in shared state, either the movie configuration or the current chapter
 * of ActionList, and dispatches the START event last, so its handlers find the choice already in
 * place.
 */
#include "interface/CapButton.h"

#include "common/StaticSlot.h"
#include "common/StringUtils.h"
#include "core/SceneObject.h"
#include "events/MouseEventProccessor.h"
#include "gfx/SpriteRenderer.h"
#include "interface/ActionList.h"
#include "interface/events/NavigationEventSystem.h"
#include "interface/video/MovieConfig.h"
#include "ui/Button.h"

#include <stdexcept>
#include <string>

namespace KivUtils::Interface {

using Interface::Events::EventType;
using Interface::Events::NavigationEventParams;
using Interface::Events::NavigationEventSystem;
using Interface::Events::NavigationTargetType;
using InterfacePlayList::ActionList;
using KivUtils::Events::MouseEventType;

namespace {
struct CapButtonSlot {
    bool isIntroOffline = false;
};
CapButtonSlot& slot() {
    return Common::staticSlot<CapButtonSlot>();
}

// The name without every "cap" in it, as a chapter number.
std::optional<int> chapterNumber(const std::string& name) {
    // "cap12" loses its first three characters and leaves "12", so the result is 12; a bare "7"
    // gives 7, and a rest that is no integer gives an empty optional.
    std::string rest;
    for (std::size_t i = 0; i < name.size();) {
        if (name.compare(i, 3, "cap") == 0) {
            i += 3;
            continue;
        }
        rest += name[i++];
    }
    return Common::StringUtils::parseInt(rest);
}
} // namespace

bool CapButton::isIntroOffline() {
    return slot().isIntroOffline;
}
void CapButton::isIntroOffline(bool value) {
    slot().isIntroOffline = value;
}

void CapButton::start() {
    // Sprites take precedence: the return below keeps an object that also has a UI button from
    // subscribing to both, which would run openCap twice for one click.
    if (getComponentInChildren<platform::SpriteRenderer>(true)) {
        auto& events = sceneObject().getOrAddComponent<KivUtils::Events::MouseEventSystem>();
        mouseEventSystem = &events;
        KivUtils::Events::MouseEventProccessor::Instance().captureMouseMouveEvents = true;
        events.MouseEvent.subscribe(this, &CapButton::HandleMouseEvent);
        return;
    }
    if (auto* button = getComponent<platform::Button>())
        button->onClick.subscribe(this, &CapButton::openCap);
    else
        platform::Console::logWarning(
            "CapButton " + sceneObject().name() + " has neither sprites nor a button.", this);
}

void CapButton::HandleMouseEvent(platform::SceneObject*, MouseEventType type) {
    if (type == MouseEventType::CLICK) openCap();
}

void CapButton::openCap() {
    const std::string& name = sceneObject().name();
    NavigationTargetType targetType;
    if (name == "intro") {
        Video::MovieConfig::Create("intro.mp4", "Interface", "Interface", true, true, false, false, false,
                                   isIntroOffline() ? Video::MovieConfig::MovieType::STREAMING_ASSETS
                                                    : Video::MovieConfig::MovieType::NORMAL,
                                   false);
        targetType = NavigationTargetType::MOVIE;
    } else {
        const auto number = chapterNumber(name);
        if (!number)
            throw std::invalid_argument(
                "Chapter button \"" + name +
                "\": the name is neither \"intro\" nor \"cap\" followed by a number.");
        // Names count from 1 and the index from 0: with 5 chapters cap5 selects index 4, while
        // cap0 and cap6 throw before the current chapter is touched.
        const int count = static_cast<int>(ActionList::chapters().size());
        if (*number < 1 || *number > count)
            throw std::out_of_range("Chapter button \"" + name + "\": the configuration has " +
                                    std::to_string(count) + " chapters.");
        // The index goes first, so that the Reset below acts on the chapter just chosen and not on
        // the previous one.
        ActionList::currentChapterIndex(*number - 1);
        ActionList::currentChapter()->Reset();
        targetType = NavigationTargetType::CAPITOL;
    }
    NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        std::make_shared<NavigationEventParams>(EventType::START, targetType, ""));
}

} // namespace KivUtils::Interface
