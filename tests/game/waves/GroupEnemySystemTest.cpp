// The arena fight: frozen members, the hold and the camera pan, the order of the groups, the
// cleared banner and the key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WaveWorld.h"

namespace wave_test {
namespace {

using Mode = GroupEnemySystem::SHOWENEMYTYPE;

/// Two members in each of three groups.
class ThreeGroups : public WaveWorld {
protected:
    // Builds G1a and G1b up to G3a and G3b before any wave exists. The same members go into both
    // lists, as raw pointers to hand to Wave and as Refs to look at later.
    ThreeGroups() {
        for (int g = 0; g < 3; ++g)
            groups.push_back({MakeMember(Name(g, 'a')), MakeMember(Name(g, 'b'))});
        for (const auto& group : groups) refs.emplace_back(group.begin(), group.end());
    }
    /// "G1a", "G1b", ...
    static std::string Name(int group, char member) {
        std::string name = "G";
        name += std::to_string(group + 1);
        name += member;
        return name;
    }
    /// The 1-based numbers of the groups whose members are all active, in order.
    std::vector<int> Visible() const {
        std::vector<int> out;
        for (size_t g = 0; g < refs.size(); ++g) {
            bool all = true;
            // A destroyed member's Ref reads as false and ends the check before the pointer is
            // used, so a group with one member gone is left out, like one still hidden.
            for (const engine::Ref<engine::Object>& o : refs[g]) all = all && o && o->ActiveInHierarchy();
            if (all) out.push_back(static_cast<int>(g) + 1);
        }
        return out;
    }
    // Takes a group number counted from 1. Exactly one start is asked for, so a member started
    // twice fails as well as one never started; whether the object is active is not looked at.
    bool Alive(int group) const {
        for (const engine::Ref<engine::Object>& o : refs[static_cast<size_t>(group - 1)])
            if (!o || PartOf(o.Get()).starts != 1 || !PartOf(o.Get()).Enabled()) return false;
        return true;
    }
    /// Clears a group: the first member destroyed, the second deactivated by something else.
    void Clear(int group) {
        auto& members = refs[static_cast<size_t>(group - 1)];
        // From here on the raw pointer in groups must not be used; the Ref in refs can still be
        // tested.
        world.Destroy(members[0].Get());
        members[1]->SetActive(false);
    }
    /// For building; refs for looking at members that may be gone.
    std::vector<std::vector<engine::Object*>> groups;
    std::vector<std::vector<engine::Ref<engine::Object>>> refs;
};

struct OrderCase {
    std::vector<int> order;
};
class Order : public ThreeGroups, public testing::WithParamInterface<OrderCase> {};

// Follows one whole fight. With {2, 1, 3} group 2 stands frozen in view and wakes after the pan;
// once it is cleared group 1 comes, then group 3. The banner and the key are expected after the
// last.
TEST_P(Order, GroupsComeOneAfterAnotherInTheirOrder) {
    const std::vector<int>& order = GetParam().order;
    GroupEnemySystem& wave = Wave(groups, [&](GroupEnemySystem& w) {
        w.showEnemyType = Mode::OneByOne;
        w.showOrderGroup = order;
        w.sendMessage = true;
    });
    Frames(2);
    EXPECT_EQ(Visible(), std::vector<int>{order[0]}) << "the first group waits in view";
    for (engine::Object* o : groups[static_cast<size_t>(order[0] - 1)]) EXPECT_EQ(PartOf(o).starts, 0) << "frozen";

    EnterAndWaitForThePan(wave);
    // Each round gives the system four frames to see that the previous group is gone and bring the
    // next. The visible group is an ASSERT because later rounds mean nothing once the order is
    // off.
    for (size_t k = 0; k < order.size(); ++k) {
        Frames(4);
        ASSERT_EQ(Visible(), std::vector<int>{order[k]}) << "step " << k;
        EXPECT_TRUE(Alive(order[k])) << "step " << k;
        for (const engine::Ref<engine::Object>& o : refs[static_cast<size_t>(order[k] - 1)]) {
            EXPECT_EQ(PartOf(o.Get()).plays, 1);
            EXPECT_EQ(PartOf(o.Get()).iplays, 1);
        }
        EXPECT_FALSE(ui->clean->ActiveSelf());
        Clear(order[k]);
    }
    Frames(3);
    EXPECT_TRUE(wave.isFinishUse);
    EXPECT_TRUE(ui->clean->ActiveSelf());
    EXPECT_TRUE(game->isHasKey());
}
INSTANTIATE_TEST_SUITE_P(Permutations, Order,
                         testing::Values(OrderCase{{1, 2, 3}}, OrderCase{{2, 1, 3}}, OrderCase{{3, 2, 1}},
                                         OrderCase{{1, 3, 2}}));

// No showEnemyType is set, so this runs the default mode, which brings all groups at once. Every
// member must be gone before the cleared banner shows.
TEST_F(ThreeGroups, ShowAllFreezesEveryMemberInViewAndWakesThemTogether) {
    GroupEnemySystem& wave = Wave(groups, [](GroupEnemySystem& w) { w.sendMessage = true; });
    Frames(3);
    EXPECT_EQ(Visible(), (std::vector<int>{1, 2, 3}));
    for (const auto& group : groups)
        for (engine::Object* o : group) EXPECT_EQ(PartOf(o).updates, 0) << o->Name() << " moved while frozen";
    EnterAndWaitForThePan(wave);
    // The components are enabled by the time the pan ends, but their start is checked a frame
    // later, when it has had a chance to run.
    for (int g = 1; g <= 3; ++g) EXPECT_TRUE(groups[static_cast<size_t>(g - 1)][0]->GetComponent<Member>()->Enabled());
    Frames(1);
    for (int g = 1; g <= 3; ++g) EXPECT_TRUE(Alive(g)) << "group " << g;
    for (int g = 1; g <= 2; ++g) Clear(g);
    world.Destroy(groups[2][0]);
    Frames(2);
    EXPECT_FALSE(ui->clean->ActiveSelf()) << "one member is left";
    groups[2][1]->SetActive(false);
    Frames(1);
    EXPECT_TRUE(ui->clean->ActiveSelf());
}

// A level's objects all exist before any of them wakes: members woken with the system, even
// ahead of it, never start before the hero comes in.
TEST_F(WaveWorld, MembersWokenWithTheSystemNeverStartBeforeTheHeroComes) {
    // The level is inactive while it is filled, so nothing in it wakes early; turning it on wakes
    // the member and the system together, the member having been added first.
    engine::Object* level = world.CreateObject("Level");
    level->SetActive(false);
    engine::Object* ahead = MakeMember("Ahead");
    ahead->GetTransform().SetParent(&level->GetTransform());
    GroupEnemySystem& wave = Wave({{ahead}}, [](GroupEnemySystem&) {}, &level->GetTransform());
    level->SetActive(true);
    Frames(5);
    EXPECT_EQ(PartOf(ahead).starts, 0);
    EXPECT_EQ(PartOf(ahead).updates, 0);
    EXPECT_TRUE(ahead->ActiveInHierarchy()) << "in view, frozen";
    EnterAndWaitForThePan(wave);
    Frames(2);
    EXPECT_EQ(PartOf(ahead).starts, 1);
    EXPECT_GT(PartOf(ahead).updates, 0);
}

// The two frames let the member start before the system exists. Its count is read right after Wave
// returns, so it must stop without even one more update.
TEST_F(WaveWorld, AMemberThatStartedBeforeTheSystemStopsUntilTheHeroComes) {
    engine::Object* before = MakeMember("Before");
    Frames(2);
    GroupEnemySystem& wave = Wave({{before}, {MakeMember("After")}}, [](GroupEnemySystem& w) { w.showEnemyType = Mode::OneByOne; });
    const int updatesFrozen = PartOf(before).updates;
    Frames(3);
    EXPECT_EQ(PartOf(before).updates, updatesFrozen);
    EXPECT_EQ(PartOf(before).starts, 1);
    EnterAndWaitForThePan(wave);
    Frames(2);
    EXPECT_GT(PartOf(before).updates, updatesFrozen);
    EXPECT_EQ(PartOf(before).starts, 1) << "enabled again, not started again";
}

TEST_F(WaveWorld, TheHeroIsHeldWhileTheCameraPansOutAndBackToWhereItWas) {
    GroupEnemySystem& wave = Wave({{MakeMember("A")}}, [](GroupEnemySystem&) {});
    // Position and follow target agree, so the camera rests at (1, 2), and that is where the pan
    // must end.
    camera->GetTransform().SetPosition({1, 2, -10});
    camera->follow = {1, 2, -10};
    Frames(1);
    Enter(wave);
    EXPECT_EQ(hero->holds, std::vector<bool>{true});
    EXPECT_TRUE(ui->warning->ActiveSelf());
    ASSERT_TRUE(wave.soundWarningScr);
    EXPECT_TRUE(wave.soundWarningScr->loop);
    bool reached = false;
    int frames = 0;
    // The bound of 120 frames ends the loop even if the pan never does. Two legs of 0.2 s are 12
    // frames each, 24 in all, and the checks below allow 22 to 28.
    for (; frames < 120 && !wave.isWorked; ++frames) {
        Frames(1);
        const Vec3 at = camera->GetTransform().Position();
        EXPECT_FLOAT_EQ(at.z, -10) << "the view keeps its depth";
        reached = reached || (at.x == 8 && at.y == 3);
        // The hero has been let go by the time isWorked is seen as true, so the hold is asked for
        // only before that.
        if (!wave.isWorked) {
            EXPECT_TRUE(hero->held);
        }
    }
    EXPECT_TRUE(reached) << "the camera got to the point of interest";
    EXPECT_LE(frames, 28) << "each leg takes 0.2 s at the default speed";
    EXPECT_GE(frames, 22);
    const Vec3 end = camera->GetTransform().Position();
    EXPECT_EQ(end.x, 1);
    EXPECT_EQ(end.y, 2);
    EXPECT_EQ(hero->holds, (std::vector<bool>{true, false}));
    EXPECT_TRUE(camera->Enabled());
    EXPECT_TRUE(camera->following);
    EXPECT_FALSE(ui->warning->ActiveSelf());
}

TEST_F(WaveWorld, TheFollowStepDoesNotFightThePan) {
    GroupEnemySystem& wave = Wave({{MakeMember("A")}}, [](GroupEnemySystem&) {});
    Frames(1);
    Enter(wave);
    // Six frames are 0.1 s, about halfway along the first leg, so the camera has moved off by now
    // unless something pulls it back.
    Frames(6);
    const Vec3 at = camera->GetTransform().Position();
    EXPECT_GT(at.x, 1) << "the hero's own follow call put the camera back on the hero";
}

TEST_F(ThreeGroups, TheKeyComesOnceWhateverHappensAfter) {
    GroupEnemySystem& wave = Wave({groups[0]}, [](GroupEnemySystem&) {});
    Frames(1);
    EnterAndWaitForThePan(wave);
    Clear(1);
    Frames(10);
    EXPECT_EQ(keyUI->gets, 1);
    // 60 frames are a second, enough for another pan of about 24 frames to show if this entry
    // counted.
    Enter(wave);
    Frames(60);
    EXPECT_EQ(keyUI->gets, 1);
    EXPECT_EQ(hero->holds.size(), 2u) << "a second entry holds nobody";
}

// The banner is found up about 1.93 s after it is first due and gone at about 2.13 s, on either
// side of the two seconds.
TEST_F(ThreeGroups, NoKeyStillShowsTheClearedBannerForTwoSeconds) {
    GroupEnemySystem& wave = Wave({groups[0]}, [](GroupEnemySystem& w) { w.getKeyType = GroupEnemySystem::GETKEYTYPE::NOKEY; });
    Frames(1);
    EnterAndWaitForThePan(wave);
    Clear(1);
    Frames(2);
    EXPECT_TRUE(ui->clean->ActiveSelf());
    EXPECT_EQ(keyUI->gets, 0);
    EXPECT_FALSE(game->isHasKey());
    Seconds(1.9f);
    EXPECT_TRUE(ui->clean->ActiveSelf());
    Seconds(0.2f);
    EXPECT_FALSE(ui->clean->ActiveSelf());
}

TEST_F(WaveWorld, EnteringAgainDuringThePanStartsNothingMore) {
    GroupEnemySystem& wave = Wave({{MakeMember("A")}}, [](GroupEnemySystem&) {});
    Frames(1);
    Enter(wave);
    // Three frames are well inside the first leg of about 12, so the second entry comes while the
    // hero is still held.
    Frames(3);
    Enter(wave);
    Frames(60);
    EXPECT_EQ(hero->holds, (std::vector<bool>{true, false}));
}

TEST_F(WaveWorld, OnlyTheHeroSetsItOff) {
    GroupEnemySystem& wave = Wave({{MakeMember("A")}}, [](GroupEnemySystem&) {});
    engine::Object* crate = world.CreateObject("Crate");
    Frames(1);
    wave.OnTriggerEnter2D(*crate->AddComponent<engine::BoxCollider2D>());
    Frames(60);
    EXPECT_TRUE(hero->holds.empty());
    EXPECT_FALSE(wave.isWorked);
}

// The groups shrink while frozen: the second is left with one member and the third with none. The
// second must still be fought for the one that remains, and the third must not hold up the end.
TEST_F(WaveWorld, AMemberGoneBeforeItsGroupStartsIsPassedOver) {
    engine::Object* first = MakeMember("First");
    engine::Object* gone = MakeMember("Gone");
    engine::Object* stays = MakeMember("Stays");
    engine::Object* alsoGone = MakeMember("AlsoGone");
    GroupEnemySystem& wave = Wave({{first}, {gone, stays}, {alsoGone}}, [](GroupEnemySystem& w) { w.showEnemyType = Mode::OneByOne; });
    Frames(1);
    world.Destroy(gone);
    world.Destroy(alsoGone);
    Frames(1);
    EnterAndWaitForThePan(wave);
    Frames(3);
    world.Destroy(first);
    Frames(4);
    EXPECT_TRUE(stays->ActiveInHierarchy());
    EXPECT_EQ(PartOf(stays).starts, 1);
    EXPECT_EQ(wave.EnemiesLeft(), 1);
    world.Destroy(stays);
    Frames(4);
    EXPECT_TRUE(wave.isFinishUse) << "the emptied third group is passed over";
    EXPECT_TRUE(ui->clean->ActiveSelf());
}

// The rock holds the first group open until it is deactivated, and only then does the twin's group
// come. The messages must reach both of the twin's components, not just the first one found.
TEST_F(WaveWorld, AnyObjectCanBeAMemberAndEachComponentHearsTheStartMessage) {
    engine::Object* rock = world.CreateObject("Rock");  // no behaviour at all
    rock->AddComponent<engine::BoxCollider2D>();
    engine::Object* twin = MakeMember("Twin", 2);
    GroupEnemySystem& wave = Wave({{rock}, {twin}}, [](GroupEnemySystem& w) {
        w.showEnemyType = Mode::OneByOne;
        w.sendMessage = true;
    });
    Frames(1);
    EnterAndWaitForThePan(wave);
    Frames(3);
    EXPECT_EQ(wave.EnemiesLeft(), 1) << "the rock must go like any member";
    rock->SetActive(false);
    Frames(5);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(PartOf(twin, i).plays, 1) << "component " << i;
        EXPECT_EQ(PartOf(twin, i).iplays, 1) << "component " << i;
        EXPECT_EQ(PartOf(twin, i).starts, 1);
        EXPECT_GE(PartOf(twin, i).updatesBeforePlay, 0) << "started before it heard Play";
    }
}

// Enabling alone must still start the member once, with neither message sent.
TEST_F(WaveWorld, WithoutSendMessageNoStartMessageIsSent) {
    engine::Object* a = MakeMember("A");
    GroupEnemySystem& wave = Wave({{a}}, [](GroupEnemySystem&) {});
    Frames(1);
    EnterAndWaitForThePan(wave);
    Frames(2);
    EXPECT_EQ(PartOf(a).plays, 0);
    EXPECT_EQ(PartOf(a).iplays, 0);
    EXPECT_EQ(PartOf(a).starts, 1);
}

struct WrongOrderCase {
    const char* name;
    std::vector<int> order;
};
class WrongOrder : public ThreeGroups, public testing::WithParamInterface<WrongOrderCase> {};

// The first entry is valid in every case, so the fight begins and the bad entry matters when the
// second group is due: 3 is past the two groups, 0 is below the first, and {1} has no second
// entry. The second group then stays hidden.
TEST_P(WrongOrder, StopsTheSequenceWithAnErrorAndNoKey) {
    // Only two of the fixture's three groups are handed over, which is what puts 3 out of range.
    GroupEnemySystem& wave = Wave({groups[0], groups[1]}, [&](GroupEnemySystem& w) {
        w.showEnemyType = Mode::OneByOne;
        w.showOrderGroup = GetParam().order;
    });
    Frames(1);
    EnterAndWaitForThePan(wave);
    Frames(3);
    Clear(1);
    Frames(10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "WRONG SET ORDER, MUST LOWER THAN OR EQUAL ENEMY GROUP NUMBER"))
        << GetParam().name;
    EXPECT_FALSE(groups[1][0]->ActiveInHierarchy()) << GetParam().name;
    EXPECT_FALSE(ui->clean->ActiveSelf());
    EXPECT_EQ(keyUI->gets, 0);
    EXPECT_FALSE(wave.isFinishUse);
}
INSTANTIATE_TEST_SUITE_P(Table, WrongOrder,
                         testing::Values(WrongOrderCase{"past the last group", {1, 3}},
                                         WrongOrderCase{"zero", {1, 0}}, WrongOrderCase{"shorter than the groups", {1}}));

TEST_F(WaveWorld, TheBannersStartHidden) {
    // Checked without running a frame, so the banners must be hidden as soon as the world is set
    // up.
    EXPECT_EQ(GroupEnemySystemUI::Instance.Get(), ui);
    EXPECT_FALSE(ui->warning->ActiveSelf());
    EXPECT_FALSE(ui->clean->ActiveSelf());
}

}  // namespace
}  // namespace wave_test
