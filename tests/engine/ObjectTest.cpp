// Objects: cloning with reference remapping, handles, searches, messages, the pool.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "support/HookRecorder.h"
#include "support/LogCapture.h"

namespace {

constexpr float kFrame = 1 / 60.0f;
using testing_support::HookRecorder;
using testing_support::Journal;

// A record nested in a component, here so that cloning has to find references inside a list inside
// a field.
struct Waypoints {
    std::vector<engine::Ref<engine::Transform>> points;
    float wait = 0;
};

class Patrol : public engine::Behaviour {
public:
    float speed = 1;
    // In the clone test this points into the copied hierarchy and the next field points out of it.
    engine::Ref<engine::Transform> centerPoint;
    engine::Ref<engine::Object> outside;
    Waypoints route;
    int runtimeCounter = 0;  // not a scene field: copies start at the default
    // Written by SetCount, as the next field is by Ping, so the tests can see which components a
    // message reached.
    int lastMessage = 0;
    std::string said;
    void Ping() { said += "ping;"; }
    void SetCount(int n) { lastMessage = n; }
};

// Without this description the engine would have no list of the members of route to copy or remap.
ENGINE_RECORD(Waypoints) {
    FIELD(points);
    FIELD(wait);
}

// Only what is listed here takes part: FIELD entries are copied by Instantiate and METHOD entries
// can be called by name through messages. A new member that clones need has to be added here as
// well.
ENGINE_CLASS(Patrol, engine::Behaviour) {
    FIELD(speed);
    FIELD(centerPoint);
    FIELD(outside);
    FIELD(route);
    METHOD(Ping);
    METHOD(SetCount);
}

// A plain interface with no tie to Behaviour, so searches and handles have to get from the
// component to it.
class Listener {
public:
    virtual ~Listener() = default;
    virtual void Hear() = 0;
};
// Listener is the second base, so a Listener pointer generally holds a different address from the
// Ear it belongs to.
class Ear : public engine::Behaviour, public Listener {
public:
    int heard = 0;
    void Hear() override { ++heard; }
};

TEST(Clone, CopiesSceneFieldsAndRemapsInsideReferences) {
    engine::World world;
    engine::Object* elsewhere = world.CreateObject("elsewhere");
    engine::Object* source = world.CreateObject("enemy");
    engine::Object* center = world.CreateObject("center", &source->GetTransform());
    center->GetTransform().SetLocalPosition({0, 2, 0});
    auto* patrol = source->AddComponent<Patrol>();
    patrol->speed = 3;
    patrol->centerPoint = &center->GetTransform();
    patrol->outside = elsewhere;
    // One point inside the copied hierarchy and one outside, so the same list needs both
    // treatments.
    patrol->route.points = {&center->GetTransform(), &elsewhere->GetTransform()};
    patrol->route.wait = 2;
    // Differs from the default of 0, so copying it by mistake would show.
    patrol->runtimeCounter = 9;

    engine::Object* copy = world.Instantiate(*source, engine::Vec3{10, 0, 0}, engine::Quat::Identity());
    auto* copied = copy->GetComponent<Patrol>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->speed, 3);
    EXPECT_EQ(copied->runtimeCounter, 0);
    // The reference must lead to the copy's own child. Left pointing at the original, the clone
    // would patrol around the object it was made from.
    EXPECT_EQ(copied->centerPoint.Get(), copy->GetTransform().GetChild(0));
    EXPECT_EQ(copied->outside.Get(), elsewhere);
    EXPECT_EQ(copied->route.points[0].Get(), copy->GetTransform().GetChild(0));
    EXPECT_EQ(copied->route.points[1].Get(), &elsewhere->GetTransform());
    EXPECT_EQ(copied->route.wait, 2);
    // The copy's root is at (10, 0, 0) and the child keeps its local (0, 2, 0).
    EXPECT_EQ(copied->centerPoint->Position(), (engine::Vec3{10, 2, 0}));
}

TEST(Clone, PlacementIsAppliedBeforeAwakeAndTemplatesStayDormant) {
    // Keeps the position as Awake sees it; reading it after Instantiate couldn't tell whether
    // placement came before or after the hook.
    struct ReadsPositionInAwake : engine::Behaviour {
        engine::Vec3 seen;
        void Awake() override { seen = GetTransform().Position(); }
    };
    engine::World world;
    engine::Object* templ = world.CreateTemplate("bullet");
    templ->AddComponent<ReadsPositionInAwake>();
    // Searches pass over templates, which aren't part of the running scene.
    EXPECT_EQ(world.FindObjectOfType<ReadsPositionInAwake>(), nullptr);
    engine::Object* copy = world.Instantiate(*templ, engine::Vec3{4, 5, 0}, engine::Quat::Identity());
    EXPECT_EQ(copy->GetComponent<ReadsPositionInAwake>()->seen, (engine::Vec3{4, 5, 0}));
}

