// The sign polls for the hero every tenth of a second (after a first second), fades its hint in
// and out, and from the first visit on keeps its pick-up available.
#include "triggers/InformationSign.h"

#include "contracts/IControllerInput.h"
#include "contracts/IItemType.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Fade.h"
#include "gameflow/GameManager.h"

namespace {
constexpr float kFirstCheck = 1;
constexpr float kCheckPeriod = 0.1f;
constexpr float kFadeTime = 0.2f;
constexpr float kBoxWidth = 1;
const engine::Vec2 kItemPush{0, 5};

void Show(const engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void InformationSign::Start() {
    device_ = engine::Input::LastDevice();
    ShowDeviceHint();
    TurnButtons(false);
    if (engine::SpriteRenderer* picture = spriteRenderer.Get()) {
        oriColor = picture->color;
        colorTransparent = oriColor;
        colorTransparent.a = 0;
        picture->color = colorTransparent;
    } else {
        engine::Log::Error(GetObject().Name() + ": InformationSign needs its spriteRenderer (the hint picture)",
                           &GetObject());
    }
    InvokeRepeating("CheckPlayerInRange", kFirstCheck, kCheckPeriod);
}

void InformationSign::Update() {
    // The hint follows the device the player picks up, even while the sign shows it.
    const engine::InputDevice now = engine::Input::LastDevice();
    if (now == device_) return;
    device_ = now;
    ShowDeviceHint();
}

void InformationSign::ShowDeviceHint() {
    // Without a pad variant the keyboard one stands in for it.
    const bool pad = device_ == engine::InputDevice::Pad;
    const bool padHint = pad && padTut;
    Show(mobileTut, device_ == engine::InputDevice::Touch);
    Show(windowsTut, device_ == engine::InputDevice::Keyboard || (pad && !padHint));
    Show(padTut, padHint);
}

void InformationSign::TurnButtons(bool on) {
    if (activeButton == SetButton::None) return;
    IControllerInput* input = GetWorld().FindObjectOfType<IControllerInput>();
    if (!input) return;
    switch (activeButton) {
        case SetButton::Jump: input->TurnJump(on); break;
        case SetButton::Weapon:
            input->TurnRange(on);
            input->TurnMelee(on);
            break;
        case SetButton::Dash: input->TurnDash(on); break;
        case SetButton::None: break;
    }
}

bool InformationSign::HeroInRange() {
    const GameManager* game = GameManager::Instance.Get();
    if (!game) return false;
    const engine::Vec3 at = GetTransform().Position();
    engine::Physics2D& physics = GetWorld().GetSystem<engine::Physics2D>();
    if (detectZone == DetectZone::Circle) return physics.OverlapCircle({at.x, at.y}, radius, game->playerLayer).collider;
    return physics.OverlapBox({at.x, at.y}, {kBoxWidth, detectHigh}, 0, game->playerLayer).collider;
}

void InformationSign::CheckPlayerInRange() {
    if (!GetObject().ActiveInHierarchy()) return;
    engine::SpriteRenderer* picture = spriteRenderer.Get();
    if (HeroInRange()) {
        if (!playerInArea) {
            SoundManager::PlaySfx(sound);
            StopAllRoutines();
            if (picture) StartRoutine(engine::FadeTo(*picture, oriColor, kFadeTime));
            Show(inforContainer, true);
            TurnButtons(true);
            if (spawnItem && !isSpawning && item) {
                isSpawning = true;
                InvokeRepeating("SpawnDartHelperInvoke", 0, spawnDelay);
            }
        }
        playerInArea = true;
    } else if (playerInArea) {
        StopAllRoutines();
        if (picture) StartRoutine(engine::FadeTo(*picture, colorTransparent, kFadeTime));
        Show(inforContainer, false);
        playerInArea = false;
    }
}

void InformationSign::SpawnDartHelperInvoke() {
    if (const engine::Object* current = currentItemAvailable.Get(); current && current->ActiveSelf()) return;
    const engine::Object* templ = item.Get();
    if (!templ) return;
    const engine::Vec3 at = GetTransform().Position() + engine::Vec3(localOffset);
    engine::Object* created = GetWorld().Instantiate(*templ, at, engine::Quat::Identity());
    currentItemAvailable = created;
    if (auto* pickUp = created->GetComponent<IItemType>())
        pickUp->Init(true, kItemPush);
    else
        engine::Log::Warning(GetObject().Name() + ": the sign's item " + templ->Name() + " is not a pick-up",
                             &GetObject());
}

ENGINE_ENUM(InformationSign::SetButton, None, Jump, Weapon, Dash);
ENGINE_ENUM(InformationSign::DetectZone, Circle, Box);

ENGINE_CLASS(InformationSign, engine::Behaviour) {
    FIELD(activeButton);
    FIELD(detectZone);
    FIELD(radius);
    FIELD(detectHigh);
    FIELD(sound);
    FIELD(spriteRenderer);
    FIELD(inforContainer);
    FIELD(mobileTut);
    FIELD(windowsTut);
    FIELD(padTut);
    FIELD(spawnItem);
    FIELD(item);
    FIELD(spawnDelay);
    FIELD(localOffset);
    METHOD(CheckPlayerInRange);
    METHOD(SpawnDartHelperInvoke);
    VALUE(playerInArea);
    VALUE(isSpawning);
    VALUE(currentItemAvailable);
}
