// Crack, break, come back.
#include "level/DestroyPlatform.h"

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"

void DestroyPlatform::Awake() {
    spriteRen = GetComponent<engine::SpriteRenderer>();
    if (!spriteRen) spriteRen = GetObject().GetComponentInChildren<engine::SpriteRenderer>();
    // Remembered before any crack is shown, so `GoBack` has the whole picture to restore.
    if (spriteRen) oriSprite = spriteRen->sprite;
    col = GetComponent<engine::Collider2D>();
    if (!col) engine::Log::Warning(GetObject().Name() + ": DestroyPlatform has no collider to break", &GetObject());
    if (!destroyFX) engine::Log::Warning(GetObject().Name() + ": DestroyPlatform has no destroyFX", &GetObject());
}

void DestroyPlatform::StandOnEvent(engine::Object*) {
    if (isWorking) return;
    StartRoutine(Crumble());
}

// With the defaults, contact at 0 s cracks the platform, it breaks at 2 s and returns at 5 s.
// `isWorking` stays set for the whole span, and `GoBack` clears it.
engine::Routine DestroyPlatform::Crumble() {
    isWorking = true;
    SoundManager::PlaySfx(contactSound);
    if (spriteRen && crackedImage) spriteRen->sprite = crackedImage;
    const engine::Vec3 at = GetTransform().Position();
    if (smokeFX)
        if (engine::Object* smoke = GetWorld().Pool().Take(*smokeFX, true)) smoke->GetTransform().SetPosition(at);
    co_await engine::Wait(timeLive);
    // The position is read again after the wait, so the effect appears where the platform is now,
    // not where it was touched.
    if (destroyFX) GetWorld().Instantiate(*destroyFX, GetTransform().Position(), engine::Quat{});
    if (spriteRen) spriteRen->SetEnabled(false);
    // Only the picture and the collider are switched off; the object itself stays, so `GoBack` can
    // bring it back.
    if (col) col->SetEnabled(false);
    // Called by name, so the string must match the method registered below.
    Invoke("GoBack", goBackIn);
}

void DestroyPlatform::GoBack() {
    if (spriteRen) {
        spriteRen->sprite = oriSprite;
        spriteRen->SetEnabled(true);
    }
    if (col) col->SetEnabled(true);
    isWorking = false;
}

ENGINE_CLASS(DestroyPlatform, engine::Behaviour) {
    FIELD(crackedImage);
    FIELD(timeLive);
    FIELD(destroyFX);
    FIELD(smokeFX);
    FIELD(contactSound);
    FIELD(goBackIn);
    METHOD(GoBack);
    VALUE(isWorking);
    VALUE(solid, [](const DestroyPlatform& p) { return p.col && p.col->Enabled(); });
}
