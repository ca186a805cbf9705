// Holds the hero picked in the menu across scene loads, for the gameplay scene to swap in.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "contracts/ICharacterHolder.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class CharacterHolder : public engine::Behaviour, public ICharacterHolder {
public:
    /// Heroes a pick can name: Player.ID 1 to kCharacterCount.
    static constexpr int kCharacterCount = 3;

    static engine::Ref<CharacterHolder> Instance;

    /// The picked hero template, or empty (the gameplay scene then keeps its own hero).
    engine::Ref<engine::Object> CharacterPicked;
    /// Every hero template.
    std::vector<engine::Ref<engine::Object>> Characters;

    /// Picks the first of Characters whose identity is the stored one; empty when none is.
    void GetPickedCharacter() override;
    const engine::Object* PickedCharacter() const override { return CharacterPicked.Get(); }
    void SetPicked(engine::Ref<engine::Object> character) override { CharacterPicked = character; }

    /// Stores hero `id` as the pick, as a character card does, for the next holder to pick it.
    static void StorePick(int id);
    /// Takes every "--hero N" out of `args` and returns the last N; none when absent, or on a
    /// bad value, with `error` set for the user.
    static std::optional<int> TakeHeroOption(std::vector<std::string>& args, std::string& error);

protected:
    void Awake() override;
};
