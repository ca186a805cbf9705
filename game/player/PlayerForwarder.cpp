// Passes the input layer's commands on to a hero that does not take them itself.
#include "player/PlayerForwarder.h"

#include "player/Player.h"

// Relays each command to the bound hero through one helper, so the input layer can hold this
// object in place of the hero. Bind sets the target, and the commands resolve the weak reference
// afresh on every call, so an unbound or vanished hero turns them into no-ops.
void PlayerForwarder::Bind(Player* player) { player_ = player; }

bool PlayerForwarder::Bound() const { return static_cast<bool>(player_); }

namespace {
// Args is deduced from the member pointer and from the values alike, so both must agree exactly: a
// bool command takes a bool, not an int.
template <class... Args>
void Forward(const engine::Ref<Player>& player, void (Player::*operation)(Args...), Args... args) {
    if (Player* p = player.Get()) (p->*operation)(args...);
}
}  // namespace

void PlayerForwarder::MoveLeft() { Forward(player_, &Player::MoveLeft); }
void PlayerForwarder::MoveRight() { Forward(player_, &Player::MoveRight); }
void PlayerForwarder::StopMove() { Forward(player_, &Player::StopMove); }
void PlayerForwarder::FallDown() { Forward(player_, &Player::FallDown); }
void PlayerForwarder::Jump() { Forward(player_, &Player::Jump); }
void PlayerForwarder::JumpOff() { Forward(player_, &Player::JumpOff); }
void PlayerForwarder::MeleeAttack() { Forward(player_, &Player::MeleeAttack); }
void PlayerForwarder::RangeAttack(bool power) { Forward(player_, &Player::RangeAttack, power); }
void PlayerForwarder::HoldingNormalBullet(bool hold) { Forward(player_, &Player::HoldingNormalBullet, hold); }
void PlayerForwarder::Dogge(bool isDoublePress) { Forward(player_, &Player::Dogge, isDoublePress); }
