#include "gfx/InputRecording.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "io/Json.h"

#include <array>
#include <string_view>

namespace platform {

namespace {

using Type = InputEvent::Type;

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

bool isPointer(Type t) { return t == Type::PointerMove || t == Type::PointerDown || t == Type::PointerUp; }
bool isTouch(Type t) { return t == Type::TouchDown || t == Type::TouchMove || t == Type::TouchUp || t == Type::TouchCancel; }

} // namespace

std::string inputEventToJson(std::int64_t frame, const InputEvent& e) {
    Json j = Json::object();
    j.set("frame", frame);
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
    return j.dump();
}

std::optional<std::pair<std::int64_t, InputEvent>> inputEventFromJson(const std::string& line) {
    auto parsed = Json::parse(line);
    if (!parsed || !parsed->isObject()) return std::nullopt;
    const Json& j = *parsed;
    auto frame = j["frame"].getInt();
    auto typeText = j["type"].getString();
    if (!frame || *frame < 0 || !typeText) return std::nullopt;
    auto type = typeFromName(*typeText);
    if (!type) return std::nullopt;
    InputEvent e;
    e.type = *type;
    auto number = [&](std::string_view key) -> std::optional<double> {
        auto v = j[key].getDouble();
        if (!v) return std::nullopt;
        return *v;
    };
    if (isPointer(e.type) || isTouch(e.type)) {
        auto x = number("x"), y = number("y");
        if (!x || !y) return std::nullopt;
        e.position = {float(*x), float(*y)};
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
        auto dx = number("dx"), dy = number("dy");
        if (!dx || !dy) return std::nullopt;
        e.wheel = {float(*dx), float(*dy)};
    }
    if (e.type == Type::KeyDown || e.type == Type::KeyUp) {
        auto k = j["key"].getInt();
        if (!k || *k <= 0 || *k >= KeyCodeCount) return std::nullopt;
        e.key = KeyCode(int(*k));
    }
    if (e.type == Type::Text) {
        auto t = j["text"].getString();
        if (!t) return std::nullopt;
        e.text = *t;
    }
    return std::make_pair(*frame, std::move(e));
}

InputRecorder::InputRecorder(Engine& engine, const std::filesystem::path& path) : _engine(engine) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    _out.open(path, std::ios::binary | std::ios::trunc);
    if (!_out) {
        Console::logError("Cannot record input to " + path.string());
        return;
    }
    _token = _engine.input().applied.subscribe([this](std::int64_t frame, const InputEvent& e) {
        _out << inputEventToJson(frame, e) << '\n';
    });
}

InputRecorder::~InputRecorder() { shutdown(); }

void InputRecorder::endFrame() {
    if (_out.is_open()) _out.flush();
}

void InputRecorder::shutdown() {
    if (_token) {
        _engine.input().applied.unsubscribe(_token);
        _token = 0;
    }
    if (_out.is_open()) _out.close();
}

InputReplayer::InputReplayer(Engine& engine, const std::filesystem::path& path) : _engine(engine) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Console::logError("Cannot read the input replay " + path.string());
        return;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        auto event = inputEventFromJson(line);
        if (!event) {
            Console::logWarning("Replay " + path.string() + " line " + std::to_string(number) +
                                " is not an input event; skipped");
            continue;
        }
        _events.push_back(std::move(*event));
    }
    // Events are fed in frame order; a file edited by hand may not be sorted.
    std::stable_sort(_events.begin(), _events.end(), [](auto& a, auto& b) { return a.first < b.first; });
}

void InputReplayer::beginFrame() {
    // Runs right before the engine applies this frame's input.
    const std::int64_t frame = _engine.frameTime().frameCount;
    while (_next < _events.size() && _events[_next].first <= frame) _engine.input().push(_events[_next++].second);
}

} // namespace platform
