#pragma once
// Input recording and replay as JSON lines, one applied input event per line with its
// frame number: {"frame":12,"type":"PointerDown","x":10,"y":20,"button":0}.
// A replay feeds each event into the input queue right before its frame applies input, so
// under the fixed-step clock a replayed run sees the same input on the same frames.
//
// With the UI's InputTargets given, an event on a UI element also names it:
//   {"frame":12,"type":"PointerDown","x":10,"y":20,"button":0,"path":"Canvas/Menu/Play","at":[0.25,0.5]}
// "path" is the element's object path (core/ObjectPath.h); "at" the pointer's point as
// fractions of the element's rectangle (0..1 from its lower-left corner). The moves and the
// release of a press that began on an element carry that element's path, with "at" measured
// against its rectangle as it was when the press began, so a drag keeps its shape even when
// the element follows the pointer. A key or typed text carries the path of the element that
// takes the keys (an input field being edited, the focus of keyboard navigation).
// A replay puts such an event where the element is now, or gives the element the keys; a
// path that names nothing is a replay error naming the path and the frame, and that event
// (with the rest of its press) is left out. Lines without a path replay by position and key.

#include "core/Input.h"
#include "core/Subsystem.h"
#include "gfx/InputTargets.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Engine;

struct RecordedInput {
    std::int64_t frame = 0;
    InputEvent event;
    std::string path;       // the UI element the event acted on; empty: by position or key only
    std::optional<Vec2> at; // pointer events with a path: the point within the element
};

// One line of a recording <-> one event. Parsing failures return nullopt.
std::string recordedInputToJson(const RecordedInput& input);
std::optional<RecordedInput> recordedInputFromJson(const std::string& line);

class InputRecorder : public Subsystem {
public:
    // Opening failure is logged; nothing is recorded then. Without `targets`, no paths.
    InputRecorder(Engine& engine, const std::filesystem::path& path, InputTargets* targets = nullptr);
    ~InputRecorder() override;
    bool isOpen() const { return _out.is_open(); }
    // Each frame's events reach the file at the end of the frame, so a crash loses at most one frame.
    void endFrame() override;
    void shutdown() override;

private:
    struct Press {
        std::string path; // empty: a press off the UI, recorded by position
        ScreenQuad quad;
        int button = 0;
    };
    void record(std::int64_t frame, const InputEvent& e);
    void describe(RecordedInput& r);

    Engine& _engine;
    InputTargets* _targets;
    std::ofstream _out;
    std::uint64_t _token = 0;
    std::map<int, Press> _presses; // by pointer: -1 the mouse, else the finger
};

class InputReplayer : public Subsystem {
public:
    // Bad lines are skipped with a warning naming the line number; a missing file is logged.
    // Without `targets`, lines with paths replay by their positions.
    InputReplayer(Engine& engine, const std::filesystem::path& path, InputTargets* targets = nullptr);
    void beginFrame() override;
    std::size_t pending() const { return _events.size() - _next; }
    std::size_t loaded() const { return _events.size(); }
    // Replay errors so far (paths that named nothing); a run with any has failed.
    std::size_t errors() const { return _errors; }

private:
    struct Press {
        std::string path;
        ScreenQuad quad;
        int button = 0;
        bool lost = false; // its element was missing: the rest of the press is left out
    };
    bool place(RecordedInput& r);

    Engine& _engine;
    InputTargets* _targets;
    std::string _name;
    std::vector<RecordedInput> _events;
    std::size_t _next = 0;
    std::size_t _errors = 0;
    std::map<int, Press> _presses;
};

} // namespace platform
