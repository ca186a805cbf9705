// The pressure plate: who holds it down and for how long, its target's slide, and its messages
// reaching every component of the receiver that has the method (and no one else).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "triggers/PressureSwitchEvent.h"
#include "game/triggers/TriggerWorld.h"

namespace {

using namespace trigger_test;

// A door leaf that answers the plate's messages.
class Door : public engine::Behaviour {
public:
    std::string heard;
    void On() { heard += "on;"; }
    void Off() { heard += "off;"; }
};
// A component with neither method.
class Bystander : public engine::Behaviour {};

ENGINE_CLASS(Door, engine::Behaviour) {
    METHOD(On);
    METHOD(Off);
}
ENGINE_CLASS(Bystander, engine::Behaviour) {}

class PlateLevel : public TriggerWorld {
protected:
    // Floor along y = -0.3 with the plate flush in it from x = -0.75 to 0.75, a leaf at (5, 0).
    void Place(bool moveTarget, engine::Object* receiver) {
        Ground({-8.25f, -0.8f}, {15, 1});
        Ground({8.25f, -0.8f}, {15, 1});
        plate = Ground({0, -0.4f}, {1.5f, 0.2f}, kPlatform, "Plate");
        plate_ = plate->AddComponent<PressureSwitchEvent>();
        plate_->moveTarget = moveTarget;
        plate_->targetObject = receiver;
        leaf = world.CreateObject("Leaf");
        leaf->GetTransform().SetPosition({5, 0, 0});
        plate_->target = &leaf->GetTransform();
        plate_->localActive = {0, 3};
        plate_->localDisactive = {0, 0};
    }
    Vec2 LeafAt() const {
        const Vec3 p = leaf->GetTransform().Position();
        return {p.x, p.y};
    }
    PressureSwitchEvent& Plate() { return *plate_; }

    engine::Object* plate = nullptr;
    engine::Object* leaf = nullptr;

private:
    PressureSwitchEvent* plate_ = nullptr;
};

TEST_F(PlateLevel, TheHeroHoldsItUntilLeavingTheGroundAndABoxHoldsItForGood) {
    engine::Object* door = world.CreateObject("Door");
    auto* heard = door->AddComponent<Door>();
    Place(false, door);
    Build({0, 0.6f}, false);  // falls onto the plate
    Seconds(0.5f);
    ASSERT_TRUE(Plate().state) << "the hero standing on the plate presses it";

    hero->MoveRight();  // walks off the plate onto the floor
    Seconds(0.8f);
    hero->StopMove();
    Seconds(0.3f);
    ASSERT_GT(HeroAt().x, 1.2f);
    EXPECT_TRUE(Plate().state) << "walking off onto the floor keeps the plate on";

    hero->Jump();
    Frames(3);
    EXPECT_FALSE(Plate().state) << "leaving the ground lets the plate go";
    EXPECT_EQ(heard->heard, "on;off;");
    EXPECT_EQ(LeafAt(), (Vec2{5, 0})) << "without moveTarget the leaf never moves";

    engine::Object* crate = Ground({-3, 0}, {0.5f, 0.5f}, kGround, "Crate");
    Plate().StandOnEvent(crate);
    Seconds(2);
    EXPECT_TRUE(Plate().state) << "a box on the plate holds it down for good";
    EXPECT_EQ(heard->heard, "on;off;on;");
}

TEST_F(PlateLevel, TheTargetSlidesOnInOneSecondAndBackInAThird) {
    Place(true, nullptr);
    Build({20, 0.2f});
    Frames(1);
    engine::Object* crate = Ground({-3, 0}, {0.5f, 0.5f}, kGround, "Crate");
    Plate().StandOnEvent(crate);
    Seconds(0.5f);
    EXPECT_NEAR(Plate().movePercent, 0.5f, 0.03f);
    Seconds(0.55f);
    EXPECT_EQ(LeafAt(), (Vec2{5, 3}));
    // The hero pressing and leaving in the air lets it slide back, three times as fast.
    Plate().state = false;
    Seconds(0.2f);
    EXPECT_NEAR(Plate().movePercent, 0.4f, 0.06f);
    Seconds(0.2f);
    EXPECT_EQ(LeafAt(), (Vec2{5, 0}));
}

enum class Receiver { TwoAnswering, NoneAnswering, Inactive, Missing };

struct MessageCase {
    const char* name;
    Receiver receiver;
    std::string heardByEach;  // by each Door on the receiver
    int warnings;             // "NEED SET TARGET TO THIS: Plate"
};

class PlateMessages : public PlateLevel, public testing::WithParamInterface<MessageCase> {};

TEST_P(PlateMessages, ReachEveryAnsweringComponentAndNothingElse) {
    const MessageCase& c = GetParam();
    engine::Object* receiver = nullptr;
    std::vector<Door*> doors;
    if (c.receiver != Receiver::Missing) {
        receiver = world.CreateObject("Receiver");
        receiver->AddComponent<Bystander>();
        if (c.receiver != Receiver::NoneAnswering) {
            doors.push_back(receiver->AddComponent<Door>());
            doors.push_back(receiver->AddComponent<Door>());
            doors.back()->SetEnabled(false);  // disabled components still hear messages
        }
        if (c.receiver == Receiver::Inactive) receiver->SetActive(false);
    }
    Place(false, receiver);
    Build({0, 0.6f}, false);
    Seconds(0.5f);
    hero->Jump();
    Seconds(0.3f);

    EXPECT_FALSE(Plate().state);
    for (const Door* d : doors) EXPECT_EQ(d->heard, c.heardByEach);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << Problems(log);
    int warnings = 0;
    for (const auto& e : log.entries)
        if (e.level == engine::LogLevel::Warning && e.message == "NEED SET TARGET TO THIS: Plate") ++warnings;
    EXPECT_EQ(warnings, c.warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlateMessages,
    testing::Values(MessageCase{"ReceiverHasTheMethod", Receiver::TwoAnswering, "on;off;", 0},
                    MessageCase{"ReceiverHasNot", Receiver::NoneAnswering, "", 0},
                    MessageCase{"ReceiverInactive", Receiver::Inactive, "", 0},
                    MessageCase{"NoReceiverWarnsAtBothEnds", Receiver::Missing, "", 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
