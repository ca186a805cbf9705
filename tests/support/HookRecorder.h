// A behaviour that records every lifecycle hook it receives, with the frame it came in.
#pragma once

#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/World.h"

namespace testing_support {

/// Shared journal of "<label>.<Hook>@<frame>" lines.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class HookRecorder : public engine::Behaviour {
public:
    std::string label = "r";
    bool recordFrames = true;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        std::string line = label + "." + hook;
        if (recordFrames) line += "@" + std::to_string(engine::Time::FrameCount());
        Journal().push_back(line);
    }
};

}  // namespace testing_support
