// A laser beam that hurts the hero on every frame of contact: straight from startPoint to
// endPoint (stopped by whatever solid stands between), or cast along startPoint's up axis and
// bounced off the surfaces of reflectLayer.
#pragma once

#include <vector>

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"

namespace engine {
struct RaycastHit2D;
}

class LaserObstacle : public engine::Behaviour {
public:
    enum class Type { Normal = 0, Reflect = 1 };

    /// How far a bounced beam travels beyond each surface before its next cast starts.
    static constexpr float kReflectGap = 0.1f;

    Type type = Type::Normal;
    float laserLength = 30;  ///< Total length of a bouncing beam.
    int numberReflect = 3;   ///< Segments of a bouncing beam, and contact effects.
    engine::Ref<engine::Object> laserContactFX;
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::Transform> endPoint;
    engine::LayerMask reflectLayer;
    int damage = 100;  ///< Per frame of contact.
    SoundManager::Clip soundKillPlayer;
    bool drawLine = false;
    float lineWidth = 0.2f;
    int lineCorner = 90;
    engine::Asset<engine::Sprite> lineMat;
    float offsetLineZ = -1;
    engine::Ref<engine::LineRenderer> lineRen;
    std::vector<engine::Ref<engine::Object>> contactFXList;

protected:
    void Awake() override;
    void Update() override;

private:
    void CastStraight();
    void CastReflecting();
    /// Point `k` (1 and up) of the beam; the line keeps k + 1 points and effect k - 1 goes there.
    void SetPoint(int k, engine::Vec2 point, bool contact);
    void HurtIfHero(const engine::RaycastHit2D& hit);
};
