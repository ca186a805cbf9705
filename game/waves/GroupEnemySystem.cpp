/*
 * Runs an encounter in stages, each opened by a flag. Awake freezes the members, and the hero's
 * trigger contact starts Announce, which waits while Update drives the camera pan through
 * isCameraLooking. Announce then wakes the members and sets isWorked, which lets Update begin
 * polling listEnemyNeedKill. Once nobody in that list is present, Update either asks ShowNextGroup
 * for another group or ends the encounter, and isFinishUse stops all further updates. Routines
 * span frames, so objects are looked up again through their Refs after a wait.
 */
#include "waves/GroupEnemySystem.h"

#include <cmath>

#include "contracts/IListener.h"
#include "contracts/IPlayer.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Reflection.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "gameflow/GameManager.h"
#include "waves/GroupEnemySystemUI.h"

namespace {
constexpr float kArrived = 0.1f;
constexpr const char* kWrongOrder = "WRONG SET ORDER, MUST LOWER THAN OR EQUAL ENEMY GROUP NUMBER";

// Depth is ignored and each axis is judged alone: an offset of (0.09, 0.09) has arrived, (0.11, 0)
// has not.
bool Near(engine::Vec3 a, engine::Vec3 b) { return std::fabs(a.x - b.x) < kArrived && std::fabs(a.y - b.y) < kArrived; }

engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) {
    t = engine::Mathf::Clamp01(t);
    return a + (b - a) * t;
}

// An object already marked for destruction counts as gone, so a kill registers without waiting for
// its removal.
bool Present(const engine::Ref<engine::Object>& member) {
    const engine::Object* o = member.Get();
    return o && !o->IsPendingDestroy() && o->ActiveInHierarchy();
}

IPlayer* Hero() {
    GameManager* game = GameManager::Instance.Get();
    return game ? game->Player() : nullptr;
}

void ShowWarningBanner(bool show) {
    if (GroupEnemySystemUI* ui = GroupEnemySystemUI::Instance.Get()) ui->ShowWarning(show);
}

void MuteMusic(bool mute) {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PauseMusic(mute);
}
}  // namespace

void GroupEnemySystem::Awake() {
    // May find nothing yet; Announce searches again if this reference is empty.
    mainCamera = GetWorld().FindObjectOfType<ICameraFollow>();
    engine::AudioSource* source = GetObject().AddComponent<engine::AudioSource>();
    source->clip = soundWarning;
    source->loop = true;
    source->volume = 1;
    soundWarningScr = source;
    InitCo();
}

void GroupEnemySystem::InitCo() {
    listEnemyNeedKill.clear();
    listMono.clear();
    for (const GroupMiniEnemy& group : EnemyGroup) {
        for (const engine::Ref<engine::Object>& member : group.miniGroup) {
            engine::Object* o = member.Get();
            if (!o) continue;
            // Disabling the components keeps a visible member inert. listMono remembers them so
            // that ShowAllEnemy can enable them later.
            for (engine::Component* c : o->Behaviours()) {
                listMono.emplace_back(c);
                c->SetEnabled(false);
            }
            if (showEnemyType == SHOWENEMYTYPE::OneByOne) {
                o->SetActive(false);
            } else {
                o->SetActive(true);
                // In ShowAll the kill list is complete from the start; in OneByOne it stays empty
                // until ShowNextGroup fills it.
                listEnemyNeedKill.push_back(member);
            }
        }
    }
    // Makes the first group in the order visible while its components stay disabled. In ShowAll
    // everything is active already, so this changes nothing.
    if (!showOrderGroup.empty())
        if (const GroupMiniEnemy* first = Group(showOrderGroup.front())) ActivateGroup(*first);
}

const GroupEnemySystem::GroupMiniEnemy* GroupEnemySystem::Group(int number) const {
    // Numbers start at 1: with three groups, 3 maps to index 2, while 0 and 4 give null.
    if (number < 1 || number > static_cast<int>(EnemyGroup.size())) return nullptr;
    return &EnemyGroup[static_cast<size_t>(number - 1)];
}

void GroupEnemySystem::ActivateGroup(const GroupMiniEnemy& group) const {
    for (const engine::Ref<engine::Object>& member : group.miniGroup)
        if (engine::Object* o = member.Get()) o->SetActive(true);
}

void GroupEnemySystem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isWorked || announced_) return;
    if (!other.GetObject().GetComponent<IPlayer>()) return;
    // Set before the routine starts, because isWorked stays false during the whole pan and a
    // second contact would otherwise announce again.
    announced_ = true;
    StartRoutine(Announce());
}

