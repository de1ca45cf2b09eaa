/*
 * Lets an author draw, name, remove and save rectangles on one magazine spread at a time.
 * showSpread replaces the picture and the areas from files, update turns a mouse drag into a new
 * area, and save checks the names and writes the list as JSON. _areas holds the current areas;
 * _dragging points to the one being drawn, which is in that list too. _dirty marks unsaved edits
 * and makes turn ask for confirmation. A spread's areas are filed under its first page, so
 * loading, naming and saving go by front().
 */
#include "scenes/RevistaEditor/AreaEditor.h"

#include "core/Engine.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "gfx/Camera.h"
#include "gfx/LineRenderer.h"
#include "gfx/Sprite.h"
#include "gfx/SpriteRenderer.h"
#include "gfx/Texture.h"
#include "interface/revista/areas/DefaultAreaManager.h"
#include "interface/revista/areas/internal/DrawnArea.h"
#include "interface/revista/areas/internal/DrawnAreaSerializer.h"
#include "io/ConfinedPath.h"
#include "io/Files.h"
#include "io/Paths.h"
#include "io/Resources.h"
#include "layout/Bind.h"
#include "physics/Collider2D.h"
#include "physics/Physics2D.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Label.h"

#include <algorithm>
#include <set>

using namespace platform;
using KivUtils::Interface::VirtualRevista::Areas::DefaultAreaManager;
using KivUtils::Interface::VirtualRevista::Areas::Internal::DrawAreaSide;
using KivUtils::Interface::VirtualRevista::Areas::Internal::DrawnAreaSerializer;
using KivUtils::Interface::VirtualRevista::Areas::Metadata::VirtualRevistAreas;

namespace {
// Pages 4 and 5 give "Paginile 4-5".
std::string pagesText(const std::vector<std::int32_t>& pages) {
    std::string out = "Paginile ";
    for (std::size_t i = 0; i < pages.size(); ++i)
        out += (i ? "-" : "") + std::to_string(pages[i]);
    return out;
}
} // namespace

void AreaEditor::start() {
    for (const auto& p : content.problems)
        Console::logWarning(std::string("Magazine ") + RevistaContent::RESOURCE + ".json: " + p.where + ": " +
                            p.text);
    showSpread(0);
}

// An empty path means there is no such spread or confinedPath gave no path; save reports it and
// writes nothing.
std::filesystem::path AreaEditor::fileOf(std::size_t index) const {
    if (index >= content.spreads.size()) return {};
    // metadataPath gives the name without its extension, which loadAreas passes on as it is; a
    // real file path needs ".json" added.
    const std::string name =
        DefaultAreaManager::metadataPath(content.areaFolder, content.spreads[index].front()) + ".json";
    auto path = confinedPath(Paths::resourcesFolder(), name);
    return path ? path.value() : std::filesystem::path();
}

void AreaEditor::showSpread(std::size_t index) {
    if (content.spreads.empty()) {
        say("Revista nu are pagini.");
        return;
    }
    // An index past the end shows the last spread. The check for an empty magazine has to come
    // first, since size() - 1 would wrap around at 0.
    _index = std::min(index, content.spreads.size() - 1);
    const auto& pages = content.spreads[_index];
    std::string name;
    for (std::size_t i = 0; i < pages.size(); ++i)
        name += (i ? "-" : "") + std::to_string(pages[i]);
    if (spread) {
        const std::string path = content.spreadFolder + name;
        // Looked up before loading, so a missing picture clears the sprite and Texture::load is
        // not called for it.
        auto texture =
            Resources::resolveResource(path, {"png", "jpg", "jpeg"}) ? Texture::load(path) : nullptr;
        spread->sprite(texture ? Sprite::create(texture, {0.5f, 0.5f}, 100) : nullptr);
    }
    if (pagesLabel) pagesLabel->text(pagesText(pages));
    // The old areas go first because addArea appends to the list and nameFor avoids the names
    // found in it.
    clearAreas();
    loadAreas();
    // Reset after loading, which goes through the same addArea as drawing does, so a freshly shown
    // spread counts as unchanged.
    _dirty = false;
    _confirmTurn = false;
}

// With unsaved edits the first call only warns and sets _confirmTurn; the second one turns and
// drops the edits. Saving or showing a spread withdraws the confirmation.
void AreaEditor::turn(int step) {
    if (content.spreads.empty()) return;
    if (_dirty && !_confirmTurn) {
        _confirmTurn = true;
        say("Zone nesalvate! Salvează sau apasă din nou ca să renunți.");
        return;
    }
    // Worked out in int because the index is unsigned: a step of -1 from 0 has to give -1 and
    // clamp to 0. At either end the same spread is shown again, with its areas read from the file.
    const int next = std::clamp(int(_index) + step, 0, int(content.spreads.size()) - 1);
    showSpread(std::size_t(next));
    say("");
}

