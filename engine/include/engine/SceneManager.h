// The build list of scenes and loading them, at the end of the frame or over several frames.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

/// Progress of an asynchronous scene load.
struct AsyncLoad {
    float progress = 0;  ///< Runs 0 to 0.9 while loading; 1 once the scene is active.
    bool isDone = false;
};

class SceneManager {
public:
    /// Builds the objects of one scene into the world.
    using Builder = std::function<void(World&)>;
    /// Builds a scene from its data file; false when the file could not be read (the scene
    /// then starts empty).
    using FileBuilder = std::function<bool(World&)>;

    explicit SceneManager(World& world) : world_(world) {}

    /// The named scenes in build order (build index = position).
    void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& BuildList() const { return buildList_; }
    /// How a scene's objects are made (registered code or a data file loader).
    void SetBuilder(const std::string& name, Builder builder);
    /// The builder used for scenes that have none of their own (the data file loader).
    void SetDefaultBuilder(FileBuilder builder) { defaultBuilder_ = std::move(builder); }

    /// Loads a scene at the end of this frame; it supersedes any pending asynchronous load.
    void Load(const std::string& name);
    void Load(int buildIndex);
    /// Loads a scene over the next frames; the old scene keeps running until activation.
    std::shared_ptr<const AsyncLoad> LoadAsync(const std::string& name);
    /// Loads a scene right now; for start-up and tests, never from inside a frame. False when
    /// the scene is not in the build list (nothing changes) or its file could not be read (the
    /// scene is active, and empty).
    bool LoadNow(const std::string& name);

    const std::string& ActiveName() const { return activeName_; }
    /// Build index of the active scene, -1 when it is not in the build list.
    int ActiveIndex() const;
    int IndexOf(const std::string& name) const;

    /// Called by the frame after destructions: advances or finishes a pending load.
    void EndOfFrame();

private:
    /// False when the scene is unknown (it stays inactive) or its file could not be read.
    bool Activate(const std::string& name);

    World& world_;
    std::vector<std::string> buildList_;
    std::vector<std::pair<std::string, Builder>> builders_;
    FileBuilder defaultBuilder_;
    std::string activeName_;
    std::string pendingSync_;
    std::string pendingAsync_;
    std::shared_ptr<AsyncLoad> asyncState_;
    int asyncFrames_ = 0;
};

}  // namespace engine
