// A pendulum (a swinging axe on its chain): swings between -angle and +angle about its pivot,
// from the start or once something hits it.
#pragma once

#include <vector>

#include "audio/SoundManager.h"
#include "contracts/ICanTakeDamage.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"

class SmartRotationObject : public engine::Behaviour, public ICanTakeDamage {
public:
    enum class StartRotate { AutoRotate = 0, HitToRotate = 1 };
    enum class StartDirection { Left = 0, Right = 1 };

    SoundManager::Clip soundHit;
    StartRotate startAction = StartRotate::AutoRotate;
    StartDirection startDirection = StartDirection::Left;
    bool disableColliderWhenWork = false;
    float angle = 45;  ///< Swing amplitude in degrees.
    float speed = 1;
    float easeAmount = 0;
    float from = 0;  ///< The current swing's ends, 0 or 2 x angle.
    float to = 0;
    bool drawLine = false;
    /// Points of the drawn line (the chain).
    std::vector<engine::Ref<engine::Transform>> objectLocalWaypoints;
    float lineWidth = 0.2f;
    engine::Asset<engine::Sprite> lineMat;
    float offsetLineZ = -1;
    engine::Ref<engine::LineRenderer> lineRen;
    float percentBetweenWaypoints = 0;  ///< Progress of the current swing.
    bool isWorking = false;

    /// Starts swinging toward `direction`, from the middle.
    void Work(StartDirection direction);
    void TakeDamage(int damage, engine::Vec2 force, engine::Object* instigator, engine::Vec3 hitPoint) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void DrawChain();
};
