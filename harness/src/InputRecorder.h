// Writes every input event of a run as input-script lines, so the run can be replayed.
#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "harness/InputScript.h"

union SDL_Event;

namespace harness {

/// Listens to the input module's pump and writes each key, pad button and UI click it sees,
/// with the frame it arrived on. Scripted time-scale changes are written through Add.
class InputRecorder {
public:
    /// None, with `error` set, when the file cannot be written (its first line is written and
    /// flushed at once, so a full disk is found before the run).
    static std::unique_ptr<InputRecorder> Open(World& world, const std::string& fileName, std::string& error);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// The frame whose events arrive next.
    void SetFrame(int frame) { frame_ = frame; }
    /// Writes one event on the current frame.
    void Add(const ScriptEvent& event);
    /// True once a write failed: the recording is incomplete.
    bool Lost() const { return lost_; }

private:
    InputRecorder(World& world, std::ofstream out, std::string fileName);
    void Hear(const SDL_Event& event);
    World& world_;
    std::ofstream out_;
    int listenerId_ = 0;
    std::string fileName_;
    int frame_ = 0;
    bool lost_ = false;
};

}  // namespace harness
