/*
 * Checks the effect and shot templates that placed components refer to and appends a finding for
 * each breach of the pool or clean-up rules. A fixed table says which class fields matter and how
 * their templates are used. That table is first compared with the class registry, then the
 * preloaded templates are read from the pool scene, and then the placed components are walked
 * against both. References to pooled templates are judged during the walk, while effect templates
 * are gathered by path and examined afterwards, so one shared by many objects is not reported for
 * each of them.
 */
#include "level/PoolCheck.h"

#include <map>
#include <set>
#include <string>

#include "engine/Object.h"
#include "level/ContentSources.h"

namespace {

// The kind selects the checks: a PooledEffect must be preloaded and end itself, a PooledShot must
// only be preloaded, and a CreatedEffect must only end itself.
enum class Kind {
    PooledEffect,   // taken from the pool, shown, and left to switch itself off
    PooledShot,     // taken from the pool and sent on its way: it switches off where it lands
    CreatedEffect,  // created afresh each time, so it must remove itself
};

// Class and field are plain text matched at run time, so the compiler does not notice when a
// member is renamed; CheckTable does.
struct TemplateField {
    const char* className;
    const char* field;
    Kind kind;
};

// The fields whose template the game's code takes from the pool or creates as an effect.
constexpr TemplateField kTemplateFields[] = {
    {"Player", "JumpEffect", Kind::PooledEffect},
    {"Player", "landingFX", Kind::PooledEffect},
    {"Player", "HurtEffect", Kind::PooledEffect},
    {"MeleeAttack", "hitEffect", Kind::PooledEffect},
    {"SimpleProjectile", "DestroyEffect", Kind::PooledEffect},
    {"ArrowProjectile", "DestroyEffect", Kind::PooledEffect},
    {"Grenade", "DestroyFX", Kind::PooledEffect},
    {"Miner", "ExplosionFX", Kind::PooledEffect},
    {"Enemy", "hitFX", Kind::PooledEffect},
    {"Enemy", "bloodPuddleFX", Kind::PooledEffect},
    {"Enemy", "dieFrozenFX", Kind::PooledEffect},
    {"Enemy", "explosionFX", Kind::PooledEffect},
    {"EnemyAI", "HurtEffect", Kind::PooledEffect},
    {"EnemyAI", "DestroyEffect", Kind::PooledEffect},
    {"EnemyGrounded", "HurtEffect", Kind::PooledEffect},
    {"EnemyGrounded", "DestroyEffect", Kind::PooledEffect},
    {"SimpleFlyingEnemy", "DestroyEffect", Kind::PooledEffect},
    {"EnemyHitAndHide", "DestroyEffect", Kind::PooledEffect},
    {"EnemyThrowAttack", "fireFX", Kind::PooledEffect},
    {"ItemType", "effect", Kind::PooledEffect},
    {"ScrollItem", "effect", Kind::PooledEffect},
    {"DestroyPlatform", "smokeFX", Kind::PooledEffect},
    {"SmartFallingStone", "hitGroundFX", Kind::PooledEffect},
    {"RangeAttack", "Projectile", Kind::PooledShot},
    {"RangeAttack", "ProjectilePower", Kind::PooledShot},
    {"EnemyRangeAttack", "bullet", Kind::PooledShot},
    {"TornadoBullet", "projectile", Kind::PooledShot},
    {"SpreadBullet", "projectile", Kind::PooledShot},
    {"BOSS_1", "spreadBullet", Kind::PooledShot},
    {"FloatingTextManager", "FloatingText", Kind::PooledEffect},
    {"GameManager", "FloatingText", Kind::CreatedEffect},
    {"Player", "respawnFX", Kind::CreatedEffect},
    {"Enemy", "dieFX", Kind::CreatedEffect},
    {"BOSS_1", "deadFX", Kind::CreatedEffect},
    {"BOSS_1", "dieExplosionFX", Kind::CreatedEffect},
    {"BOSS_1", "FlyingAttackBeginFX", Kind::CreatedEffect},
    {"BOSS_2", "deadFX", Kind::CreatedEffect},
    {"BOSS_3", "deadFX", Kind::CreatedEffect},
    {"ChasingStone", "ExplosionFx", Kind::CreatedEffect},
    {"DialogUITrigger", "showBossEffect", Kind::CreatedEffect},
    {"GiveDamageToPlayer", "DestroyFx", Kind::CreatedEffect},
    {"SmartDamageObject", "HurtEffect", Kind::CreatedEffect},
    {"SmartDamageObject", "DestroyEffect", Kind::CreatedEffect},
    {"PathedProjectile", "DestroyEffect", Kind::CreatedEffect},
    {"PathedProjectileSpawner", "SpawnEffect", Kind::CreatedEffect},
    {"FallingProjectileBulletBullet", "ExplosionFX", Kind::CreatedEffect},
    {"StandFallingSpikedObject", "destroyFX", Kind::CreatedEffect},
    {"SmartProjectileAttack", "startFX", Kind::CreatedEffect},
    {"Block", "DestroyEffect", Kind::CreatedEffect},
    {"BrokenTreasure", "destroyFX", Kind::CreatedEffect},
    {"DestroyPlatform", "destroyFX", Kind::CreatedEffect},
    {"KeyItem", "effect", Kind::CreatedEffect},
    {"MagnetItem", "Effect", Kind::CreatedEffect},
    {"SpeedItem", "Effect", Kind::CreatedEffect},
    {"MonsterUpDown", "destroyFX", Kind::CreatedEffect},
    {"MonsterSnail", "HurtEffect", Kind::CreatedEffect},
    {"MonsterFish", "deadFx", Kind::CreatedEffect},
    {"MonsterIV", "deadFx", Kind::CreatedEffect},
    {"FishAI", "DestroyEffect", Kind::CreatedEffect},
};

// If no scene of this name is found, the pool list comes out empty and pooled templates are
// reported as not preloaded.
constexpr const char* kPoolScene = "Playing";

// Gives the form used in findings, such as "Player.JumpEffect".
std::string Name(const TemplateField& f) { return std::string(f.className) + "." + f.field; }

// The templates the pool list of "Playing" preloads.
std::set<std::string> PoolList(const ContentSources& content) {
    std::set<std::string> pooled;
    if (const ContentSource* scene = content.Scene(kPoolScene))
        for (const engine::Object* root : scene->roots)
            ForEachComponent(*root, [&](const engine::Component& c) {
                // The lists may sit on any object the walk reaches from the scene's roots, and
                // several lists are merged into one set.
                if (!IsClass(c, "ObjectPoolList")) return;
                ForEachReference(c, [&](const engine::FieldInfo&, const engine::Object& target) {
                    // An empty path means the target is no template, so it cannot count as
                    // preloaded.
                    if (std::string path = content.TemplateOf(target); !path.empty()) pooled.insert(std::move(path));
                });
            });
    return pooled;
}

// A component on the template's root that removes the effect when it has played, or (pooled)
// at least switches it off: the pool makes a removed copy again.
bool EndsItself(const engine::Object& root, bool pooled) {
    // Looks at the root's own components, not at those of its children. One that qualifies is
    // enough, and one that fails its test does not end the search.
    for (const auto& c : root.Components()) {
        if (IsClass(*c, "AutoDestroy")) {
            // With onlyDisactive set the object is switched off but not removed. That suits a
            // pooled copy, while a created one would stay behind, so it passes only when pooled. A
            // null pointer means the field could not be read, and the component then does not
            // count.
            const bool* onlyDisactive = FieldOf<bool>(*c, "onlyDisactive");
            if (onlyDisactive && (pooled || !*onlyDisactive)) return true;
        } else if (pooled && IsClass(*c, "AnimDisableAuto")) {
            // Counts for pooled effects only, as it switches the object off without removing it.
            return true;
        } else if (IsClass(*c, "EffectChooseHelper")) {
            const float* after = FieldOf<float>(*c, "autoDestroy");
            // The delay must be above zero for both kinds: 1.5 passes, 0 does not.
            if (after && *after > 0) return true;
        } else if (IsClass(*c, "FloatingTextMotion")) {
            const bool* destroys = FieldOf<bool>(*c, "destroyWhenDone");
            if (destroys && (pooled || *destroys)) return true;
        }
    }
    return false;
}

// The checker's own table stays true to the classes it names.
void CheckTable(std::vector<ContentFinding>& out) {
    for (const TemplateField& f : kTemplateFields) {
        const engine::ClassInfo* cls = engine::Registry::Find(f.className);
        // Without this a misspelt row would match nothing in the walk below, and its field would
        // go unchecked without a word.
        if (!cls || !cls->FindField(f.field))
            out.push_back({"level/PoolCheck.cpp", Name(f), "the checker names a class or field the game lacks"});
    }
}

}  // namespace

