// Shelf packing of loaded images into atlas pages.
#include "Atlas.h"

#include <algorithm>

namespace engine::detail {

// Fills pages with shelves, each as tall as its tallest image, stacked downwards. Add offers the
// padded size to each page in order and opens a new one when none has room; the rectangle handed
// back leaves the padding out.
bool Atlas::Place(Page& page, int w, int h, PixelRect& out) {
    if (page.cursorX + w > kPageSize) {  // next shelf
        page.shelfY += page.shelfHeight;
        page.shelfHeight = 0;
        page.cursorX = 0;
    }
    if (page.shelfY + h > kPageSize || w > kPageSize) return false;
    out = {page.cursorX + kPadding, page.shelfY + kPadding, w - 2 * kPadding, h - 2 * kPadding};
    page.cursorX += w;
    page.shelfHeight = std::max(page.shelfHeight, h);
    return true;
}

std::pair<std::shared_ptr<TexturePage>, PixelRect> Atlas::Add(SDL_Surface* image) {
    // Above 1024 pixels on either side an image gets its own page, which never joins pages_.
    if (image->w > kPageSize / 2 || image->h > kPageSize / 2) {
        auto page = std::make_shared<TexturePage>(SDL_DuplicateSurface(image));
        return {page, PixelRect{0, 0, image->w, image->h}};
    }
    const int w = image->w + 2 * kPadding, h = image->h + 2 * kPadding;
    PixelRect rect;
    Page* target = nullptr;
    for (Page& page : pages_)
        if (Place(page, w, h, rect)) {
            target = &page;
            break;
        }
    if (!target) {
        pages_.push_back({std::make_shared<TexturePage>(kPageSize, kPageSize)});
        target = &pages_.back();
        // An empty page has room: the largest image reaching here is 1024 pixels, 1026 with
        // padding, against 2048.
        Place(*target, w, h, rect);
    }
    SDL_Rect dst{rect.x, rect.y, rect.w, rect.h};
    SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);  // copy alpha as is
    SDL_BlitSurface(image, nullptr, target->texture->Pixels(), &dst);
    target->texture->Changed();
    return {target->texture, rect};
}

}  // namespace engine::detail
