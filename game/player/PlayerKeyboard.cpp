// The hero's own polling of the keyboard and pads at the start of its frame pass.
#include "player/PlayerKeyboard.h"

#include <string_view>

#include "engine/input/Input.h"

namespace PlayerKeyboard {

namespace {

// A bound key together with the input action that carries its fixed key and pad sources.
struct Control {
    engine::KeyCode key;
    std::string_view action;
};

bool Held(Control c) {
    return (c.key != engine::KeyCode::None && engine::Input::KeyHeld(c.key)) || engine::Input::ActionHeld(c.action);
}
bool Pressed(Control c) {
    return (c.key != engine::KeyCode::None && engine::Input::KeyPressed(c.key)) ||
           engine::Input::ActionPressed(c.action);
}
bool Released(Control c) {
    return (c.key != engine::KeyCode::None && engine::Input::KeyReleased(c.key)) ||
           engine::Input::ActionReleased(c.action);
}

engine::KeyCode Bound(engine::KeyCode KeyBindings::*key) {
    const KeyBindings* bindings = Bindings();
    return bindings ? bindings->*key : engine::KeyCode::None;
}

}  // namespace

const KeyBindings* Bindings() {
    if (const DefaultValue* defaults = DefaultValue::Instance.Get()) return defaults;
    return DefaultValueKeyboard::Instance.Get();
}

void Poll(PlayerCommands& player) {
    const Control left{Bound(&KeyBindings::keyMoveLeft), "left"};
    const Control right{Bound(&KeyBindings::keyMoveRight), "right"};
    const Control down{Bound(&KeyBindings::keyMoveDown), "down"};
    const Control jump{Bound(&KeyBindings::keyJump), "jump"};
    const Control normalDart{Bound(&KeyBindings::keyNormalBullet), "dart"};
    const Control powerDart{Bound(&KeyBindings::keyPowerBullet), "powerDart"};
    const Control melee{Bound(&KeyBindings::keyMelee), "sword"};

    // Left wins over right; a release only stops when neither direction is still held.
    if (Held(left)) player.MoveLeft();
    else if (Held(right)) player.MoveRight();
    else if (Released(left) || Released(right)) player.StopMove();

    if (Pressed(down)) player.FallDown();
    if (Released(down)) player.StopMove();
    if (Pressed(jump)) player.Jump();
    if (Released(jump)) player.JumpOff();
    if (Pressed(normalDart)) {
        player.HoldingNormalBullet(true);
        player.RangeAttack(false);
    }
    if (Released(normalDart)) player.HoldingNormalBullet(false);
    if (Pressed(powerDart)) player.RangeAttack(true);
    if (Pressed(melee)) player.MeleeAttack();
    // The dodge keys and the pad's dodge button act through the on-screen dodge button, which
    // keeps the cooldown.
}

bool RepeatsHeldNormalDart(bool isHoldNormalBullet) {
    const DefaultValue* defaults = DefaultValue::Instance.Get();
    return isHoldNormalBullet && defaults && defaults->normalBulletType == DefaultValue::NormalBulletType::HoldShooting;
}

}  // namespace PlayerKeyboard
