// Entering, talking and closing run in game time; only the hero opens a spot.
#include "dialog/DialogUITrigger.h"

#include <algorithm>

#include "contracts/ICameraFollow.h"
#include "contracts/ICombatHero.h"
#include "contracts/IControllerInput.h"
#include "contracts/IPlayer.h"
#include "dialog/DialogHandler.h"
#include "dialog/DialogManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "gameflow/GameManager.h"
#include "localisation/Localisation.h"

namespace {

constexpr float kDetectVolume = 0.8f;
constexpr float kPanSeconds = 1;
constexpr float kBossRevealSeconds = 2;
constexpr float kBossWakeSeconds = 1;

IPlayer* Hero() {
    GameManager* game = GameManager::Instance.Get();
    return game ? game->Player() : nullptr;
}

void ShowControls(engine::World& world, bool shown) {
    IMenuManager* menu = world.FindObjectOfType<IMenuManager>();
    if (!menu) return;
    menu->TurnController(shown);
    if (engine::Object* hud = menu->HudPanel()) hud->SetActive(shown);
}

}  // namespace

void DialogUITrigger::Start() {
    if (hideBossOnStart)
        if (engine::Object* boss = bossObject.Get()) boss->SetActive(false);
    // Each key is overwritten by its text, so a second pass would look up the text as if it were a
    // key; EnterCo relies on finding the lines ready to show.
    for (std::vector<Dialogs>* lines : {&dialogs, &talkAgainDialogs})
        for (Dialogs& line : *lines) line.messages = Localisation::GetString(line.messages, &GetObject());
}

void DialogUITrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    // busy_ blocks entries from the first touch until the closing steps end. isTalk, set only
    // after the camera pan, then keeps the spot shut unless canTalkAgain is on.
    if (busy_ || (isTalk && !canTalkAgain)) return;
    IPlayer* hero = Hero();
    // The null test on the hero comes first: without it, an object with no IPlayer would match a
    // missing hero and open the spot.
    if (!hero || other.GetObject().GetComponent<IPlayer>() != hero) return;
    busy_ = true;
    StartRoutine(EnterCo());
}

// EnterCo calls this with true and FinishDialogueCo with false, so a path that freezes play must
// reach the closing steps or the hero stays paused.
void DialogUITrigger::FreezePlay(bool freeze) {
    IPlayer* hero = Hero();
    if (freeze && hero) {
        hero->GetObject().SendMessage("StopDogge");
        // Sideways force is zeroed while the current vertical velocity is passed on, so a hero
        // caught in mid-air keeps that part of the motion.
        if (auto* combat = dynamic_cast<ICombatHero*>(hero)) combat->SetForce({0, combat->VerticalVelocity()}, true);
    }
    // A paused hero takes no damage and cannot be killed while the panel is up.
    if (hero) hero->PausePlayer(freeze);
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PauseMusic(freeze);
    if (!freeze)
        if (IControllerInput* input = GetWorld().FindObjectOfType<IControllerInput>()) input->StopMove();
    ShowControls(GetWorld(), !freeze);
}

engine::Routine DialogUITrigger::EnterCo() {
    SoundManager::PlaySfx(soundDetectPlayer, kDetectVolume);
    const float x = GetTransform().Position().x;
    ICameraFollow* camera = GetWorld().FindObjectOfType<ICameraFollow>();
    if (camera) {
        // Saved before the spot sets its own limits, because FinishDialogueCo puts these values
        // back.
        cameraLeft_ = camera->LeftLimit();
        cameraRight_ = camera->RightLimit();
    }
    // With the default offsets and a spot at x = 20, the limits become 20 - (-3) = 23 on the left
    // and 20 + 7 = 27 on the right.
    if (camera && setCameraLimitMin) camera->SetLeftLimit(x - limitLeftPos);
    if (camera && setCameraLimitMax) camera->SetRightLimit(x + limitRightPos);
    FreezePlay(true);
    if (camera && setCameraLimitMin) co_await PanCamera(x - limitLeftPos);
    // This has to come before isFirstTalk is cleared below; the wait at its end lets the boss be
    // seen before the panel opens.
    if (hideBossOnStart && isFirstTalk)
        if (engine::Object* boss = bossObject.Get()) {
            boss->SetActive(true);
            if (const engine::Object* effect = showBossEffect.Get())
                GetWorld().Instantiate(*effect, boss->GetTransform().Position(), engine::Quat{});
            SoundManager::PlaySfx(bossVisibleSound);
            co_await engine::Wait(kBossRevealSeconds);
        }
    isTalk = true;
    isTalking = true;
    // Copied before the flag is cleared, because both the choice of lines and the intro bubble
    // depend on it.
    const bool firstTalk = isFirstTalk;
    const std::vector<Dialogs>& lines = firstTalk ? dialogs : talkAgainDialogs;
    isFirstTalk = false;
    DialogManager* manager = DialogManager::Instance.Get();
    // Play is already frozen here, so the closing steps are started at once to release it; the
    // key, boss and music steps run too if they are set.
    if (!manager) {
        engine::Log::Error("No dialog panel in the scene for the conversation spot", &GetObject());
        FinishDialog();
        co_return;
    }
    // The routine ends soon after this call, but the hero stays frozen and busy_ stays set until
    // FinishDialog or CloseTalk is called on this spot.
    manager->StartDialog(lines, &GetObject(), disableWhenDone, isFinishLevel, hideSmallFaceIcon, this);
    if (firstTalk && manager->isWorking) ShowIntroBubble(*manager);
}

