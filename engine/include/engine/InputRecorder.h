// Writes every input event of a run as input-script lines, so the run can be replayed.
#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "engine/InputScript.h"

namespace engine {

class World;

/// Listens to the input module's pump and writes each key, pad button and UI click it sees,
/// with the frame it arrived on. Scripted time-scale changes are written through Add.
class InputRecorder {
public:
    /// None, with `error` set, when the file cannot be written.
    static std::unique_ptr<InputRecorder> Open(World& world, const std::string& fileName, std::string& error);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// The frame whose events arrive next.
    void SetFrame(int frame) { frame_ = frame; }
    /// Writes one event on the current frame.
    void Add(const ScriptEvent& event);

private:
    InputRecorder(World& world, std::ofstream out);
    void Hear(const SDL_Event& event);
    World& world_;
    std::ofstream out_;
    int listenerId_ = 0;
    int frame_ = 0;
};

}  // namespace engine
