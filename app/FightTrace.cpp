// The fights of a run by trace name, counted over the searchable (active) objects.
#include "FightTrace.h"

#include <map>
#include <string>

#include "bosses/BossManager.h"
#include "engine/World.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyGrounded.h"
#include "harness/TraceSources.h"
#include "level/GameFinishFlag.h"
#include "waves/GroupEnemySystem.h"

namespace {

using harness::TraceValue;

// Walks the world's objects of type T afresh on each call and counts those the predicate accepts,
// so no tally is kept between frames.
template <class T>
long long Count(const engine::World& world, bool (*counts)(const T&)) {
    long long n = 0;
    for (const T* c : world.FindObjectsOfType<T>())
        if (counts(*c)) ++n;
    return n;
}

template <class T>
bool Any(const T&) { return true; }

// Either sign is enough: of three enemies with health 0, 5 and 5, the last one dead, two count as
// beaten.
template <class T>
bool Beaten(const T& enemy) { return enemy.currentHealth <= 0 || enemy.isDead(); }

bool NotWon(const GroupEnemySystem& arena) { return !arena.isFinishUse; }

using Reader = TraceValue (*)(const engine::World&);

// Maps each trace name to a plain function taking the world; the lambdas capture nothing, so they
// convert to Reader. The transparent std::less<> lets find() take a string_view without building a
// string.
const std::map<std::string, Reader, std::less<>>& Readers() {
    static const std::map<std::string, Reader, std::less<>> readers = {
        {"enemies", [](const engine::World& w) {
             // Two searches are added together, one per enemy class.
             return TraceValue(Count<Enemy>(w, Any<Enemy>) + Count<EnemyGrounded>(w, Any<EnemyGrounded>));
         }},
        {"beaten", [](const engine::World& w) {
             return TraceValue(Count<Enemy>(w, Beaten<Enemy>) + Count<EnemyGrounded>(w, Beaten<EnemyGrounded>));
         }},
        {"arenasLeft", [](const engine::World& w) { return TraceValue(Count<GroupEnemySystem>(w, NotWon)); }},
        {"bosses", [](const engine::World& w) { return TraceValue(Count<BossManager>(w, Any<BossManager>)); }},
        {"flags", [](const engine::World& w) { return TraceValue(Count<GameFinishFlag>(w, Any<GameFinishFlag>)); }},
    };
    return readers;
}

}  // namespace

void AddFightTrace(engine::World& world) {
    harness::AddTraceSource("Fights", [&world](std::string_view name) -> std::optional<harness::TraceReader> {
        // An unknown name is turned down here, at lookup, before any counting.
        auto it = Readers().find(name);
        if (it == Readers().end()) return std::nullopt;
        // Copies the function pointer but holds the world by reference, so each call counts the
        // state of that moment.
        return harness::TraceReader([&world, read = it->second] { return read(world); });
    });
}
