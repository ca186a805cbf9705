// Fuzzes sprite sheet descriptions: any bytes read as "<image>.sprite.json".
#include "FuzzSupport.h"
#include "render/SpriteSheet.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const auto sheet = engine::detail::ReadSpriteSheet(fuzz::Text(data, size), "fuzz.sprite.json");
    // Whatever the file says, a sprite's size in world units must stay a finite number.
    if (!(sheet.pixelsPerUnit > 0) || !std::isfinite(sheet.pixelsPerUnit)) std::abort();
    for (const auto& frame : sheet.frames)
        if (frame.rect.x < 0 || frame.rect.y < 0 || frame.rect.w < 0 || frame.rect.h < 0) std::abort();
    return 0;
}
