#pragma once
// The page-area tool: the author drags rectangles on a spread with the pointer; each becomes a
// DrawnArea with its outline, a remove button and its name ("{page}_{index}" by side, from the
// metadata generator, unused on that page), which the author may retype. Save writes the spread's
// Page<N>.json into the magazine's area folder atomically, keeping the file it replaces as
// Page<N>.json.bak; names that are empty, taken twice or lead out of the resource folder are
// refused before anything is written. Turning to another spread with unsaved changes asks for a
// second press, so nothing drawn is lost by one click.

#include "core/Component.h"
#include "core/Ref.h"
#include "core/Routine.h"
#include "core/Template.h"
#include "layout/Prefab.h"
#include "revista/RevistaContent.h"
#include "revista/VirtualBookMetadataGenerator.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Label;
class SceneObject;
class SpriteRenderer;
} // namespace platform

namespace KivUtils::Interface::VirtualRevista::Areas::Internal {
class DrawnArea;
}

class AreaEditor : public platform::Component {
public:
    using DrawnArea = KivUtils::Interface::VirtualRevista::Areas::Internal::DrawnArea;

    // Drags smaller than this (world units) on either side make no area.
    static constexpr float MIN_SIZE = 0.15f;

    RevistaContent content;
    platform::Ref<platform::SpriteRenderer> spread;
    platform::Ref<platform::SceneObject> areasParent;
    platform::Ref<platform::Label> pagesLabel;
    platform::Ref<platform::Label> status;
    std::optional<platform::Template> areaTemplate;
    platform::Rect spreadBounds{-4.8f, -2.7f, 9.6f, 6.0f}; // where rectangles may be drawn

    void showSpread(std::size_t index);
    void turn(int step);
    // Writes the current spread's file; false (and the reason in the status line) when refused.
    bool save();
    // A new area over `rect` (world units), named by the generator; what a finished drag makes.
    DrawnArea& addArea(platform::Rect rect, const std::string& name = {});
    std::vector<DrawnArea*> areas() const;
    std::size_t spreadIndex() const { return _index; }
    bool dirty() const { return _dirty; }
    std::filesystem::path fileOf(std::size_t index) const;

protected:
    void start() override;
    void update() override;

private:
    void clearAreas();
    void loadAreas();
    void areaRemoved(DrawnArea& area);
    std::string nameFor(const DrawnArea& area) const;
    platform::Vec2 pointerWorld() const;
    bool overRemoveButton(platform::Vec2 world) const;
    void say(const std::string& text);
    platform::Routine showRemoveButton(platform::Ref<DrawnArea> area);

    VirtualBookMetadataGenerator _generator;
    std::size_t _index = 0;
    bool _dirty = false;
    bool _confirmTurn = false;
    platform::Ref<DrawnArea> _dragging;
    platform::Vec2 _dragStart{};
    std::vector<platform::Ref<DrawnArea>> _areas;
};
