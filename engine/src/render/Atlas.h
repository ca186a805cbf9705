// Packs images into shared texture pages, shelf by shelf.
#pragma once

#include <memory>
#include <vector>

#include <SDL.h>

#include "TexturePage.h"
#include "engine/render/Sprite.h"

namespace engine::detail {

class Atlas {
public:
    static constexpr int kPageSize = 2048;
    static constexpr int kPadding = 1;  // transparent pixels between neighbours, against bleeding

    /// Copies the image into a page (a page of its own when large) and says where it went.
    std::pair<std::shared_ptr<TexturePage>, PixelRect> Add(SDL_Surface* image);
    void Clear() { pages_.clear(); }
    size_t PageCount() const { return pages_.size(); }

private:
    struct Page {
        std::shared_ptr<TexturePage> texture;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
    };
    bool Place(Page& page, int w, int h, PixelRect& out);

    std::vector<Page> pages_;
};

}  // namespace engine::detail