void CheckPooledTemplates(const ContentSources& content, std::vector<ContentFinding>& out) {
    CheckTable(out);
    const std::set<std::string> pooled = PoolList(content);
    // A template used both ways lands in both maps and must satisfy both rules: an AutoDestroy
    // with onlyDisactive set passes as pooled and fails as created. emplace keeps the first field
    // found for a path, and that is the one the finding names.
    std::map<std::string, std::string> effects[2];  // template -> a field that takes it, pooled / created
    content.ForEachPlaced([&](const std::string& file, const engine::Component& c) {
        for (const TemplateField& f : kTemplateFields) {
            // The loop goes on after a match because a class can have several rows; Player has
            // four, three pooled and one created.
            if (!IsClass(c, f.className)) continue;
            ForEachReference(c, [&](const engine::FieldInfo& field, const engine::Object& target) {
                if (field.name != f.field) return;
                const std::string path = content.TemplateOf(target);
                // A created effect may be copied from an object that is no template. Its empty
                // path is accepted here, and the object is not examined further.
                if (f.kind == Kind::CreatedEffect) {
                    if (!path.empty()) effects[1].emplace(path, Name(f));
                    return;
                }
                // The branches exclude each other, so a reference gets at most one finding. An
                // effect missing from the pool list is not recorded for the later check, and a
                // shot that passes both tests needs nothing more.
                if (path.empty())
                    out.push_back({file, c.GetObject().Name(),
                                   Name(f) + " is taken from the pool: it must name a template, not an object here"});
                else if (!pooled.contains(path))
                    out.push_back({file, c.GetObject().Name(),
                                   Name(f) + " takes \"" + path + "\" from the pool, which the \"" + kPoolScene +
                                       "\" pool list does not preload"});
                else if (f.kind == Kind::PooledEffect)
                    effects[0].emplace(path, Name(f));
            });
        }
    });
    // The index is also the rule: 0 walks the pooled map and makes EndsItself accept switching
    // off, 1 walks the created map and demands removal.
    for (int created = 0; created < 2; ++created)
        for (const auto& [path, field] : effects[created]) {
            const engine::Object* root = content.Template(path);
            // A path whose template cannot be found is passed over, as there is no root to
            // examine.
            if (!root || EndsItself(*root, created == 0)) continue;
            out.push_back({path, root->Name(),
                           created == 0 ? "a pooled effect (" + field +
                                              ") must switch itself off or go: AnimDisableAuto or AutoDestroy"
                                        : "a created effect (" + field +
                                              ") must remove itself: AutoDestroy without onlyDisactive, "
                                              "EffectChooseHelper with autoDestroy, FloatingTextMotion with "
                                              "destroyWhenDone"});
        }
}