void AreaEditor::clearAreas() {
    for (auto& area : _areas)
        if (area) {
            area->sceneObject().setActive(false);
            destroy(area->sceneObject());
        }
    _areas.clear();
    // The dragged area was in the list just cleared, so update must not go on using it.
    _dragging = nullptr;
}

void AreaEditor::loadAreas() {
    const std::int32_t page = content.spreads[_index].front();
    auto text = Resources::loadText(DefaultAreaManager::metadataPath(content.areaFolder, page));
    // No text is an ordinary case: the spread starts without areas.
    if (!text) return;
    // A file that does not parse leaves the spread empty and stays on disk until save, which
    // copies it to the .bak file before replacing it.
    auto data = VirtualRevistAreas::fromJson(text.value());
    if (!data) {
        say("Page" + std::to_string(page) + ".json nu se poate citi; salvarea îl va înlocui.");
        return;
    }
    for (const auto& area : data->Areas())
        if (area.Rect())
            addArea({area.Rect()->x, area.Rect()->y, area.Rect()->width, area.Rect()->height}, area.Metadata);
}

// Creates the object, connects its parts by child name and lists it. An empty name asks for a
// generated one; other text is taken as it is. Without a template the object is bare and the bound
// parts may be empty, so code using them has to check.
AreaEditor::DrawnArea& AreaEditor::addArea(Rect rect, const std::string& name) {
    SceneObject& object = areaTemplate ? areaTemplate->instantiate(areasParent.get())
                                       : SceneObject::create("DrawnArea", areasParent.get());
    // Only the object's name, which can repeat after removals; names are checked for duplicates on
    // Metadata.
    object.name("DrawnArea" + std::to_string(_areas.size() + 1));
    auto& area = object.addComponent<DrawnArea>();
    area._lineRenderer = object.getComponent<LineRenderer>();
    area._removeButton = bindObject(object, "Remove");
    area._canvas = bind<Canvas>(object, "Name");
    area._metadataInputField = bind<InputField>(object, "Name/Field");
    area.AreaRect(DrawnArea::normalised(rect));
    // Set before the change handler is subscribed, so giving the first name is not taken for an
    // edit.
    area.Metadata(name.empty() ? nameFor(area) : name);
    area.OnDrawnAreaRemove.subscribe(this, &AreaEditor::areaRemoved);
    if (area._metadataInputField)
        area._metadataInputField->onValueChanged.subscribe(this,
                                                           [this](const std::string&) { _dirty = true; });
    _areas.emplace_back(&area);
    return area;
}

// The area's own name is left out of the taken ones, so it can be given the same name again. If
// the names for index 0 and 1 are taken, the one for 2 is returned. The loop ends only if Generate
// gives different names for different indexes.
std::string AreaEditor::nameFor(const DrawnArea& area) const {
    std::set<std::string> taken;
    for (const auto& other : _areas)
        if (other && other.get() != &area) taken.insert(other->Metadata());
    const std::int32_t left = content.spreads[_index].front();
    // The first free place on the area's page: removing an area never makes a name twice.
    for (std::int32_t index = 0;; ++index) {
        std::string name = const_cast<VirtualBookMetadataGenerator&>(_generator).Generate(area, left, index);
        if (!taken.contains(name)) return name;
    }
}

// Serves both the area's remove event and a drag that ended too small. It takes the area off the
// list, with any dead references, but does not destroy the object.
void AreaEditor::areaRemoved(DrawnArea& area) {
    std::erase_if(_areas, [&](const Ref<DrawnArea>& a) { return !a || a.get() == &area; });
    _dirty = true;
    say("Zonă ștearsă.");
}

// An area already switched off is left out, so one waiting to be destroyed is not saved.
std::vector<AreaEditor::DrawnArea*> AreaEditor::areas() const {
    std::vector<DrawnArea*> out;
    for (const auto& a : _areas)
        if (a && a->sceneObject().activeSelf()) out.push_back(a.get());
    return out;
}

