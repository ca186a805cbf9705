// One holder per run: the first keeps itself across scene loads, later ones remove themselves.
#include "ui/CharacterHolder.h"

#include <charconv>

#include "engine/Prefs.h"
#include "engine/World.h"
#include "gameflow/GlobalValue.h"

// Keeps one holder alive between scenes and turns the stored hero number into one of its
// templates. StorePick only writes the preferences; CharacterPicked changes when
// GetPickedCharacter runs, in Awake or on a call. TakeHeroOption just parses arguments and leaves
// storing to its caller.
engine::Ref<CharacterHolder> CharacterHolder::Instance;

void CharacterHolder::Awake() {
    if (Instance && Instance.Get() != this) {
        GetWorld().Destroy(&GetObject());
        // Leaves before Instance and Holder are assigned, so both keep naming the first holder.
        return;
    }
    Instance = this;
    Holder = this;
    GetWorld().DontDestroyOnLoad(&GetObject());
    GetPickedCharacter();
}

void CharacterHolder::GetPickedCharacter() {
    // Cleared first, so a stored number without a matching template leaves no earlier pick behind.
    CharacterPicked = nullptr;
    const int stored = engine::Prefs::GetInt(GlobalValue::ChoosenCharacterInstanceID, 0);
    for (const engine::Ref<engine::Object>& character : Characters) {
        if (character && IdentityOf(*character) == stored) {
            CharacterPicked = character;
            return;
        }
    }
}

void CharacterHolder::StorePick(int id) {
    engine::Prefs::SetInt(GlobalValue::ChoosenCharacterID, id);
    engine::Prefs::SetInt(GlobalValue::ChoosenCharacterInstanceID, id);
}

std::optional<int> CharacterHolder::TakeHeroOption(std::vector<std::string>& args, std::string& error) {
    std::optional<int> hero;
    for (auto it = args.begin(); it != args.end();) {
        if (*it != "--hero") {
            ++it;
            continue;
        }
        const std::string usage = "--hero needs a hero number from 1 to " + std::to_string(kCharacterCount);
        if (it + 1 == args.end()) {
            error = usage;
            return std::nullopt;
        }
        // Refers into args, so it must not be read after the erase below.
        const std::string& text = *(it + 1);
        int id = 0;
        const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), id);
        // The end check refuses trailing characters: "2x" parses as 2 but stops before the x. The
        // range check refuses "4" with three heroes.
        if (fault != std::errc{} || end != text.data() + text.size() || id < 1 || id > kCharacterCount) {
            error = usage + ", got '" + text + "'";
            return std::nullopt;
        }
        hero = id;
        // Goes on at the element after the pair, so "--hero 1 --hero 3" yields 3.
        it = args.erase(it, it + 2);
    }
    return hero;
}

ENGINE_CLASS(CharacterHolder, engine::Behaviour) {
    FIELD(CharacterPicked);
    FIELD(Characters);
    METHOD(GetPickedCharacter);
}
