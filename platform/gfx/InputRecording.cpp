/*
 * Turns applied input events into JSON lines and feeds such lines back into the engine's input
 * queue on the frames they name. The recorder subscribes to applied events, adds an element path
 * and fractions when it has targets, and writes each event as it arrives. The replayer loads the
 * whole file at construction, then pushes the due events from beginFrame, first moving those that
 * name an element. Both keep a map of held presses by pointer, so later events of a press use the
 * rectangle taken when it began.
 */
#include "gfx/InputRecording.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "io/Json.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace platform {

namespace {

using Type = InputEvent::Type;

// These names are the file format: changing one makes lines already recorded under it unreadable,
// and a type needs an entry here to survive the round trip.
constexpr std::array<std::pair<Type, std::string_view>, 11> TypeNames{{
    {Type::PointerMove, "PointerMove"},
    {Type::PointerDown, "PointerDown"},
    {Type::PointerUp, "PointerUp"},
    {Type::Wheel, "Wheel"},
    {Type::KeyDown, "KeyDown"},
    {Type::KeyUp, "KeyUp"},
    {Type::Text, "Text"},
    {Type::TouchDown, "TouchDown"},
    {Type::TouchMove, "TouchMove"},
    {Type::TouchUp, "TouchUp"},
    {Type::TouchCancel, "TouchCancel"},
}};

std::string_view typeName(Type t) {
    for (auto& [type, name] : TypeNames)
        if (type == t) return name;
    return "PointerMove";
}

std::optional<Type> typeFromName(std::string_view n) {
    for (auto& [type, name] : TypeNames)
        if (name == n) return type;
    return std::nullopt;
}

bool isPointer(Type t) {
    return t == Type::PointerMove || t == Type::PointerDown || t == Type::PointerUp;
}
bool isTouch(Type t) {
    return t == Type::TouchDown || t == Type::TouchMove || t == Type::TouchUp || t == Type::TouchCancel;
}
bool begins(Type t) {
    return t == Type::PointerDown || t == Type::TouchDown;
}
bool ends(Type t) {
    return t == Type::PointerUp || t == Type::TouchUp || t == Type::TouchCancel;
}
// The mouse has one key whatever the button, so a second button pressed during a drag joins the
// press already held. With button 0 holding, the release of button 1 does not end that press.
int pointerId(const InputEvent& e) {
    return isTouch(e.type) ? e.fingerId : -1;
}
// The release of the press a pointer holds (a finger has one press; the mouse the button that began it).
bool releases(const InputEvent& e, int pressButton) {
    return ends(e.type) && (isTouch(e.type) || e.button == pressButton);
}

// Fractions are written to a millionth: a rectangle would have to be a million pixels wide
// for that to move the point by a pixel.
double fraction(float v) {
    // Rounding as a double keeps the text short: 0.1f widens to about 0.1000000015 and is written
    // as 0.1.
    return std::round(double(v) * 1e6) / 1e6;
}

// A replayed point this close to the recorded one is the same point (the element has not
// moved; the difference is rounding), and the recorded one is used so a replay repeats
// the recording exactly.
constexpr float SamePoint = 0.01f;

} // namespace

// Solves screen = origin + xEdge * fx + yEdge * fy by Cramer's rule. With origin (10,20), edges
// (100,0) and (0,40) and the point (35,40), det is 4000 and the result (0.25,0.5). Nothing is
// clamped, so a drag that leaves the element gives fractions outside 0..1.
std::optional<Vec2> ScreenQuad::fractionOf(Vec2 screen) const {
    const float det = xEdge.x * yEdge.y - xEdge.y * yEdge.x;
    // det is the signed area, negative for a mirrored rectangle, hence the absolute value.
    if (std::fabs(det) < 1e-9f) return std::nullopt;
    const Vec2 d = screen - origin;
    return Vec2{(d.x * yEdge.y - d.y * yEdge.x) / det, (xEdge.x * d.y - xEdge.y * d.x) / det};
}

std::string recordedInputToJson(const RecordedInput& r) {
    const InputEvent& e = r.event;
    Json j = Json::object();
    j.set("frame", r.frame);
    j.set("type", std::string(typeName(e.type)));
    if (isPointer(e.type) || isTouch(e.type)) {
        j.set("x", e.position.x);
        j.set("y", e.position.y);
    }
    if (e.type == Type::PointerDown || e.type == Type::PointerUp) j.set("button", e.button);
    if (isTouch(e.type)) j.set("finger", e.fingerId);
    if (e.type == Type::Wheel) {
        j.set("dx", e.wheel.x);
        j.set("dy", e.wheel.y);
    }
    if (e.type == Type::KeyDown || e.type == Type::KeyUp) j.set("key", int(e.key));
    if (e.type == Type::Text) j.set("text", e.text);
    // "at" is written only beside a path because the parser refuses it alone; a key event has a
    // path and no "at".
    if (!r.path.empty()) {
        j.set("path", r.path);
        if (r.at) j.set("at", Json::array({Json(fraction(r.at->x)), Json(fraction(r.at->y))}));
    }
    return j.dump();
}

