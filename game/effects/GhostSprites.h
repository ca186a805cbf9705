// A trail of fading copies of a character's sprite, laid frame by frame while `allowGhost` is
// on (the hero's dodge and speed boost, a boss's charge). The ghosts are objects of their own
// named "<object> - GhostSprite"; they go when the trail is switched off or the component goes.
#pragma once

#include <vector>

#include "contracts/IGhostTrail.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/data/Asset.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

class GhostSprites : public engine::Behaviour, public IGhostTrail {
public:
    /// The copied sprite; the object's own sprite renderer when unset.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    /// Most ghosts kept.
    int trailSize = 20;
    /// Frames skipped between two ghosts.
    int spacing = 0;
    /// The ghosts' tint; its alpha is the newest ghost's opacity (a 0..255 colour's 100).
    engine::Color color{1, 1, 1, 100 / 255.0f};
    /// Materials from the newest ghosts to the oldest (the list is reversed when it starts).
    std::vector<engine::Material> ghostMaterial;
    int ghostSpriteSortingOrder = 0;
    /// Lay no ghost while the object's body stands still.
    bool renderOnMotion = false;
    /// Fade from `alphaFluctuationOverride` by its share `alphaFluctuationDivisor` per ghost.
    bool colorAlphaOverride = false;
    float alphaFluctuationOverride = 0;
    int alphaFluctuationDivisor = 0;
    /// The on/off switch of the trail.
    bool allowGhost = false;
    int spacingCounter = 0;
    engine::Ref<engine::SpriteRenderer> character;
    std::vector<engine::Asset<engine::Sprite>> spriteList;
    std::vector<engine::Vec3> spritePositions;
    /// The ghosts, oldest first.
    std::vector<engine::Ref<engine::Object>> ghostList;
    bool hasRigidBody2D = false;
    /// -1 when the object is in front of the camera's plane or on it, +1 behind it.
    int zAnchor = -1;
    float alpha = 0;
    bool killSwitch = false;
    /// Counts down the sorting orders of successive ghosts.
    int spriteSorting = 0;

    /// Switches the trail on or off (by name: the hero's dodge and speed boost).
    void SetAllowGhost(bool on) override { allowGhost = on; }
    /// Accepts only 1 and -1.
    void ZAnchor(int value);
    void GhostSpriteSortingOrder(int value) { ghostSpriteSortingOrder = value; }
    void RenderOnMotion(bool value) { renderOnMotion = value; }
    /// Accepts only values above 1.
    void TrailSize(int value);
    /// Accepts only 0 to 20.
    void Spacing(int value);

    void AddToMaterialList(engine::Material material) { ghostMaterial.push_back(material); }
    void DeleteMaterials() { ghostMaterial.clear(); }
    /// Shortens the trail to 2 and forgets the recorded sprites and positions.
    void ClearTrail();
    /// Stops the trail for good and removes every ghost.
    void KillSwitchEngage();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int AnchorNow() const;
    void RemoveGhost(size_t index);
    void RemoveAllGhosts();
    void AddGhost(engine::Vec3 position);
    void Retint();
};
