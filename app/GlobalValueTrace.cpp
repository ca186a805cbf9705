// The progress store's values by accessor name, for "--trace GlobalValue.Name".
#include "GlobalValueTrace.h"

#include <map>
#include <string>

#include "harness/TraceSources.h"
#include "gameflow/GlobalValue.h"

namespace {

using harness::TraceValue;

// Name table shared by all lookups, built on the first call and constant afterwards. Keys match
// exactly, including case: "levelPlaying" is found, "LevelPlaying" is not.
const std::map<std::string, TraceValue (*)(), std::less<>>& Readers() {
    // Each entry is a function, not a stored value, so a trace sees the current value whenever it
    // reads. Fields and accessor calls are wrapped alike in TraceValue.
    static const std::map<std::string, TraceValue (*)(), std::less<>> readers = {
        {"isFirstOpenMainMenu", [] { return TraceValue(GlobalValue::isFirstOpenMainMenu); }},
        {"levelPlaying", [] { return TraceValue(GlobalValue::levelPlaying); }},
        {"normalBulletLimited", [] { return TraceValue(GlobalValue::normalBulletLimited); }},
        {"isSound", [] { return TraceValue(GlobalValue::isSound); }},
        {"isMusic", [] { return TraceValue(GlobalValue::isMusic); }},
        {"SavedCoins", [] { return TraceValue(GlobalValue::SavedCoins()); }},
        {"SaveLives", [] { return TraceValue(GlobalValue::SaveLives()); }},
        {"Bullets", [] { return TraceValue(GlobalValue::Bullets()); }},
        {"powerBullet", [] { return TraceValue(GlobalValue::powerBullet()); }},
        {"storeGod", [] { return TraceValue(GlobalValue::storeGod()); }},
        {"LevelHighest", [] { return TraceValue(GlobalValue::LevelHighest()); }},
        {"Attempt", [] { return TraceValue(GlobalValue::Attempt()); }},
        {"Scroll", [] { return TraceValue(GlobalValue::Scroll()); }},
        {"isSetDefaultValue", [] { return TraceValue(GlobalValue::isSetDefaultValue()); }},
        {"isOpenRateButton", [] { return TraceValue(GlobalValue::isOpenRateButton()); }},
        {"getDartLimited", [] { return TraceValue(GlobalValue::getDartLimited()); }},
    };
    return readers;
}

}  // namespace

// Registering and looking up a name call none of the readers, which is why main can do this before
// the preference store is opened.
void AddGlobalValueTrace() {
    harness::AddTraceSource("GlobalValue", [](std::string_view name) -> std::optional<harness::TraceReader> {
        auto it = Readers().find(name);
        if (it == Readers().end()) return std::nullopt;
        // The function pointer is the whole reader: it captures nothing, so no object has to
        // outlive it.
        return harness::TraceReader(it->second);
    });
}