std::optional<RecordedInput> recordedInputFromJson(const std::string& line) {
    auto parsed = Json::parse(line);
    if (!parsed || !parsed->isObject()) return std::nullopt;
    const Json& j = *parsed;
    auto frame = j["frame"].getInt();
    auto typeText = j["type"].getString();
    if (!frame || *frame < 0 || !typeText) return std::nullopt;
    auto type = typeFromName(*typeText);
    if (!type) return std::nullopt;
    RecordedInput r;
    r.frame = *frame;
    InputEvent& e = r.event;
    e.type = *type;
    auto number = [&](const Json& v) -> std::optional<double> {
        auto d = v.getDouble();
        if (!d) return std::nullopt;
        return *d;
    };
    const bool onScreen = isPointer(e.type) || isTouch(e.type);
    // Testing for presence first separates an absent field, which is fine, from a malformed one,
    // which rejects the whole line. This must run before "at" is read, as that check needs r.path.
    if (j.contains("path")) {
        auto path = j["path"].getString();
        if (!path || path->empty() || *type == Type::Wheel) return std::nullopt;
        r.path = *path;
    }
    if (j.contains("at")) {
        const Json& at = j["at"];
        if (r.path.empty() || !onScreen || !at.isArray() || at.size() != 2) return std::nullopt;
        auto fx = number(at[std::size_t(0)]), fy = number(at[std::size_t(1)]);
        if (!fx || !fy) return std::nullopt;
        r.at = Vec2{float(*fx), float(*fy)};
    }
    if (onScreen) {
        // A line that names its element may leave the position out (a journey written by hand).
        auto x = number(j["x"]), y = number(j["y"]);
        // With a path, leaving out both coordinates is accepted, but giving only "x" is refused as
        // a damaged line.
        if (x && y)
            e.position = {float(*x), float(*y)};
        else if (r.path.empty() || j.contains("x") || j.contains("y"))
            return std::nullopt;
        // Without "at" the event aims at the middle of its element.
        if (!r.path.empty() && !r.at) r.at = Vec2{0.5f, 0.5f};
    }
    if (e.type == Type::PointerDown || e.type == Type::PointerUp) {
        auto b = j["button"].getInt();
        if (!b || *b < 0 || *b > 6) return std::nullopt;
        e.button = int(*b);
    }
    if (isTouch(e.type)) {
        auto f = j["finger"].getInt();
        if (!f) return std::nullopt;
        e.fingerId = int(*f);
    }
    if (e.type == Type::Wheel) {
        auto dx = number(j["dx"]), dy = number(j["dy"]);
        if (!dx || !dy) return std::nullopt;
        e.wheel = {float(*dx), float(*dy)};
    }
    if (e.type == Type::KeyDown || e.type == Type::KeyUp) {
        auto k = j["key"].getInt();
        // The range check comes before the cast, so no number outside the key codes becomes a
        // KeyCode.
        if (!k || *k <= 0 || *k >= KeyCodeCount) return std::nullopt;
        e.key = KeyCode(int(*k));
    }
    if (e.type == Type::Text) {
        auto t = j["text"].getString();
        if (!t) return std::nullopt;
        e.text = *t;
    }
    return r;
}

InputRecorder::InputRecorder(Engine& engine, const std::filesystem::path& path, InputTargets* targets)
    : _engine(engine), _targets(targets) {
    std::error_code ec;
    // The error code overload keeps a failure from throwing; a directory that could not be made
    // shows up when the open below fails.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    _out.open(path, std::ios::binary | std::ios::trunc);
    if (!_out) {
        Console::logError("Cannot record input to " + path.string());
        return;
    }
    // Subscribing comes last, so a recorder without a file receives no events. The callback holds
    // this, so shutdown must unsubscribe before the object goes away.
    _token = _engine.input().applied.subscribe(
        [this](std::int64_t frame, const InputEvent& e) { record(frame, e); });
}

InputRecorder::~InputRecorder() {
    shutdown();
}

void InputRecorder::record(std::int64_t frame, const InputEvent& e) {
    RecordedInput r;
    r.frame = frame;
    r.event = e;
    if (_targets) describe(r);
    _out << recordedInputToJson(r) << '\n';
}

