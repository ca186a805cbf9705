// Scene loading: the build list, end-of-frame switches and loads spread over frames.
#include "engine/SceneManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {
// Frames an asynchronous load takes to reach 0.9 (0.3 per frame), so loading panels animate.
constexpr int kAsyncLoadFrames = 3;
}  // namespace

// Registering a name twice replaces its builder in place, so builders_ holds at most one entry per
// name.
void SceneManager::SetBuilder(const std::string& name, Builder builder) {
    for (auto& [n, b] : builders_)
        if (n == name) {
            b = std::move(builder);
            return;
        }
    builders_.emplace_back(name, std::move(builder));
}

int SceneManager::IndexOf(const std::string& name) const {
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

int SceneManager::ActiveIndex() const { return IndexOf(activeName_); }

// Only notes the name; EndOfFrame does the switch, so the running frame finishes on the old scene.
// A later call in the same frame replaces an earlier one, and an unknown name is reported only at
// the switch.
void SceneManager::Load(const std::string& name) { pendingSync_ = name; }

// Valid indices run from 0 to size - 1: with three scenes, 2 loads and 3 is refused, as is the -1
// IndexOf gives for an unlisted name.
void SceneManager::Load(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::Error("Cannot load scene with build index " + std::to_string(buildIndex) + ": not in the build list");
        return;
    }
    Load(buildList_[static_cast<size_t>(buildIndex)]);
}

std::shared_ptr<const AsyncLoad> SceneManager::LoadAsync(const std::string& name) {
    pendingAsync_ = name;
    asyncState_ = std::make_shared<AsyncLoad>();
    asyncFrames_ = 0;
    return asyncState_;
}

bool SceneManager::LoadNow(const std::string& name) { return Activate(name); }

void SceneManager::EndOfFrame() {
    if (!pendingSync_.empty()) {
        // A load at the end of this frame wins over one spread over frames.
        std::string name = std::move(pendingSync_);
        // Emptied before Activate runs, so a Load made by the builder itself stays pending for the
        // next call.
        pendingSync_.clear();
        pendingAsync_.clear();
        asyncState_.reset();
        Activate(name);
        return;
    }
    if (pendingAsync_.empty()) return;
    ++asyncFrames_;
    // Calls 1, 2 and 3 report 0.3, 0.6 and 0.9; the fourth stays at 0.9 and goes on to activate.
    asyncState_->progress = std::min(0.9f, 0.3f * static_cast<float>(asyncFrames_));
    if (asyncFrames_ <= kAsyncLoadFrames) return;
    std::string name = std::move(pendingAsync_);
    pendingAsync_.clear();
    // Held locally because a builder that calls LoadAsync puts a new state in asyncState_.
    std::shared_ptr<AsyncLoad> state = std::move(asyncState_);
    if (Activate(name) || activeName_ == name) {
        state->progress = 1;
        state->isDone = true;
    }
}

bool SceneManager::Activate(const std::string& name) {
    FileBuilder build;
    for (auto& [n, b] : builders_)
        if (n == name) build = [builder = b](World& world) { builder(world); return true; };  // a copy: it may replace itself
    // A builder registered for the name comes first; the default one serves only names in the
    // build list.
    if (!build && IndexOf(name) >= 0) build = defaultBuilder_;
    if (!build) {
        Log::Error("Cannot load scene '" + name + "': it is not in the build list");
        return false;
    }
    world_.UnloadScene();
    // Set before building, so code run by the builder already sees the new scene as active.
    activeName_ = name;
    world_.BeginSceneBuild();
    const bool built = build(world_);
    world_.EndSceneBuild();
    return built;
}

}  // namespace engine
