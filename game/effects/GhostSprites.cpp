// Each frame the trail is on: trim it, lay a ghost every `spacing` + 1 frames where the source
// is, then fade the ghosts from the newest (nearly `alpha`) to the oldest (nothing), hand out
// the materials in groups from the newest, and step the ghosts back in depth by age.
#include "effects/GhostSprites.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

void GhostSprites::ZAnchor(int value) {
    if (value == 1 || value == -1) zAnchor = value;
}

void GhostSprites::TrailSize(int value) {
    if (value > 1) trailSize = value;
}

void GhostSprites::Spacing(int value) {
    if (value >= 0 && value <= 20) spacing = value;
}

// The ghosts already laid are not touched here; the next Update that gets as far as trimming cuts
// them down to two.
void GhostSprites::ClearTrail() {
    trailSize = 2;
    spriteList.clear();
    spritePositions.clear();
}

// Nothing in this class clears killSwitch again, so Update lays no more ghosts even if allowGhost
// is switched on later.
void GhostSprites::KillSwitchEngage() {
    killSwitch = true;
    RemoveAllGhosts();
}

// Without a main camera the plane is taken at z 0. An object at z 0 with the camera at z -10 gives
// 1.
int GhostSprites::AnchorNow() const {
    const engine::Camera* camera = engine::Camera::Main();
    const float cameraZ = camera ? camera->GetTransform().Position().z : 0;
    return GetTransform().Position().z <= cameraZ ? -1 : 1;
}

void GhostSprites::Start() {
    // The trail begins switched off whatever the scene stored, so it has to be switched on after
    // this point.
    allowGhost = false;
    spriteSorting = trailSize;
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    character = spriteRenderer;
    if (ghostMaterial.empty())
        if (const engine::SpriteRenderer* c = character.Get()) ghostMaterial.push_back(c->material);
    // Kept apart because Retint overwrites color.a for each ghost; afterwards color no longer
    // holds the starting opacity.
    alpha = color.a;
    spacing = std::max(spacing, 0);
    zAnchor = AnchorNow();
    hasRigidBody2D = GetComponent<engine::Rigidbody2D>() != nullptr;
    // Retint picks materials by ghost index, where 0 is the oldest, so the list given newest first
    // must be turned round. A material added later goes to the end, which serves the newest
    // ghosts.
    std::reverse(ghostMaterial.begin(), ghostMaterial.end());
}

// The index must be within the list. The entry is erased even if its object has already gone, so
// list and count stay in step.
void GhostSprites::RemoveGhost(size_t index) {
    if (engine::Object* ghost = ghostList[index].Get()) GetWorld().Destroy(ghost);
    ghostList.erase(ghostList.begin() + static_cast<std::ptrdiff_t>(index));
}

void GhostSprites::RemoveAllGhosts() {
    for (const engine::Ref<engine::Object>& g : ghostList)
        if (engine::Object* ghost = g.Get()) GetWorld().Destroy(ghost);
    ghostList.clear();
}

// The off switch is tested before the kill switch, so switching off clears the ghosts in either
// case. The trimming then runs every frame, while laying and retinting wait for the spacing.
void GhostSprites::Update() {
    if (!allowGhost) {
        RemoveAllGhosts();
        return;
    }
    if (killSwitch) return;
    if (ghostMaterial.empty())
        if (const auto* own = GetComponent<engine::SpriteRenderer>()) ghostMaterial.push_back(own->material);
    while (ghostList.size() > static_cast<size_t>(std::max(trailSize, 0))) RemoveGhost(ghostList.size() - 1);
    zAnchor = AnchorNow();
    // With spacing 2 the counter goes to 1, then 2, and the third frame lays a ghost and resets
    // it: one ghost every three frames.
    if (spacingCounter < spacing) {
        ++spacingCounter;
        return;
    }
    const engine::SpriteRenderer* source = spriteRenderer.Get();
    const engine::Vec3 p = source ? source->GetTransform().Position() : GetTransform().Position();
    // Makes room for the new ghost by dropping the oldest: 20 of 20 become 19 before the next is
    // added. The empty test matters for a trailSize of 0, where there is nothing to remove.
    if (!ghostList.empty() && ghostList.size() >= static_cast<size_t>(trailSize)) RemoveGhost(0);
    AddGhost(p);
    Retint();
    spacingCounter = 0;
}