engine::Routine GroupEnemySystem::Announce() {
    IPlayer* hero = Hero();
    if (hero) hero->PausePlayer(true);
    SoundManager::PlaySfx(soundShowUp);
    if (!mainCamera) mainCamera = GetWorld().FindObjectOfType<ICameraFollow>();
    // The hero's own move calls the follow step directly, so disabling the component alone
    // would not stop it: following is switched off for the pan as well.
    bool wasFollowing = false;
    // Without a camera isCameraLooking stays false, so the wait below has nothing to hold it and
    // the encounter goes straight on.
    if (ICameraFollow* cam = mainCamera.Get()) {
        wasFollowing = cam->IsFollowing();
        cam->SetEnabled(false);
        cam->SetFollowing(false);
        mainCameraStartPoint = cam->GetTransform().Position();
        moveCameraPercent = 0;
        moveCameraToTarget = true;
        isCameraLooking = true;
        if (!targetCameraLook)
            engine::Log::Warning("GroupEnemySystem: targetCameraLook is not set; the camera stays", &GetObject());
    }
    ShowWarningBanner(true);
    MuteMusic(true);
    if (engine::AudioSource* warning = soundWarningScr.Get()) warning->Play();

    co_await engine::While([this] { return isCameraLooking; });

    // Camera, sound source and hero are fetched anew, since any of them may have gone during the
    // pan. The follow state returns to what it was before, not simply to on.
    if (ICameraFollow* cam = mainCamera.Get()) {
        cam->SetEnabled(true);
        cam->SetFollowing(wasFollowing);
    }
    ShowWarningBanner(false);
    MuteMusic(false);
    if (engine::AudioSource* warning = soundWarningScr.Get()) warning->Stop();
    if (IPlayer* heroNow = Hero()) heroNow->PausePlayer(false);

    if (showEnemyType == SHOWENEMYTYPE::OneByOne)
        StartRoutine(ShowNextGroup());
    else
        ShowAllEnemy();
    // From here on Update may read an empty kill list as a cleared group, so this must not be set
    // before the announcement ends.
    isWorked = true;
}

void GroupEnemySystem::Update() {
    if (isFinishUse) return;
    if (isCameraLooking) MoveCamera();
    if (!isWorked) return;
    if (EnemiesLeft() > 0) return;
    // Runs each frame while the list has nobody present, including the frames in which a group is
    // still waking; the guard in ShowNextGroup absorbs the repeated calls.
    if (showEnemyType == SHOWENEMYTYPE::OneByOne)
        StartRoutine(ShowNextGroup());
    else
        KillTheLastEnemyEvent();
}

void GroupEnemySystem::MoveCamera() {
    ICameraFollow* cam = mainCamera.Get();
    if (!cam) {
        // Ends the pan if the camera disappears; otherwise Announce would wait on and the hero
        // would stay paused.
        isCameraLooking = false;
        return;
    }
    engine::Transform& view = cam->GetTransform();
    // The view keeps its own depth: a level's markers lie on the map's plane.
    engine::Vec3 target = mainCameraStartPoint;
    // The marker is read every frame, so a moving one is followed. Without it the target equals
    // the start, and each leg ends on its first frame.
    if (const engine::Transform* look = targetCameraLook.Get())
        target = {look->Position().x, look->Position().y, mainCameraStartPoint.z};
    // At speed 5 and 1/60 s a frame this adds about 0.083, so a long leg takes about 12 frames.
    // Lerp clamps any overshoot past 1. The speed must be above zero for a distant target to be
    // reached.
    moveCameraPercent += moveCameraSpeed * engine::Time::DeltaTime();
    const engine::Vec3 from = moveCameraToTarget ? mainCameraStartPoint : target;
    const engine::Vec3 to = moveCameraToTarget ? target : mainCameraStartPoint;
    view.SetPosition(Lerp(from, to, moveCameraPercent));
    if (!Near(view.Position(), to)) return;
    // Each leg lands exactly on its end point, so the view comes back where it was.
    view.SetPosition(to);
    if (moveCameraToTarget) {
        moveCameraToTarget = false;
        moveCameraPercent = 0;
    } else {
        isCameraLooking = false;
    }
}

int GroupEnemySystem::EnemiesLeft() const {
    int left = 0;
    for (const engine::Ref<engine::Object>& member : listEnemyNeedKill)
        if (Present(member)) ++left;
    return left;
}

