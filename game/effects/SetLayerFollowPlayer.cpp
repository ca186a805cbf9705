// The hero's layer flips between "Player" and "IgnoreAll" while it dodges; its aura follows.
#include "effects/SetLayerFollowPlayer.h"

#include <string>

#include "engine/Object.h"
#include "engine/World.h"
#include "effects/HeroLookup.h"

namespace {
template <class T>
void Collect(engine::Object& root, std::vector<engine::Ref<T>>& out) {
    // Emptied first, so entries stored in the field are replaced and not doubled.
    out.clear();
    for (T* renderer : root.GetComponentsInChildren<T>(true)) out.emplace_back(renderer);
}

template <class T>
void SetSortingLayer(const std::vector<engine::Ref<T>>& renderers, const std::string& layer) {
    for (const engine::Ref<T>& r : renderers)
        if (T* renderer = r.Get()) renderer->sortingLayer = layer;
}
}  // namespace

// The lists are filled once; renderers added to the object later are not followed.
void SetLayerFollowPlayer::Start() {
    Collect(GetObject(), listSpriteRenderer);
    Collect(GetObject(), listParticle);
}

// Without a hero the renderers keep the last layer they were given.
void SetLayerFollowPlayer::Update() {
    const engine::Object* hero = HeroLookup::Find(GetWorld());
    if (!hero) return;
    // The hero's object layer is turned into its name, and that name is used as a sorting layer,
    // so both kinds of layer must share names.
    const std::string& layer = GetWorld().Layers().LayerToName(hero->Layer());
    SetSortingLayer(listSpriteRenderer, layer);
    SetSortingLayer(listParticle, layer);
}

ENGINE_CLASS(SetLayerFollowPlayer, engine::Behaviour) {
    FIELD(listSpriteRenderer);
    FIELD(listParticle);
}