TEST(Clone, AnInactiveCopyWaitsForActivation) {
    // The journal outlives single tests, so entries from earlier ones have to go first.
    Journal().clear();
    engine::World world;
    engine::Object* live = world.CreateObject("guard");
    live->AddComponent<HookRecorder>();
    engine::Object* copy = world.Instantiate(*live);
    // Instantiate has already run Awake and OnEnable, so this adds OnDisable but comes before
    // Start.
    copy->SetActive(false);
    world.Step(kFrame);
    copy->SetActive(true);
    world.Step(kFrame);
    // Skips the original's Awake and OnEnable, which come first because it was created first. Its
    // Start can't be cut off this way and remains in the expected list.
    std::vector<std::string> copyHooks(Journal().begin() + 2, Journal().end());
    std::erase_if(copyHooks, [](const std::string& s) { return s.find("Update") != std::string::npos; });
    // The live original started at frame 1; the copy's Start waited until it was activated.
    EXPECT_EQ(copyHooks, (std::vector<std::string>{"r.Awake@0", "r.OnEnable@0", "r.OnDisable@0", "r.Start@1",
                                                   "r.OnEnable@1", "r.Start@2"}));
}

TEST(Handles, TestFalseAfterDestructionAndSlotReuse) {
    engine::World world;
    engine::Object* a = world.CreateObject("a");
    engine::Ref<engine::Object> ra = a;
    engine::Ref<Patrol> rc = a->AddComponent<Patrol>();
    engine::Ref<engine::Transform> rt = &a->GetTransform();
    world.Destroy(a);
    // The step lets the destruction finish, so that the slots are free before the next object is
    // made.
    world.Step(kFrame);
    // The new component has the same type as the old one, so a handle that checked only slot and
    // type would wrongly come alive again.
    world.CreateObject("b")->AddComponent<Patrol>();  // may reuse the freed slots
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rt);
}

TEST(Handles, InterfaceHandlesResolveThroughTheComponent) {
    engine::World world;
    auto* ear = world.CreateObject()->AddComponent<Ear>();
    // The cast selects the interface part of the component, and the handle has to lead back to
    // exactly that part for the call to work.
    engine::Ref<Listener> listener = static_cast<Listener*>(ear);
    listener->Hear();
    EXPECT_EQ(ear->heard, 1);
}

TEST(Searches, SeeActiveObjectsOnlyDisabledComponentsIncluded) {
    engine::World world;
    auto* disabled = world.CreateObject("one")->AddComponent<Ear>();
    disabled->SetEnabled(false);
    engine::Object* inactive = world.CreateObject("two");
    inactive->AddComponent<Ear>();
    inactive->SetActive(false);
    auto* doomed = world.CreateObject("three")->AddComponent<Ear>();
    // No step follows, so an object marked for destruction must drop out of searches at once.
    world.Destroy(&doomed->GetObject());
    auto* plain = world.CreateObject("four")->AddComponent<Ear>();

    std::vector<Listener*> found = world.FindBehavioursImplementing<Listener>();
    // Compares order as well as content: results come in the order of creation.
    EXPECT_EQ(found, (std::vector<Listener*>{disabled, plain}));
    EXPECT_EQ(world.Find("two"), nullptr);
}

TEST(Messages, ReachEveryComponentWithTheMethodButNotInactiveObjects) {
    testing_support::LogCapture log;
    engine::World world;
    engine::Object* o = world.CreateObject();
    auto* a = o->AddComponent<Patrol>();
    auto* b = o->AddComponent<Patrol>();
    o->AddComponent<Ear>();  // no such method: no error
    // Disabling doesn't stop messages; only the inactive object further down does.
    b->SetEnabled(false);
    o->SendMessage("Ping");
    o->SendMessage("SetCount", 5);
    EXPECT_EQ(a->said, "ping;");
    EXPECT_EQ(b->said, "ping;");
    EXPECT_EQ(b->lastMessage, 5);
    o->SetActive(false);
    o->SendMessage("Ping");
    // Still a single ping, so the second one wasn't delivered, nor was it saved up for later.
    EXPECT_EQ(a->said, "ping;");
    // Checked before the deliberate mistake below, which logs an error of its own.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // SetCount takes an int, so the string is refused with a logged error instead of being
    // converted.
    a->SendToSelf("SetCount", std::string("five"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "wrong type"));
}