engine::Routine GroupEnemySystem::ShowNextGroup() {
    if (isShowingNextGroup) co_return;
    // Released only after a group is fully awake. The early exits below leave it set on purpose of
    // the sequence ending there: later calls return at the guard, so the error is logged once.
    isShowingNextGroup = true;
    // currentGroup counts groups already shown, so with two groups a value of 2 means both are
    // beaten.
    if (currentGroup >= static_cast<int>(EnemyGroup.size())) {
        KillTheLastEnemyEvent();
        co_return;
    }
    // An order shorter than the groups, or an entry of 0 or less, stops the sequence the same
    // way as an entry past the last group.
    const GroupMiniEnemy* group = currentGroup < static_cast<int>(showOrderGroup.size())
                                      ? Group(showOrderGroup[static_cast<size_t>(currentGroup)])
                                      : nullptr;
    if (!group) {
        engine::Log::Error(kWrongOrder, &GetObject());
        co_return;
    }
    // A copy, because the loop below is suspended across frames and must not depend on EnemyGroup
    // staying unchanged.
    const std::vector<engine::Ref<engine::Object>> members = group->miniGroup;
    ActivateGroup(*group);
    for (const engine::Ref<engine::Object>& member : members) {
        engine::Object* o = member.Get();
        if (!o) continue;
        std::vector<engine::Ref<engine::Component>> parts;
        for (engine::Component* c : o->Behaviours()) parts.emplace_back(c);
        for (const engine::Ref<engine::Component>& part : parts) {
            engine::Component* c = part.Get();
            if (!c) continue;
            listMono.push_back(part);
            c->SetEnabled(true);
            // The component spends a frame enabled before it gets its messages, and may be
            // destroyed in that time, hence the second lookup.
            co_await engine::NextFrame();
            if (engine::Component* started = part.Get()) SendStart(*started);
        }
    }
    // The list is replaced only once the whole group is awake, and members destroyed meanwhile are
    // left out. With the order {2, 1}, the first pass lists EnemyGroup[1] and the next
    // EnemyGroup[0].
    listEnemyNeedKill.clear();
    for (const engine::Ref<engine::Object>& member : members)
        if (member) listEnemyNeedKill.push_back(member);
    ++currentGroup;
    isShowingNextGroup = false;
}

void GroupEnemySystem::ShowAllEnemy() {
    // Iterates over a copy, so code run by enabling or messaging a component cannot disturb the
    // loop by changing listMono.
    const std::vector<engine::Ref<engine::Component>> parts = listMono;
    for (const engine::Ref<engine::Component>& part : parts) {
        engine::Component* c = part.Get();
        if (!c) continue;
        c->SetEnabled(true);
        if (engine::Component* still = part.Get()) SendStart(*still);
    }
}

void GroupEnemySystem::SendStart(engine::Component& component) const {
    if (!sendMessage) return;
    // The message handler may destroy its own component, so the reference is checked before the
    // IListener call. Components without that interface get the named message only.
    engine::Ref<engine::Component> part = &component;
    component.SendToSelf(trySendAMessage);
    if (engine::Component* c = part.Get())
        if (auto* listener = dynamic_cast<IListener*>(c)) listener->IPlay();
}

void GroupEnemySystem::KillTheLastEnemyEvent() {
    SoundManager::PlaySfx(soundClean);
    if (getKeyType == GETKEYTYPE::KEY) {
        if (GameManager* game = GameManager::Instance.Get()) game->isHasKey(true);
        SoundManager::PlaySfx(soundGetKey);
    }
    if (GroupEnemySystemUI* ui = GroupEnemySystemUI::Instance.Get()) ui->ShowClean();
    // Stops Update at its first line, so sound, key and banner are not repeated every frame.
    isFinishUse = true;
}

ENGINE_ENUM(GroupEnemySystem::SHOWENEMYTYPE, ShowAll, OneByOne);
ENGINE_ENUM(GroupEnemySystem::GETKEYTYPE, KEY, NOKEY);

ENGINE_RECORD(GroupEnemySystem::GroupMiniEnemy) { FIELD(miniGroup); }

ENGINE_CLASS(GroupEnemySystem, engine::Behaviour) {
    FIELD(showEnemyType);
    FIELD(EnemyGroup);
    FIELD(showOrderGroup);
    FIELD(sendMessage);
    FIELD(trySendAMessage);
    FIELD(soundShowUp);
    FIELD(soundWarning);
    FIELD(soundClean);
    FIELD(soundGetKey);
    FIELD(targetCameraLook);
    FIELD(moveCameraSpeed);
    FIELD(getKeyType);
    VALUE(isWorked);
    VALUE(currentGroup);
    VALUE(isCameraLooking);
    VALUE(moveCameraPercent);
    VALUE(moveCameraToTarget);
    VALUE(isFinishUse);
    VALUE(isShowingNextGroup);
    // Counted afresh at each read; no stored member stands behind it.
    VALUE(enemiesLeft, [](const GroupEnemySystem& g) { return g.EnemiesLeft(); });
}
