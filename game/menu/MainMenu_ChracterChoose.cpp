// A card's unlock is saved under "Character" + its id; the pick under the chosen id keys.
#include "menu/MainMenu_ChracterChoose.h"

#include "audio/SoundManager.h"
#include "contracts/ICharacterHolder.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "gameflow/DefaultValue.h"
#include "gameflow/GlobalValue.h"
#include "menu/Purchase.h"

namespace {

// Drives one character card through unlocking and picking. Start settles isUnlock from
// unlockDefault or the saved value under the card's key, Unlock sets it through a purchase, and
// Pick saves the choice and tells the character holder. Update compares the card's id with the one
// saved choice, so picking a card turns the label of the others back to Choose without the cards
// knowing each other.
std::string UnlockKey(int id) { return GlobalValue::Character + std::to_string(id); }

}  // namespace

void MainMenu_ChracterChoose::Awake() {
    if (const DefaultValue* defaults = DefaultValue::Instance.Get()) {
        // Only ids 2 and 3 take their price from the defaults; any other id keeps the price field.
        if (characterID == 2) price = defaults->char2Price;
        if (characterID == 3) price = defaults->char3Price;
    }
}

void MainMenu_ChracterChoose::Start() {
    soundManager = GetWorld().FindObjectOfType<SoundManager>();
    anim = GetComponent<engine::Animator>();
    isUnlock = unlockDefault || engine::Prefs::GetInt(UnlockKey(characterID), 0) == 1;
    if (engine::Object* button = UnlockButton.Get()) button->SetActive(!isUnlock);
    if (engine::Text* text = pricetxt.Get()) text->text = std::to_string(price);
}

void MainMenu_ChracterChoose::Update() {
    if (!isUnlock) return;
    // With no choice saved the id defaults to 1, so card 1 reads Picked.
    if (engine::Text* text = state.Get())
        text->text = engine::Prefs::GetInt(GlobalValue::ChoosenCharacterID, 1) == characterID ? "Picked" : "Choose";
}

void MainMenu_ChracterChoose::Unlock() {
    SoundManager::Click();
    // An owned card is never sold again.
    if (isUnlock) return;
    const std::string key = UnlockKey(characterID);
    // The unlock is saved inside the purchase callback; when Buy returns false the card stays
    // locked.
    if (!menu::Buy(price, [&] { engine::Prefs::SetInt(key, 1); })) return;
    isUnlock = true;
    if (engine::Object* button = UnlockButton.Get()) button->SetActive(false);
}

void MainMenu_ChracterChoose::Pick() {
    SoundManager::Click();
    // A press on a locked card only tries to buy it; picking it takes another press.
    if (!isUnlock) {
        Unlock();
        return;
    }
    if (engine::Animator* animator = anim.Get()) animator->SetTrigger("Pick");
    SoundManager::PlaySfx(pickSound);
    const engine::Object* prefab = CharacterPrefab.Get();
    {
        // The scope ends the batch before the holder is told. Without a prefab only the character
        // id is saved, and the earlier instance id stays.
        engine::Prefs::Batch batch;
        engine::Prefs::SetInt(GlobalValue::ChoosenCharacterID, characterID);
        if (prefab) engine::Prefs::SetInt(GlobalValue::ChoosenCharacterInstanceID, ICharacterHolder::IdentityOf(*prefab));
    }
    if (ICharacterHolder* holder = ICharacterHolder::Holder.Get()) holder->SetPicked(CharacterPrefab);
}

ENGINE_CLASS(MainMenu_ChracterChoose, engine::Behaviour) {
    FIELD(characterID);
    FIELD(price);
    FIELD(CharacterPrefab);
    FIELD(unlockDefault);
    FIELD(UnlockButton);
    FIELD(pricetxt);
    FIELD(state);
    FIELD(pickSound);
    FIELD(isUnlock);
    METHOD(Unlock);
    METHOD(Pick);
    VALUE(isUnlock);
}
