// Immediate-mode overlay drawing: labels cached for a frame, tinted textures, over the frame's picture.
#include "engine/ui/Gui.h"

#include <map>
#include <tuple>

#include "TextRaster.h"
#include "UiPen.h"
#include "render/TexturePage.h"
#include "engine/Device.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Sprite.h"

namespace engine::Gui {
namespace {

// Labels drawn in this frame or the last one; older ones are dropped.
struct LabelCache {
    using Key = std::tuple<std::string, int, int, int>;  // text, size, wrap width, alignment
    struct Entry {
        detail::RasterisedText text;
        // Zero marks an entry just created by the map, whose text is still to be rasterised.
        std::uint64_t frame = 0;
    };
    std::map<Key, Entry> entries;
    std::uint64_t purged = 0;

    const detail::RasterisedText& Get(const detail::TextRequest& request) {
        const std::uint64_t now = Time::FrameCount();
        // Old entries are dropped once a frame, at the first label drawn. At frame 10 an entry
        // last used in frame 8 goes and one from frame 9 stays, so a label drawn every frame is
        // not rasterised again.
        if (purged != now) {
            std::erase_if(entries, [now](const auto& e) { return e.second.frame + 1 < now; });
            purged = now;
        }
        // The colour is not part of the key because it is applied when the quad is drawn, so one
        // raster serves the same text in several colours. Anything else in the request that comes
        // to vary between calls must join the key.
        Entry& entry = entries[{request.text, request.pixelSize, request.boxWidth, static_cast<int>(request.alignment)}];
        if (entry.frame == 0) entry.text = detail::RasteriseText(request, nullptr);
        entry.frame = now;
        // Map entries do not move when others are inserted, so the reference holds until a purge
        // erases the entry.
        return entry.text;
    }
};

// Draws over the frame being recorded; nothing without one.
template <class F>
void WithList(F&& draw) {
    // The world, its render module and the frame's list may each be missing; the draw is then
    // skipped without an error.
    World* world = World::CurrentOrNull();
    RenderModule* module = world ? world->FindSystem<RenderModule>() : nullptr;
    if (detail::DrawList* list = module ? module->FrameList() : nullptr) draw(*list);
}

}  // namespace

Rect ScreenRect() {
    return {0, 0, static_cast<float>(Device::ScreenWidth()), static_cast<float>(Device::ScreenHeight())};
}

void Label(const Rect& screen, std::string_view text, int fontSize, Color color, TextAnchor alignment) {
    if (text.empty()) return;
    WithList([&](detail::DrawList& list) {
        // One cache serves all labels, since the static belongs to this single lambda.
        static LabelCache cache;
        // The size is at least 1, and the wrap width loses its fraction, so widths 200.2 and 200.7
        // share one cache entry.
        detail::TextRequest request{std::string(text), {}, std::max(fontSize, 1), 0,
                                    static_cast<int>(screen.width), 0, true, alignment};
        const detail::RasterisedText& label = cache.Get(request);
        if (!label.page) return;
        // The block is placed by the size of its raster, not stretched to the rectangle.
        const Vec2 at = detail::AlignBlock(screen, label.size, alignment);
        detail::PageQuad(list, *label.page, label.size, {at.x, at.y, label.size.x, label.size.y}, detail::ToBytes(color));
    });
}

void DrawTexture(const Rect& screen, const Sprite& sprite, Color tint) {
    WithList([&](detail::DrawList& list) { detail::SpriteQuad(list, sprite, screen, 0, 0, 1, 1, detail::ToBytes(tint)); });
}

}  // namespace engine::Gui
