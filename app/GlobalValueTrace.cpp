// The progress store's values by accessor name, for "--trace GlobalValue.Name".
#include "GlobalValueTrace.h"

#include <map>
#include <string>

#include "engine/Trace.h"
#include "gameflow/GlobalValue.h"

namespace {

using Json = nlohmann::json;

const std::map<std::string, Json (*)(), std::less<>>& Readers() {
    static const std::map<std::string, Json (*)(), std::less<>> readers = {
        {"isFirstOpenMainMenu", [] { return Json(GlobalValue::isFirstOpenMainMenu); }},
        {"levelPlaying", [] { return Json(GlobalValue::levelPlaying); }},
        {"normalBulletLimited", [] { return Json(GlobalValue::normalBulletLimited); }},
        {"isSound", [] { return Json(GlobalValue::isSound); }},
        {"isMusic", [] { return Json(GlobalValue::isMusic); }},
        {"SavedCoins", [] { return Json(GlobalValue::SavedCoins()); }},
        {"SaveLives", [] { return Json(GlobalValue::SaveLives()); }},
        {"Bullets", [] { return Json(GlobalValue::Bullets()); }},
        {"powerBullet", [] { return Json(GlobalValue::powerBullet()); }},
        {"storeGod", [] { return Json(GlobalValue::storeGod()); }},
        {"LevelHighest", [] { return Json(GlobalValue::LevelHighest()); }},
        {"Attempt", [] { return Json(GlobalValue::Attempt()); }},
        {"Scroll", [] { return Json(GlobalValue::Scroll()); }},
        {"isSetDefaultValue", [] { return Json(GlobalValue::isSetDefaultValue()); }},
        {"isOpenRateButton", [] { return Json(GlobalValue::isOpenRateButton()); }},
        {"getDartLimited", [] { return Json(GlobalValue::getDartLimited()); }},
    };
    return readers;
}

}  // namespace

void AddGlobalValueTrace() {
    engine::Trace::AddSource("GlobalValue", [](std::string_view name) -> std::optional<engine::TraceProbe> {
        auto it = Readers().find(name);
        if (it == Readers().end()) return std::nullopt;
        return engine::TraceProbe([read = it->second](engine::World&) { return read(); });
    });
}
