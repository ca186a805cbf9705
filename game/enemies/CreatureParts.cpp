/*
 * Supplies steps of a creature's death as free functions that act on the owner passed in and keep
 * no state of their own. Each does nothing when what it needs is absent, be it the template, the
 * drop table, a collider or the game manager, so callers need no checks.
 */
#include "enemies/CreatureParts.h"

#include "contracts/IDropTable.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "gameflow/GameManager.h"

namespace creature {

void CreateEffect(engine::Object& owner, const engine::Ref<engine::Object>& templ, engine::Vec3 at, engine::Quat rotation) {
    if (const engine::Object* source = templ.Get()) owner.GetWorld().Instantiate(*source, at, rotation);
}

void Drop(engine::Object& owner) {
    if (IDropTable* drops = owner.GetComponent<IDropTable>()) drops->SpawnItem();
}

void DisableColliders(engine::Object& owner) {
    for (engine::BoxCollider2D* box : owner.GetComponents<engine::BoxCollider2D>()) box->SetEnabled(false);
    for (engine::CircleCollider2D* circle : owner.GetComponents<engine::CircleCollider2D>()) circle->SetEnabled(false);
}

void AddPoints(int points) {
    if (GameManager* game = GameManager::Instance.Get()) game->AddPoint(points);
}

}  // namespace creature
