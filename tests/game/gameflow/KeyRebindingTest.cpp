// Rebinding keys from the menu: what is refused (and why), what is saved and read back, and the
// reset to the scene's keys.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/Prefs.h"
#include "gameflow/DefaultValue.h"
#include "gameflow/KeyRebinding.h"
#include "support/SceneTest.h"

namespace {

using engine::KeyCode;

// Drives KeyRebinding against a DefaultValue that holds the scene's keys. Rebind takes an index
// into Actions(), changes the matching field and saves the key under "Key." plus the field name. A
// DefaultValue that wakes later reads those saved keys over its own, which is how a binding
// reaches the next menu. ResetToDefaults goes the other way, putting the scene's keys back and
// dropping what was saved.
class KeyRebindingTest : public testing_support::SceneTest {
protected:
    // The object is inactive while its keys are set, so waking sees them and sceneKeys can record
    // them for a later reset.
    DefaultValue& Defaults() {
        // The scene sets the keys before the defaults object wakes.
        engine::Object* object = world.CreateObject("DefaultValue");
        object->SetActive(false);
        auto* d = object->AddComponent<DefaultValue>();
        d->keyMoveLeft = KeyCode::A;
        d->keyMoveRight = KeyCode::D;
        d->keyJump = KeyCode::Space;
        d->keyMelee = KeyCode::J;
        object->SetActive(true);
        return *d;
    }
    // An unknown name returns the number of actions, one past the last valid index, so a misspelt
    // field does not pass for a real action.
    static size_t Index(const char* field) {
        for (size_t i = 0; i < KeyRebinding::Actions().size(); ++i)
            if (std::string(KeyRebinding::Actions()[i].field) == field) return i;
        return KeyRebinding::Actions().size();
    }
};

struct RefusalCase {
    const char* name;
    const char* field;
    KeyCode key;
    const char* why;  // a part of the reason; empty: accepted
};

// GoogleTest prints the parameter through this when a case fails, so the report shows a name and
// not raw bytes.
std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.name; }

class Refusals : public KeyRebindingTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, AKeyThatWouldLockThePlayerOutIsRefusedAndChangesNothing) {
    const RefusalCase& c = GetParam();
    DefaultValue& d = Defaults();
    const auto before = KeyRebinding::Current(d);
    std::string why;
    const bool bound = KeyRebinding::Rebind(d, Index(c.field), c.key, why);
    EXPECT_EQ(bound, std::string(c.why).empty()) << why;
    // An empty reason is found in any string, so for accepted keys this line holds by itself and
    // the check above does the work.
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    if (!bound) {
        EXPECT_EQ(KeyRebinding::Current(d), before);
        // The fallback "unset" shows that a refused key wrote nothing to the store.
        EXPECT_EQ(engine::Prefs::GetString(std::string("Key.") + c.field, "unset"), "unset");
    }
}

// Space already belongs to keyJump, so binding it there again is no conflict, while A is refused
// because keyMoveLeft holds it. The lambda turns the case names into test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, Refusals,
    testing::Values(RefusalCase{"EscapeOpensTheMenu", "keyJump", KeyCode::Escape, "Escape"},
                    RefusalCase{"EnterConfirms", "keyMelee", KeyCode::Return, "Enter"},
                    RefusalCase{"NoKey", "keyJump", KeyCode::None, "cannot be bound"},
                    RefusalCase{"TakenByAnother", "keyJump", KeyCode::A, "keyMoveLeft"},
                    RefusalCase{"ItsOwnKeyAgain", "keyJump", KeyCode::Space, ""},
                    RefusalCase{"AFreeKey", "keyJump", KeyCode::W, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyRebindingTest, ASavedKeyComesBackWithTheNextMenuAndResetRestoresTheScenesKeys) {
    DefaultValue& first = Defaults();
    std::string why;
    ASSERT_TRUE(KeyRebinding::Rebind(first, Index("keyJump"), KeyCode::W, why)) << why;
    // A hand-edited save naming a menu key is ignored with a warning.
    engine::Prefs::SetString("Key.keyMelee", "Escape");
    // This object is active when the component is added, so the saved keys are applied at once,
    // without a step. Its own keys were never set, so None marks a field the save did not change.
    DefaultValue* next = world.CreateObject("DefaultValue")->AddComponent<DefaultValue>();
    EXPECT_EQ(next->keyJump, KeyCode::W);
    EXPECT_EQ(next->keyMelee, KeyCode::None) << "the scene's key stays";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);

    // sceneKeys still holds Space although keyJump was W by now, so the reset has the original to
    // go back to.
    KeyRebinding::ResetToDefaults(first, first.sceneKeys);
    EXPECT_EQ(first.keyJump, KeyCode::Space);
    DefaultValue* after = world.CreateObject("DefaultValue")->AddComponent<DefaultValue>();
    EXPECT_EQ(after->keyJump, KeyCode::None) << "nothing saved is left to apply";
}

}  // namespace