void GhostSprites::AddGhost(engine::Vec3 position) {
    // While the body is exactly still, each due ghost is replaced by the removal of the oldest, so
    // the trail drains instead of piling up on one spot.
    if (renderOnMotion && hasRigidBody2D) {
        const auto* body = GetComponent<engine::Rigidbody2D>();
        if (body && body->Velocity().x == 0 && body->Velocity().y == 0) {
            if (!ghostList.empty()) RemoveGhost(0);
            return;
        }
    }
    // Taken anew for each ghost, so a change of spriteRenderer during play is picked up.
    character = spriteRenderer ? spriteRenderer : engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    const engine::SpriteRenderer* from = character.Get();
    if (!from) return;  // nothing to copy

    engine::Transform& own = GetTransform();
    const engine::Vec3 sourceScale = from->GetTransform().LocalScale();
    const engine::Vec3 ownScale = own.LocalScale();
    engine::Object* ghost = GetWorld().CreateObject(GetObject().Name() + " - GhostSprite");
    engine::Transform& t = ghost->GetTransform();
    t.SetPosition(position);
    t.SetLocalScale({sourceScale.x * ownScale.x, sourceScale.y * ownScale.y, sourceScale.z});
    t.SetRotation(own.Rotation());
    auto* r = ghost->AddComponent<engine::SpriteRenderer>();
    r->sprite = from->sprite;
    r->flipX = from->flipX;
    r->sortingLayer = from->sortingLayer;
    // With a trailSize of 20 and a base order of 0, successive ghosts get -20, -19 and so on up to
    // -1, then the countdown starts again at -20.
    r->sortingOrder = ghostSpriteSortingOrder - spriteSorting;
    if (--spriteSorting <= 0) spriteSorting = trailSize;
    ghostList.emplace_back(ghost);
}

// Recomputes the look of the whole trail from each ghost's index, since every addition or removal
// shifts the shares. With alpha 0.4 and four ghosts the step is 0.1, giving 0.3, 0.2, 0.1 and 0
// from newest to oldest.
void GhostSprites::Retint() {
    const int n = static_cast<int>(ghostList.size());
    const int m = static_cast<int>(ghostMaterial.size());
    // An empty trail would otherwise divide by zero below.
    if (n == 0) return;
    float a = colorAlphaOverride ? alphaFluctuationOverride : alpha;
    const float step = colorAlphaOverride && alphaFluctuationDivisor != 0
                           ? alphaFluctuationOverride / static_cast<float>(alphaFluctuationDivisor)
                           : alpha / static_cast<float>(n);
    // Rounded up, so i / group stays below m. With 20 ghosts and 3 materials a group is 7: ghosts
    // 0 to 6 take material 0, 7 to 13 material 1, and 14 to 19 material 2.
    const int group = m > 0 ? (n - 1) / m + 1 : n;
    const float z = GetTransform().Position().z;
    for (int i = n - 1; i >= 0; --i) {
        // Lowered before the null check, so a ghost that has gone still uses up its share and the
        // others keep their opacity.
        a -= step;
        engine::Object* ghost = ghostList[static_cast<size_t>(i)].Get();
        if (!ghost) continue;
        color.a = a;
        if (auto* r = ghost->GetComponent<engine::SpriteRenderer>()) {
            r->color = color;
            if (m > 0) r->material = ghostMaterial[static_cast<size_t>(i / group)];
        }
        engine::Vec3 p = ghost->GetTransform().Position();
        p.z = z + static_cast<float>(i) * 0.0001f;
        ghost->GetTransform().SetPosition(p);
    }
}

// The ghosts are separate objects without a parent, so they would stay in the world if they were
// not removed here.
void GhostSprites::OnDestroy() { KillSwitchEngage(); }

ENGINE_CLASS(GhostSprites, engine::Behaviour) {
    FIELD(spriteRenderer);
    FIELD(trailSize);
    FIELD(spacing);
    FIELD(color);
    FIELD(ghostMaterial);
    FIELD(ghostSpriteSortingOrder);
    FIELD(renderOnMotion);
    FIELD(colorAlphaOverride);
    FIELD(alphaFluctuationOverride);
    FIELD(alphaFluctuationDivisor);
    FIELD(allowGhost);
    FIELD(spacingCounter);
    FIELD(character);
    FIELD(spriteList);
    FIELD(spritePositions);
    FIELD(ghostList);
    FIELD(hasRigidBody2D);
    FIELD(zAnchor);
    FIELD(alpha);
    FIELD(killSwitch);
    FIELD(spriteSorting);
    METHOD(SetAllowGhost);
    METHOD(ZAnchor);
    METHOD(GhostSpriteSortingOrder);
    METHOD(RenderOnMotion);
    METHOD(TrailSize);
    METHOD(Spacing);
    METHOD(ClearTrail);
    METHOD(KillSwitchEngage);
}
