/*
 * Walks each level map once, gathering its bosses and the objects that a wave or a dialog starts,
 * then compares the two. CheckBossesAndWaves picks the map sources and CheckLevel does the walk,
 * passing each wave to CheckWave for its show order. Components are read by class and field name
 * through the content helpers, so a renamed class or field has to be renamed in the strings here
 * too. Findings are appended to the caller's list, and nothing in the content is changed.
 */
#include "level/BossWaveCheck.h"

#include <set>
#include <string>

#include "engine/Object.h"
#include "level/ContentSources.h"

namespace {

using Findings = std::vector<ContentFinding>;

constexpr const char* kStartMessage = "Play";
constexpr long long kShowAll = 0;  // GroupEnemySystem's SHOWENEMYTYPE::ShowAll
constexpr const char* kBosses[] = {"BOSS_1", "BOSS_2", "BOSS_3"};

bool IsBoss(const engine::Component& c) {
    for (const char* boss : kBosses)
        if (IsClass(c, boss)) return true;
    return false;
}

// Filters the references of `c` down to those held by the named field. The set holds object
// addresses, so a target listed twice counts once, and CheckLevel can look a boss up by its own
// object.
std::set<const engine::Object*> Referenced(const engine::Component& c, const char* field) {
    std::set<const engine::Object*> targets;
    ForEachReference(c, [&](const engine::FieldInfo& f, const engine::Object& target) {
        if (f.name == field) targets.insert(&target);
    });
    return targets;
}

// Entries count from 1: with 3 groups, 1 to 3 pass while 0 and 4 are reported. A wave without an
// EnemyGroup list counts as having 0 groups, so each entry of its order is reported. The test for
// entries below 1 comes first, which keeps a negative number from turning into a huge unsigned one
// in the cast.
void CheckWave(const std::string& file, const engine::Component& wave, Findings& out) {
    const std::size_t groups = ListSizeOf(wave, "EnemyGroup").value_or(0);
    if (const auto* order = FieldOf<std::vector<int>>(wave, "showOrderGroup"))
        for (int entry : *order)
            if (entry < 1 || static_cast<std::size_t>(entry) > groups)
                out.push_back({file, wave.GetObject().Name(),
                               "showOrderGroup entry " + std::to_string(entry) + " names no group (it has " +
                                   std::to_string(groups) + ")"});
}

// A wave starts its members only when sending is switched on and the message is exactly "Play". A
// field that cannot be read counts as not sending.
bool SendsStart(const engine::Component& wave) {
    const bool* send = FieldOf<bool>(wave, "sendMessage");
    const std::string* message = FieldOf<std::string>(wave, "trySendAMessage");
    return send && *send && message && *message == kStartMessage;
}

void CheckLevel(const ContentSource& source, Findings& out) {
    std::set<const engine::Object*> started, shownAtOnce;
    std::vector<const engine::Component*> bosses;
    for (const engine::Object* root : source.roots)
        ForEachComponent(*root, [&](const engine::Component& c) {
            if (IsBoss(c)) bosses.push_back(&c);
            if (IsClass(c, "DialogUITrigger")) started.merge(Referenced(c, "bossObject"));
            if (!IsClass(c, "GroupEnemySystem")) return;
            CheckWave(source.file, c, out);
            // Members of a wave that sends no start are left out of `started`, though its show
            // order has been checked by now.
            if (!SendsStart(c)) return;
            std::set<const engine::Object*> members = Referenced(c, "EnemyGroup");
            if (WholeFieldOf(c, "showEnemyType") == kShowAll) shownAtOnce.insert(members.begin(), members.end());
            // merge moves the entries out of `members`, so the copy into shownAtOnce has to come
            // first.
            started.merge(members);
        });
    // This waits until the whole map has been walked, because a boss may be visited before the
    // wave or dialog that starts it. A boss gets at most one finding: the one about being shown at
    // once is reached only if something starts it.
    for (const engine::Component* boss : bosses) {
        const engine::Object& object = boss->GetObject();
        if (!started.contains(&object))
            out.push_back({source.file, object.Name(),
                           "the boss is never sent \"Play\": make it a member of a wave that sends it, or a dialog's "
                           "bossObject"});
        else if (shownAtOnce.contains(&object))
            out.push_back({source.file, object.Name(),
                           "a boss in a wave shown all at once may be sent \"Play\" before it has started: show its "
                           "wave OneByOne"});
    }
}

}  // namespace

void CheckBossesAndWaves(const ContentSources& content, std::vector<ContentFinding>& out) {
    // Scenes and templates are passed over, since the rule is about the bosses and waves of one
    // level together.
    for (const ContentSource& source : content.Sources())
        if (source.place.starts_with("map ")) CheckLevel(source, out);
}
