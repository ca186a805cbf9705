// Interface text rasterisation with SDL_ttf: fonts cached per size, lines measured and broken.
#include "TextRaster.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include <SDL_ttf.h>

#include "render/TexturePage.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine::detail {
namespace {

constexpr const char* kBundledFont = "Fonts/DejaVuSans";
// The same font from the system, for runs whose resources folder has no fonts (tests, tools).
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kPageStep = 32;  // text pages grow in steps of this many pixels

// Open fonts by file and size, kept for the run. The cache holds a start of the font library
// of its own, so the world-text cache shutting down first leaves these fonts closable at exit.
struct FontCache {
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::filesystem::path filesRoot;            // the resources folder `files` was found in
    std::map<std::string, std::string> files;  // resource path -> font file
    std::set<std::string> reported;
    bool libraryStarted = false;
    ~FontCache() {
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        if (libraryStarted) TTF_Quit();
    }
};

FontCache& Cache() {
    static FontCache cache;
    return cache;
}

std::string FindFontFile(const std::string& resource) {
    const std::string wanted = resource.empty() ? kBundledFont : resource;
    if (auto found = Resources::FindFile(wanted, {".ttf"})) return found->string();
    if (!resource.empty() && Cache().reported.insert(resource).second)
        Log::Error("Missing font '" + resource + "': using DejaVu Sans");
    if (auto bundled = Resources::FindFile(kBundledFont, {".ttf"})) return bundled->string();
    return kSystemFont;
}

// Looked up once per resource path: measuring calls this for every word.
const std::string& FontFile(const std::string& resource) {
    auto& files = Cache().files;
    if (Cache().filesRoot != Resources::Root()) {  // a new resources folder has fonts of its own
        files.clear();
        Cache().filesRoot = Resources::Root();
    }
    auto it = files.find(resource);
    if (it == files.end()) it = files.emplace(resource, FindFontFile(resource)).first;
    return it->second;
}

int LineWidth(TTF_Font* font, const std::string& line) {
    int w = 0, h = 0;
    if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Length in bytes of the UTF-8 character starting at `i`.
size_t CharLength(const std::string& s, size_t i) {
    size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

// Appends the lines of one paragraph (no '\n' inside) broken at `width` pixels.
void BreakParagraph(TTF_Font* font, const std::string& paragraph, int width, std::vector<std::string>& lines) {
    std::string current;
    size_t start = 0;
    while (start <= paragraph.size()) {
        size_t end = paragraph.find(' ', start);
        if (end == std::string::npos) end = paragraph.size();
        const std::string word = paragraph.substr(start, end - start);
        start = end + 1;
        std::string joined = current.empty() ? word : current + " " + word;
        if (LineWidth(font, joined) <= width) {
            current = std::move(joined);
            continue;
        }
        if (!current.empty()) lines.push_back(std::move(current));
        current.clear();
        // A word wider than the line is cut between characters.
        for (size_t i = 0; i < word.size();) {
            const size_t n = CharLength(word, i);
            const std::string longer = current + word.substr(i, n);
            if (!current.empty() && LineWidth(font, longer) > width) {
                lines.push_back(std::move(current));
                current = word.substr(i, n);
            } else {
                current = longer;
            }
            i += n;
        }
    }
    lines.push_back(std::move(current));
}

struct Block {
    std::vector<std::string> lines;
    int width = 0, height = 0;
};

Block Measure(TTF_Font* font, const TextRequest& request) {
    Block block;
    block.lines = BreakLines(font, request.text, request.wrap ? std::max(request.boxWidth, 1) : 0);
    for (const std::string& line : block.lines) block.width = std::max(block.width, LineWidth(font, line));
    block.height = static_cast<int>(block.lines.size()) * TTF_FontLineSkip(font);
    return block;
}

bool Fits(const Block& block, const TextRequest& request) {
    return block.width <= request.boxWidth && block.height <= request.boxHeight;
}

int HorizontalIndex(TextAnchor a) { return static_cast<int>(a) % 3; }
int VerticalIndex(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace

TTF_Font* UiFont(const std::string& resource, int pixelSize) {
    if (!Cache().libraryStarted) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("Text: the font system did not start: ") + TTF_GetError());
            return nullptr;
        }
        Cache().libraryStarted = true;
    }
    auto key = std::make_pair(FontFile(resource), std::max(pixelSize, 1));
    auto& fonts = Cache().fonts;
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(key.first.c_str(), key.second);
    if (!font && Cache().reported.insert(key.first).second)
        Log::Error("Broken font '" + key.first + "': " + TTF_GetError());
    return fonts[key] = font;
}

std::vector<std::string> BreakLines(TTF_Font* font, const std::string& text, int wrapWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        const std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (wrapWidth > 0) BreakParagraph(font, paragraph, wrapWidth, lines);
        else lines.push_back(paragraph);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

RasterisedText RasteriseText(const TextRequest& request, const Object* context, std::shared_ptr<TexturePage> reuse) {
    RasterisedText out;
    out.pixelSize = std::max(request.pixelSize, 1);
    TTF_Font* font = UiFont(request.font, out.pixelSize);
    if (!font) return out;
    Block block = Measure(font, request);
    if (request.minPixelSize > 0 && !Fits(block, request)) {
        // The largest size that fits; sizes only grow the block, so halve the range each time.
        int low = std::min(request.minPixelSize, out.pixelSize), high = out.pixelSize - 1;
        int best = low;
        while (low <= high) {
            const int mid = (low + high) / 2;
            TTF_Font* trial = UiFont(request.font, mid);
            if (trial && Fits(Measure(trial, request), request)) best = mid, low = mid + 1;
            else high = mid - 1;
        }
        out.pixelSize = best;
        font = UiFont(request.font, best);
        if (!font) return out;
        block = Measure(font, request);
    }
    if (block.width <= 0 || block.height <= 0) return out;

    std::shared_ptr<TexturePage> page = std::move(reuse);
    if (page && page->Width() >= block.width && page->Height() >= block.height) {
        SDL_FillRect(page->Pixels(), nullptr, 0);
    } else {
        // Some room to spare, so the next few changes of the text fit in the same page.
        auto roundUp = [](int n) { return (n + kPageStep - 1) / kPageStep * kPageStep; };
        page = std::make_shared<TexturePage>(roundUp(block.width), roundUp(block.height));
    }
    const int skip = TTF_FontLineSkip(font);
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const std::string& line = block.lines[i];
        if (line.empty()) continue;
        SDL_Surface* pixels = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
        if (!pixels) {
            Log::Error("Text '" + request.text + "' could not be drawn: " + TTF_GetError(), context);
            continue;
        }
        const int slack = block.width - pixels->w;
        SDL_Rect at{HorizontalIndex(request.alignment) * slack / 2, static_cast<int>(i) * skip, pixels->w, pixels->h};
        SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(pixels, nullptr, page->Pixels(), &at);
        SDL_FreeSurface(pixels);
    }
    page->Changed();
    out.page = std::move(page);
    out.size = {static_cast<float>(block.width), static_cast<float>(block.height)};
    return out;
}

Vec2 AlignBlock(const Rect& box, Vec2 size, TextAnchor alignment) {
    const float h = static_cast<float>(HorizontalIndex(alignment)) * 0.5f;
    const float v = static_cast<float>(VerticalIndex(alignment)) * 0.5f;
    return {std::round(box.x + (box.width - size.x) * h), std::round(box.y + (box.height - size.y) * v)};
}

}  // namespace engine::detail
