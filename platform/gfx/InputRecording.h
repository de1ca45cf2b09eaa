#pragma once
// Input recording and replay as JSON lines, one applied input event per line with its
// frame number: {"frame":12,"type":"PointerDown","x":10,"y":20,"button":0}.
// A replay feeds each event into the input queue right before its frame applies input, so
// under the fixed-step clock a replayed run sees the same input on the same frames.

#include "core/Input.h"
#include "core/Subsystem.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Engine;

// One line of a recording <-> one event. Parsing failures return nullopt.
std::string inputEventToJson(std::int64_t frame, const InputEvent& e);
std::optional<std::pair<std::int64_t, InputEvent>> inputEventFromJson(const std::string& line);

class InputRecorder : public Subsystem {
public:
    // Opening failure is logged; nothing is recorded then.
    InputRecorder(Engine& engine, const std::filesystem::path& path);
    ~InputRecorder() override;
    bool isOpen() const { return _out.is_open(); }
    // Each frame's events reach the file at the end of the frame, so a crash loses at most one frame.
    void endFrame() override;
    void shutdown() override;

private:
    Engine& _engine;
    std::ofstream _out;
    std::uint64_t _token = 0;
};

class InputReplayer : public Subsystem {
public:
    // Bad lines are skipped with a warning naming the line number; a missing file is logged.
    InputReplayer(Engine& engine, const std::filesystem::path& path);
    void beginFrame() override;
    std::size_t pending() const { return _events.size() - _next; }
    std::size_t loaded() const { return _events.size(); }

private:
    Engine& _engine;
    std::vector<std::pair<std::int64_t, InputEvent>> _events;
    std::size_t _next = 0;
};

} // namespace platform
