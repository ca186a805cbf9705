/*
 * Holds the rigid bodies kinematic from Awake, hides the monsters a moment later and releases both
 * when an IPlayer enters the trigger, with isWorked stopping a late hide as well as a second
 * release.
 */
#include "enemies/MonsterTriggerHelper.h"

#include "contracts/IPlayer.h"
#include "engine/physics/Collider2D.h"

namespace {
constexpr float kHideAfter = 0.1f;
}  // namespace

void MonsterTriggerHelper::Awake() {
    for (const engine::Ref<engine::Rigidbody2D>& body : rigidbodyObjs)
        if (engine::Rigidbody2D* b = body.Get()) b->bodyType = engine::RigidbodyType2D::Kinematic;
    Invoke("HideMonsters", kHideAfter);
}

// An ambush already sprung (the hero came in at once) stays shown.
void MonsterTriggerHelper::HideMonsters() {
    if (isWorked) return;
    for (const engine::Ref<engine::Object>& monster : Monsters)
        if (engine::Object* o = monster.Get()) o->SetActive(false);
}

void MonsterTriggerHelper::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isWorked || !other.GetObject().GetComponent<IPlayer>()) return;
    // Set before the routine starts, so another collider of the hero can't begin a second release.
    isWorked = true;
    StartRoutine(Release());
}

engine::Routine MonsterTriggerHelper::Release() {
    for (const engine::Ref<engine::Object>& monster : Monsters)
        if (engine::Object* o = monster.Get()) o->SetActive(true);
    // A copy, because the routine sleeps between bodies and the member list could change
    // meanwhile.
    const std::vector<engine::Ref<engine::Rigidbody2D>> bodies = rigidbodyObjs;
    for (const engine::Ref<engine::Rigidbody2D>& body : bodies) {
        engine::Rigidbody2D* b = body.Get();
        // A missing body costs no delay: three live ones at 0.1 go at about 0, 0.1 and 0.2
        // seconds.
        if (!b) continue;
        b->bodyType = engine::RigidbodyType2D::Dynamic;
        co_await engine::Wait(delayActiveRigidbody);
    }
}

ENGINE_CLASS(MonsterTriggerHelper, engine::Behaviour) {
    FIELD(Monsters);
    FIELD(rigidbodyObjs);
    FIELD(delayActiveRigidbody);
    VALUE(isWorked);
    METHOD(HideMonsters);
}