// Names are all checked before anything is written, so a refused name leaves the files as they
// were. The edits stay marked as unsaved on each failing path.
bool AreaEditor::save() {
    if (content.spreads.empty()) return false;
    const auto list = areas();
    std::set<std::string> names;
    for (DrawnArea* area : list) {
        const std::string name = area->Metadata();
        if (auto problem = DefaultAreaManager::NameProblem(name)) {
            say("Numele \"" + name + "\" nu se poate folosi: " + *problem + ".");
            return false;
        }
        // insert reports false when the name is already in the set.
        if (!names.insert(name).second) {
            say("Numele \"" + name + "\" apare de două ori.");
            return false;
        }
    }
    const std::filesystem::path file = fileOf(_index);
    if (file.empty()) {
        say("Dosarul zonelor nu este în resurse.");
        return false;
    }
    std::error_code ec;
    // The error code keeps this from throwing; if the folder could not be made, the write below
    // fails and reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (std::filesystem::is_regular_file(file, ec)) {
        // The file it replaces stays beside it, in case the author wants it back.
        auto old = readTextFile(file);
        // A failed read is turned into a failed copy, so the one check below covers both and the
        // file is not replaced without a backup.
        auto kept = old ? writeFileAtomically(file.string() + ".bak", old.value())
                        : Result<void>(Failure{old.error()});
        if (!kept) {
            say("Copia de rezervă nu s-a putut scrie: " + kept.error());
            return false;
        }
    }
    DrawnAreaSerializer serializer;
    auto written = writeFileAtomically(file, serializer.GetData(list).toJson());
    if (!written) {
        say("Nu s-a putut salva: " + written.error());
        Console::logError("Page areas " + file.string() + " could not be written: " + written.error(), this);
        return false;
    }
    Console::log("Page areas saved: " + file.string() + " (" + std::to_string(list.size()) + " areas)", this);
    say("Salvat: " + file.filename().string() + " (" + std::to_string(list.size()) + " zone)");
    _dirty = false;
    _confirmTurn = false;
    return true;
}

Vec2 AreaEditor::pointerWorld() const {
    Camera* camera = Camera::main();
    if (!camera) return {};
    const Vec2 p = Input::mousePosition();
    const Vec3 w = camera->screenToWorldPoint({p.x, p.y, 0});
    return {w.x, w.y};
}

// Relies on the child name "Remove", the same one addArea binds; a rename in the template has to
// be made in both places.
bool AreaEditor::overRemoveButton(Vec2 world) const {
    for (Collider2D* c : Physics2D::overlapPointAll(world))
        if (c && c->sceneObject().name() == "Remove") return true;
    return false;
}

// Works in two states. While _dragging is set, each frame reshapes that area until the button is
// released; otherwise it waits for a press that may start a new one.
void AreaEditor::update() {
    const Vec2 at = pointerWorld();
    if (_dragging) {
        // The press was inside spreadBounds and the moving corner is held to it, so the area
        // cannot leave the spread.
        const Vec2 p{std::clamp(at.x, spreadBounds.x, spreadBounds.xMax()),
                     std::clamp(at.y, spreadBounds.y, spreadBounds.yMax())};
        // Sizes may be negative during the drag: from (3, 2) to (1, 1) gives a width of -2 and a
        // height of -1. They are normalised on release.
        _dragging->AreaRect({_dragStart.x, _dragStart.y, p.x - _dragStart.x, p.y - _dragStart.y});
        _dragging->UpdateLineRenderer();
        _dragging->UpdateRemoveButtonPosition();
        if (!Input::getMouseButton(0)) {
            DrawnArea& area = *_dragging;
            // Cleared before either outcome, so the next frame does not carry on with a finished
            // or discarded area.
            _dragging = nullptr;
            const Rect r = DrawnArea::normalised(area.AreaRect());
            // One short side is enough to drop the area, so a thin sliver is not kept.
            if (r.width < MIN_SIZE || r.height < MIN_SIZE) {
                areaRemoved(area);
                area.sceneObject().setActive(false);
                destroy(area.sceneObject());
                // Replaces the removal message that areaRemoved has just shown.
                say("");
                return;
            }
            area.AreaRect(r);
            // Named only now because the generator is given the area, whose rectangle is final at
            // this point.
            area.Metadata(nameFor(area));
            area.UpdateLineRenderer();
            area.UpdateRemoveButtonPosition();
            area.UpdateMetadata(area.Metadata(), true);
            startRoutine(showRemoveButton(&area));
            _dirty = true;
            say("Zona " + area.Metadata() + " a fost adăugată.");
        }
        return;
    }
    if (!Input::getMouseButtonDown(0)) return;
    // A press on the user interface must not also start an area on the page beneath it.
    if (auto* events = EventSystem::current(); events && events->isPointerOverGameObject()) return;
    if (!spreadBounds.contains(at) || overRemoveButton(at)) return;
    _dragStart = at;
    // The single space is not empty, so addArea does not generate a name for an area that may
    // still be discarded.
    _dragging = &addArea({at.x, at.y, 0, 0}, " ");
    // Hidden while dragged: the release would otherwise land on it and remove the new area.
    if (_dragging->_removeButton) _dragging->_removeButton->setActive(false);
}

// The area can be removed during the frame waited, so the reference is checked again afterwards.
Routine AreaEditor::showRemoveButton(Ref<DrawnArea> area) {
    co_await NextFrame{};
    if (area && area->_removeButton) area->_removeButton->setActive(true);
}

void AreaEditor::say(const std::string& text) {
    if (status) status->text(text);
}
