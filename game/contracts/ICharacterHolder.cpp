// A hero's identity is its character number.
#include "contracts/ICharacterHolder.h"

#include "contracts/IPlayer.h"
#include "engine/Object.h"

int ICharacterHolder::IdentityOf(const engine::Object& character) {
    const IPlayer* hero = character.GetComponent<IPlayer>();
    return hero ? hero->CharacterID() : 0;
}