void InputRecorder::describe(RecordedInput& r) {
    const InputEvent& e = r.event;
    if (!isPointer(e.type) && !isTouch(e.type)) {
        if (e.type == Type::Wheel) return; // it scrolls what the pointer is over
        if (auto path = _targets->keyElement()) r.path = *path;
        return;
    }
    const int id = pointerId(e);
    auto it = _presses.find(id);
    if (it == _presses.end()) {
        auto element = _targets->elementAt(e.position);
        // An element whose rectangle has no area yields no fractions and is treated as if the
        // pointer were off the UI.
        std::optional<Vec2> at = element ? element->quad.fractionOf(e.position) : std::nullopt;
        if (at) {
            r.path = element->path;
            r.at = at;
        }
        // A press off the UI is stored too, with an empty path. Otherwise a drag begun on the
        // world would pick up the path of each element it crosses.
        if (begins(e.type))
            _presses[id] = {at ? element->path : std::string{}, element ? element->quad : ScreenQuad{},
                            e.button};
        return;
    }
    // Within a press: relative to where its element was when the press began.
    if (!it->second.path.empty()) {
        r.path = it->second.path;
        // A path is stored only when this same quad gave fractions at the start, so it gives them
        // here as well.
        r.at = it->second.quad.fractionOf(e.position);
    }
    // Erased after the path is copied, so the release still names the element.
    if (releases(e, it->second.button)) _presses.erase(it);
}

void InputRecorder::endFrame() {
    if (_out.is_open()) _out.flush();
}

// Safe to repeat: the token is zeroed and the stream checked, so the destructor can call it again.
// Unsubscribing before closing keeps late events from reaching a closed stream.
void InputRecorder::shutdown() {
    if (_token) {
        _engine.input().applied.unsubscribe(_token);
        _token = 0;
    }
    if (_out.is_open()) _out.close();
}

InputReplayer::InputReplayer(Engine& engine, const std::filesystem::path& path, InputTargets* targets)
    : _engine(engine), _targets(targets), _name(path.string()) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Console::logError("Cannot read the input replay " + path.string());
        return;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines are counted as well, so the number in a warning matches a text editor.
        ++number;
        // Binary mode leaves the carriage return of CRLF files in the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        auto event = recordedInputFromJson(line);
        if (!event) {
            Console::logWarning("Replay " + path.string() + " line " + std::to_string(number) +
                                " is not an input event; skipped");
            continue;
        }
        // File order matters within a frame: the stable sort below keeps a press ahead of its
        // release when both carry the same frame.
        _events.push_back(std::move(*event));
    }
    // Events are fed in frame order; a file edited by hand may not be sorted.
    std::stable_sort(_events.begin(), _events.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
}

// Puts an event that names its element where that element is now; false leaves it out.
bool InputReplayer::place(RecordedInput& r) {
    InputEvent& e = r.event;
    auto missing = [&] {
        ++_errors;
        Console::logError("Replay " + _name + ": frame " + std::to_string(r.frame) +
                          ": no UI element at path \"" + r.path + "\"");
        return false;
    };
    if (!isPointer(e.type) && !isTouch(e.type)) {
        if (!_targets->locate(r.path)) return missing();
        // The element takes the keys before beginFrame pushes the event.
        _targets->giveKeys(r.path);
        return true;
    }
    const int id = pointerId(e);
    auto it = _presses.find(id);
    if (it != _presses.end() && it->second.path != r.path) {
        _presses.erase(it); // a press this replay never saw end
        it = _presses.end();
    }
    Vec2 point;
    if (it != _presses.end()) {
        // A copy, because the erase on the next line destroys the stored press.
        const Press press = it->second;
        if (releases(e, press.button)) _presses.erase(it);
        if (press.lost) return false; // reported when it began
        point = press.quad.pointAt(r.at.value_or(Vec2{0.5f, 0.5f}));
    } else {
        auto quad = _targets->locate(r.path);
        // The press is remembered even when its element is missing. Its moves and release are then
        // dropped through the lost flag, and the whole press counts as one error.
        if (begins(e.type)) _presses[id] = {r.path, quad.value_or(ScreenQuad{}), e.button, !quad};
        if (!quad) return missing();
        point = quad->pointAt(r.at.value_or(Vec2{0.5f, 0.5f}));
    }
    if ((point - e.position).length() >= SamePoint) e.position = point;
    return true;
}

void InputReplayer::beginFrame() {
    // Runs right before the engine applies this frame's input.
    const std::int64_t frame = _engine.frameTime().frameCount;
    // Using <= feeds events of earlier frames late instead of losing them: a first call at frame 5
    // pushes everything from frames 0 to 5.
    while (_next < _events.size() && _events[_next].frame <= frame) {
        // _next moves on before place can fail, so an event left out is not tried again.
        RecordedInput& r = _events[_next++];
        if (!r.path.empty() && _targets && !place(r)) continue;
        _engine.input().push(r.event);
    }
}

} // namespace platform