void DialogUITrigger::ShowIntroBubble(const DialogManager& manager) {
    const engine::Object* bubble = introBubble.Get();
    if (!bubble) return;
    // The template is checked before it is copied, so a wrong one puts nothing in the panel.
    if (!bubble->GetComponent<DialogHandler>()) {
        engine::Log::Error("The conversation spot's intro bubble has no DialogHandler", &GetObject());
        return;
    }
    engine::Object* shown = GetWorld().Instantiate(*bubble, manager.Container.Get());
    DialogHandler* handler = shown->GetComponent<DialogHandler>();
    // Only the copy's key is replaced; the template keeps its own.
    handler->messages = Localisation::GetString(handler->messages, &GetObject());
}

engine::Routine DialogUITrigger::PanCamera(float leftLimit) {
    ICameraFollow* camera = GetWorld().FindObjectOfType<ICameraFollow>();
    if (!camera) co_return;
    // The handle is read again after each frame, since the camera may be gone by the time the
    // routine resumes.
    engine::Ref<ICameraFollow> held = camera;
    camera->SetFollowing(false);
    const engine::Vec3 from = camera->GetTransform().Position();
    // Half the view is added so that the left edge, not the centre, lands on the limit: a limit of
    // 23 and a half width of 8 give x = 31.
    const engine::Vec3 to{leftLimit + camera->ViewHalfWidth(), from.y, from.z};
    for (float progress = 0; progress < kPanSeconds;) {
        co_await engine::NextFrame();
        progress += engine::Time::DeltaTime();
        ICameraFollow* c = held.Get();
        if (!c) co_return;
        // The cap makes the last frame land on the target: 0.99 s plus a 0.02 s frame counts as 1,
        // not 1.01.
        c->GetTransform().SetPosition(from + (to - from) * std::min(progress / kPanSeconds, 1.f));
    }
    if (ICameraFollow* c = held.Get()) c->SetFollowing(true);
}

void DialogUITrigger::CloseTalk(bool hideWhenDone) { StartRoutine(FinishDialogueCo(hideWhenDone)); }

engine::Routine DialogUITrigger::FinishDialogueCo(bool hideWhenDone) {
    if (givePlayerAKey && !isGaveAKey) {
        isGaveAKey = true;
        const engine::Object* key = keyItem.Get();
        IPlayer* hero = Hero();
        if (!key) engine::Log::Error("The conversation spot hands a key but has no key template", &GetObject());
        else if (hero) GetWorld().Instantiate(*key, hero->GetTransform().Position(), engine::Quat{});
    }
    if (activeBoss) {
        // The hero is still frozen during this wait, and the boss gets its message before
        // FreezePlay(false) gives the controls back.
        co_await engine::Wait(kBossWakeSeconds);
        if (engine::Object* boss = bossObject.Get()) boss->SendMessage("Play");
        else engine::Log::Error("The conversation spot starts a boss but has none", &GetObject());
    }
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PauseMusic(false);
    if (changeMusic) SoundManager::PlayMusic(music, musicVolume);
    // A guide's framing would otherwise wall the hero in for the rest of the level.
    if (!activeBoss)
        if (ICameraFollow* camera = GetWorld().FindObjectOfType<ICameraFollow>()) {
            // Each limit is put back only if this spot replaced it, so one it left alone keeps its
            // present value.
            if (setCameraLimitMin) camera->SetLeftLimit(cameraLeft_);
            if (setCameraLimitMax) camera->SetRightLimit(cameraRight_);
        }
    FreezePlay(false);
    isTakingFinish = true;
    isTalking = false;
    busy_ = false;
    // Hiding comes last, with play released and busy_ cleared, so a spot that is switched on again
    // can take a new entry.
    if (hideWhenDone) GetObject().SetActive(false);
}

ENGINE_CLASS(DialogUITrigger, engine::Behaviour) {
    FIELD(isFinishLevel);
    FIELD(disableWhenDone);
    FIELD(canTalkAgain);
    FIELD(hideSmallFaceIcon);
    FIELD(givePlayerAKey);
    FIELD(soundDetectPlayer);
    FIELD(dialogs);
    FIELD(talkAgainDialogs);
    FIELD(hideBossOnStart);
    FIELD(showBossEffect);
    FIELD(bossVisibleSound);
    FIELD(activeBoss);
    FIELD(bossObject);
    FIELD(changeMusic);
    FIELD(music);
    FIELD(musicVolume);
    FIELD(limitLeftPos);
    FIELD(limitRightPos);
    FIELD(setCameraLimitMin);
    FIELD(setCameraLimitMax);
    FIELD(keyItem);
    FIELD(introBubble);
    METHOD(FinishDialog);
    VALUE(isTalk);
    VALUE(isTalking);
    VALUE(isTakingFinish);
    VALUE(isGaveAKey);
    VALUE(isFirstTalk);
}
