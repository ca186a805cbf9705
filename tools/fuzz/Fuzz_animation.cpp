// Fuzzes animation files: any bytes read as a controller and as a clip.
#include "FuzzSupport.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/data/ObjectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const auto json = engine::ParseJson(fuzz::Text(data, size), "fuzz.json");
    if (!json) return 0;
    engine::AnimatorController::FromJson(*json, "fuzz.json");
    engine::AnimationClip::FromJson(*json, "fuzz.json", "Fuzz");
    return 0;
}
