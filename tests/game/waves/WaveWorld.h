// A small arena built in code for the wave tests: a stand-in hero that records its holds, a
// camera that follows the hero in its after-update the way the real one does, the banners,
// and members that record when they start, update and hear their start messages.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contracts/ICameraFollow.h"
#include "contracts/IKeyUI.h"
#include "contracts/IListener.h"
#include "contracts/IPlayer.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "gameflow/GameManager.h"
#include "support/SceneTest.h"
#include "support/StubPlayer.h"
#include "waves/GroupEnemySystem.h"
#include "waves/GroupEnemySystemUI.h"

namespace wave_test {

using engine::Vec2;
using engine::Vec3;

class FollowingCamera;

/// The hero as the wave system sees it: it records its holds and, like the real hero, calls
/// the camera's follow step itself after its move.
class HeldHero : public testing_support::StubPlayer {
public:
    engine::Ref<FollowingCamera> camera;

protected:
    void LateUpdate() override;
};

/// Follows a point in its after-update while enabled and following, and also when called
/// directly (the hero calls the real camera's follow step itself).
class FollowingCamera : public ICameraFollow {
public:
    Vec3 follow{0, 0, -10};
    bool following = true;
    void SetLimits(const engine::Bounds2D&) override {}
    bool IsFollowing() const override { return following; }
    void SetFollowing(bool f) override { following = f; }
    void SetLeftLimit(float) override {}
    void SetRightLimit(float) override {}
    float LeftLimit() const override { return 0; }
    float RightLimit() const override { return 0; }
    float ViewHalfWidth() const override { return 0; }
    void DoFollow() {
        if (following) GetTransform().SetPosition(follow);
    }

protected:
    void LateUpdate() override { DoFollow(); }
};

inline void HeldHero::LateUpdate() {
    if (FollowingCamera* c = camera.Get()) c->DoFollow();
}

/// The HUD's key icon: counts the keys it is shown.
class CountingKeyUI : public engine::Behaviour, public IKeyUI {
public:
    int gets = 0;
    void Get() override { ++gets; }
    void Used() override {}
};

/// A wave member: counts its starts, updates and start messages.
class Member : public engine::Behaviour, public IListener {
public:
    int starts = 0, updates = 0, plays = 0, iplays = 0;
    /// Frames between the last Start and the "Play" message (-1 before either).
    int updatesBeforePlay = -1;
    void Play() {
        ++plays;
        updatesBeforePlay = updates;
    }
    void IPlay() override { ++iplays; }

protected:
    void Start() override { ++starts; }
    void Update() override { ++updates; }
};

class WaveWorld : public testing_support::SceneTest {
protected:
    WaveWorld() {
        engine::Prefs::SetStore(nullptr);
        engine::Object* heroObject = world.CreateObject("Hero");
        hero = heroObject->AddComponent<HeldHero>();
        heroBox = heroObject->AddComponent<engine::BoxCollider2D>();
        camera = world.CreateObject("Camera")->AddComponent<FollowingCamera>();
        camera->GetTransform().SetPosition({0, 0, -10});
        hero->camera = camera;
        keyUI = world.CreateObject("Key")->AddComponent<CountingKeyUI>();
        engine::Object* canvas = world.CreateObject("Canvas");
        canvas->SetActive(false);
        ui = canvas->AddComponent<GroupEnemySystemUI>();
        ui->warning = world.CreateObject("Warning", &canvas->GetTransform());
        ui->clean = world.CreateObject("Clean", &canvas->GetTransform());
        canvas->SetActive(true);
        game = world.CreateObject("GameManager")->AddComponent<GameManager>();
        game->State = GameManager::GameState::Playing;
        target = &world.CreateObject("Look")->GetTransform();
        target->SetPosition({8, 3, 0});
    }
    ~WaveWorld() override {
        engine::Prefs::SetStore(nullptr);
        engine::Time::SetTimeScale(1);
    }

    /// A member object named `name` with `parts` members components, placed at x.
    engine::Object* MakeMember(const std::string& name, int parts = 1) {
        engine::Object* o = world.CreateObject(name);
        for (int i = 0; i < parts; ++i) o->AddComponent<Member>();
        return o;
    }
    static Member& PartOf(engine::Object* o, size_t i = 0) { return *o->GetComponents<Member>()[i]; }

    /// A wave system with `groups` (objects per group), woken after `configure` (with its
    /// parent, when it has one).
    template <class Configure>
    GroupEnemySystem& Wave(const std::vector<std::vector<engine::Object*>>& groups, Configure configure,
                           engine::Transform* parent = nullptr) {
        engine::Object* o = world.CreateObject("Wave", parent);
        o->SetActive(false);
        auto* wave = o->AddComponent<GroupEnemySystem>();
        for (const auto& group : groups) {
            GroupEnemySystem::GroupMiniEnemy g;
            for (engine::Object* member : group) g.miniGroup.emplace_back(member);
            wave->EnemyGroup.push_back(g);
            wave->showOrderGroup.push_back(static_cast<int>(wave->showOrderGroup.size()) + 1);
        }
        wave->targetCameraLook = target;
        configure(*wave);
        o->SetActive(true);
        return *wave;
    }

    /// The hero walks into the area.
    void Enter(GroupEnemySystem& wave) { wave.OnTriggerEnter2D(*heroBox); }
    /// Enters and runs until the announcement is over.
    void EnterAndWaitForThePan(GroupEnemySystem& wave) {
        Enter(wave);
        for (int i = 0; i < 120 && !wave.isWorked; ++i) Frames(1);
        ASSERT_TRUE(wave.isWorked) << "the pan never ended";
    }

    HeldHero* hero = nullptr;
    engine::BoxCollider2D* heroBox = nullptr;
    FollowingCamera* camera = nullptr;
    GroupEnemySystemUI* ui = nullptr;
    CountingKeyUI* keyUI = nullptr;
    GameManager* game = nullptr;
    engine::Transform* target = nullptr;
};

}  // namespace wave_test
