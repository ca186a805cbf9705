// The scene-wide bridge from the on-screen buttons to the hero, and the controls it shows.
#pragma once

#include "contracts/IControllerInput.h"
#include "contracts/IListener.h"
#include "contracts/PlayerCommands.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class Player;

class ControllerInput : public engine::Behaviour, public IListener, public IControllerInput {
public:
    /// The newest input bridge.
    static engine::Ref<ControllerInput> Instance;

    engine::Ref<engine::Text> powerAmount;
    engine::Ref<engine::Object> PLATFORM;
    engine::Ref<engine::Object> RUNNER;
    /// Found in the scene before the first frame.
    engine::Ref<::Player> Player;
    engine::Ref<engine::Object> btnJump;
    engine::Ref<engine::Object> btnMelee;
    engine::Ref<engine::Object> btnRange;
    engine::Ref<engine::Object> btnDash;
    bool isMovingLeft = false;
    bool isMovingRight = false;

    /// Runs left and keeps doing so while held; only while playing.
    void MoveLeft();
    /// Runs right and keeps doing so while held; only while playing.
    void MoveRight();
    /// Lets go of both directions; tells the hero only while playing.
    void StopMove() override;
    /// Holds down; only while playing.
    void FallDown();
    /// Jumps; only while playing.
    void Jump();
    /// Jump released; only while playing.
    void JumpOff();
    /// A melee attack; only while playing.
    void MeleeAttack();
    /// A dart throw; a normal one also marks the normal-dart control as held. Only while playing.
    void RangeAttack(bool power) override;
    /// The normal-dart button is let go.
    void NoHoldingNormalBullet();
    /// A dodge, in any flow state; the hero's own rules decide.
    void Dogge() override;
    /// Shows or hides the jump button.
    void TurnJump(bool isOn) override;
    /// Shows or hides the melee button.
    void TurnMelee(bool isOn) override;
    /// Shows or hides the dart button.
    void TurnRange(bool isOn) override;
    /// Shows or hides the dodge button.
    void TurnDash(bool isOn) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    static bool IsPlaying();
    /// The hero's commands, or null when the scene has no hero.
    PlayerCommands* Commands();
    /// Calls `operation` on the hero while playing.
    template <class... Args>
    void WhilePlaying(void (PlayerCommands::*operation)(Args...), Args... args);

    engine::Ref<PlayerCommands> sceneCommands_;
};
