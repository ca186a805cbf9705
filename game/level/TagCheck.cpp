#include "level/TagCheck.h"

#include <algorithm>
#include <string>

#include "engine/Layers.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/render/RenderModule.h"
#include "level/ContentSources.h"

namespace {

using Findings = std::vector<ContentFinding>;

constexpr const char* kProjectFile = "scenes.json";

// The layers the code finds by name, and the two it uses by number: 8 closes holes, 9 crushes.
void CheckPhysicsLayers(const engine::LayerTable& layers, Findings& out) {
    for (const char* name : {"Player", "IgnoreAll", "HidingZone", "Platform", "Enemies", "Ground"})
        if (layers.NameToLayer(name) < 0) out.push_back({kProjectFile, name, "the project names no such layer"});
    struct Numbered {
        int number;
        const char* name;
    };
    for (Numbered n : {Numbered{8, "Player"}, Numbered{9, "Ground"}})
        if (layers.NameToLayer(n.name) >= 0 && layers.NameToLayer(n.name) != n.number)
            out.push_back({kProjectFile, n.name, "the layer must be number " + std::to_string(n.number)});
}

// "Top" draws over everything, the hero included (a dark room's veil over the hero).
void CheckSortingLayers(engine::World& world, Findings& out) {
    const std::vector<std::string>& sorting = world.GetSystem<engine::RenderModule>().SortingLayers();
    if (std::find(sorting.begin(), sorting.end(), "Top") == sorting.end())
        out.push_back({kProjectFile, "Top", "the project names no such sorting layer"});
}

// The tags the code compares: the hero's (fish and creature detectors), checkpoints, and coins
// (the magnet pulls only those).
void CheckTags(const engine::LayerTable& layers, const ContentSources& content, Findings& out) {
    const int playerLayer = layers.NameToLayer("Player");
    content.ForEachPlaced([&](const std::string& file, const engine::Component& c) {
        const engine::Object& o = c.GetObject();
        if (IsClass(c, "Player")) {
            if (!o.CompareTag("Player")) out.push_back({file, o.Name(), "the hero must carry the tag \"Player\""});
            if (o.Layer() != playerLayer) out.push_back({file, o.Name(), "the hero must be on the layer \"Player\""});
        } else if (IsClass(c, "Checkpoint") && !o.CompareTag("Checkpoint")) {
            out.push_back({file, o.Name(), "a checkpoint must carry the tag \"Checkpoint\""});
        } else if (IsClass(c, "ItemType") && WholeFieldOf(c, "itemType") == 0 && !o.CompareTag("Coin")) {
            out.push_back({file, o.Name(), "a coin must carry the tag \"Coin\" for the magnet to pull it"});
        }
    });
}

}  // namespace

void CheckTagsAndLayers(engine::World& world, const ContentSources& content, std::vector<ContentFinding>& out) {
    CheckPhysicsLayers(world.Layers(), out);
    CheckSortingLayers(world, out);
    CheckTags(world.Layers(), content, out);
}