TEST(Pool, PreloadsInactiveWithoutHooksAndCyclesInTurn) {
    Journal().clear();
    engine::World world;
    engine::Object* templ = world.CreateTemplate("spark");
    // Leaves the frame number out of the journal entries. It is set on the template, and the
    // pooled copies take it over.
    templ->AddComponent<HookRecorder>()->recordFrames = false;
    world.Pool().Preload(*templ, 2);
    EXPECT_TRUE(Journal().empty());

    engine::Object* first = world.Pool().Take(*templ);
    engine::Object* second = world.Pool().Take(*templ, false);
    // The pool holds two copies and hands them out in turn, so the third request returns to the
    // first even though it is still in use. Callers must expect an instance to be taken back this
    // way.
    engine::Object* third = world.Pool().Take(*templ);  // the first again, still active
    EXPECT_NE(first, second);
    EXPECT_EQ(first, third);
    EXPECT_FALSE(second->ActiveSelf());
    // Only the first copy ran hooks: the second was never activated, and the first was already
    // active when taken again.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));  // re-activating ran nothing
    // A template that was never preloaded yields null; the pool doesn't create copies on demand
    // for it.
    EXPECT_EQ(world.Pool().Take(*world.CreateTemplate("unknown")), nullptr);
}

TEST(Pool, DestroyedInstancesAreMadeAgain) {
    engine::World world;
    engine::Object* templ = world.CreateTemplate("arrow");
    world.Pool().Preload(*templ, 1);
    engine::Object* arrow = world.Pool().Take(*templ);
    world.Destroy(arrow);
    world.Step(kFrame);
    // The only copy is gone, so the pool has to make a new one for that place rather than return
    // null or a dead object.
    engine::Object* again = world.Pool().Take(*templ);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->ActiveInHierarchy());
}

TEST(Transforms, ParentingKeepsOrDropsWorldPlacement) {
    engine::World world;
    engine::Object* parent = world.CreateObject("parent");
    parent->GetTransform().SetPosition({5, 0, 0});
    parent->GetTransform().SetLocalScale({-1, 1, 1});
    engine::Object* child = world.CreateObject("child");
    child->GetTransform().SetPosition({6, 1, 0});
    child->GetTransform().SetParent(&parent->GetTransform(), true);
    EXPECT_EQ(child->GetTransform().Position(), (engine::Vec3{6, 1, 0}));
    // Keeping the world position means undoing the parent's placement: (6 - 5) / -1 = -1.
    EXPECT_EQ(child->GetTransform().LocalPosition(), (engine::Vec3{-1, 1, 0}));
    engine::Object* other = world.CreateObject("other");
    other->GetTransform().SetPosition({6, 1, 0});
    other->GetTransform().SetParent(&parent->GetTransform(), false);
    // Here the local position (6, 1, 0) is kept instead, so the object moves in the world: 5 + 6 *
    // -1 = -1.
    EXPECT_EQ(other->GetTransform().Position(), (engine::Vec3{-1, 1, 0}));
    other->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(parent->GetTransform().GetChild(0), &other->GetTransform());
}

TEST(Transforms, HalfTurnAboutYMirrorsChildren) {
    engine::World world;
    engine::Object* enemy = world.CreateObject("enemy");
    engine::Object* firePoint = world.CreateObject("firePoint", &enemy->GetTransform());
    firePoint->GetTransform().SetLocalPosition({1, 0.5f, 0});
    // A half turn about y negates x and z, which flips a character in the plane without a negative
    // scale.
    enemy->GetTransform().SetEulerAngles({0, 180, 0});
    engine::Vec3 p = firePoint->GetTransform().Position();
    EXPECT_NEAR(p.x, -1, 1e-5f);
    EXPECT_NEAR(p.y, 0.5f, 1e-5f);
    // A quaternion stores the sine of half the angle, and sin(90°) is 1.
    EXPECT_NEAR(enemy->GetTransform().Rotation().y, 1, 1e-6f);
    EXPECT_NEAR(enemy->GetTransform().Right().x, -1, 1e-6f);
}

TEST(Transforms, SetRightTurnsAboutZOnly) {
    engine::World world;
    engine::Transform& t = world.CreateObject()->GetTransform();
    // A half turn about y would also point right to the left; the checks below tell the two apart
    // by the angles and by which way up points.
    t.SetRight({-1, 0, 0});
    EXPECT_NEAR(t.EulerAngles().z, 180, 1e-3f);
    EXPECT_NEAR(t.EulerAngles().y, 0, 1e-3f);
    EXPECT_NEAR(t.Up().y, -1, 1e-5f);  // upside down, not mirrored
}

TEST(Transforms, ParentingUnderOwnChildIsRefused) {
    testing_support::LogCapture log;
    engine::World world;
    engine::Object* a = world.CreateObject("a");
    engine::Object* b = world.CreateObject("b", &a->GetTransform());
    a->GetTransform().SetParent(&b->GetTransform());
    // The refused call leaves the parent as it was. A loop of parents would make a walk up to the
    // root endless.
    EXPECT_EQ(a->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "under itself"));
}

}  // namespace
