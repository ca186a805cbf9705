// The Tiled importer: layers to objects, tiles to tile layers and merged solid polygons,
// map objects to template instances with their custom properties as field overrides.
#include "engine/data/TiledMap.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <numbers>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/data/ObjectFile.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/data/TileGeometry.h"
#include "engine/data/TileLayer.h"
#include "data/DuplicateKeys.h"

namespace engine {
namespace {

// Turns a parsed Tiled map into a template tree. Import checks the map's header, reads the
// tilesets, then walks the layers recursively, since tile layers look up ids, shapes and solid
// flags in the tilesets. Properties that refer to other objects are queued while reading and set
// at the end, when their targets exist. Header errors give null; later problems are logged, and
// the part concerned is skipped or left empty. The importer's members build up over one map, so
// each import uses a new one. ResolveRelative turns the file references inside maps and tilesets
// into resource paths.
const Json kNull;

// What a map may ask for before it is refused: the tile count of a layer, the pixel size of a
// tile, how deeply groups nest, and how far from the map an object may lie (map units).
constexpr long long kMaxTiles = 16'000'000;
constexpr int kMaxMapSide = 100000;
constexpr int kMaxTileSide = 16384;
constexpr int kMaxGroupDepth = 64;
constexpr double kMaxDistance = 1e6;

// Gives the shared null for a missing key or a non-object, so lookups can be chained: At(At(tile,
// "objectgroup"), "objects") is null, and loops zero times, for a tile without shapes.
const Json& At(const Json& j, const char* key) {
    if (!j.is_object()) return kNull;
    auto it = j.find(key);
    return it == j.end() ? kNull : *it;
}
double Number(const Json& j, const char* key, double fallback = 0) {
    const Json& v = At(j, key);
    return v.is_number() ? v.get<double>() : fallback;
}
// The range check comes before the cast, because converting a double that does not fit an int is
// undefined. Fractions are cut off: 2.9 gives 2.
int Int(const Json& j, const char* key, int fallback = 0) {
    double d = Number(j, key, fallback);
    return std::isfinite(d) && std::fabs(d) < 1e9 ? static_cast<int>(d) : fallback;
}
// A whole number within [min, max] at `key`: the fallback when absent, none when present but
// not such a number.
std::optional<int> Whole(const Json& j, const char* key, int fallback, int min, int max) {
    const Json& v = At(j, key);
    // The fallback skips the range check. Callers use that: a fallback of 0 with a minimum of 1
    // makes "absent" a value they can still recognise.
    if (v.is_null()) return fallback;
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    // 3.0 passes as 3; 3.5 gives none.
    if (!std::isfinite(d) || d != std::floor(d) || d < min || d > max) return std::nullopt;
    return static_cast<int>(d);
}
std::string String(const Json& j, const char* key) {
    const Json& v = At(j, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}
// Tiled 1.9 renamed an object's "type" to "class".
std::string ClassOf(const Json& j) {
    std::string c = String(j, "class");
    return c.empty() ? String(j, "type") : c;
}

// Tiled colours are "#AARRGGBB" or "#RRGGBB".
std::optional<Color> TiledColor(const std::string& s) {
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    if (s[0] != '#') return std::nullopt;
    // Order is alpha, red, green, blue, with alpha preset for the short form. "#80FF0000" starts
    // at index 0 and reads alpha 128; "#FF0000" starts at index 1, so its first pair lands in red.
    unsigned v[4] = {255, 0, 0, 0};
    size_t first = s.size() == 9 ? 0 : 1;
    for (size_t i = first; i < 4; ++i) {
        size_t at = 1 + (i - first) * 2;
        auto r = std::from_chars(s.data() + at, s.data() + at + 2, v[i], 16);
        // from_chars stops at the first character that is not a hex digit, so a pair like "1G"
        // ends early and is refused.
        if (r.ptr != s.data() + at + 2) return std::nullopt;
    }
    return Color(v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f, v[0] / 255.0f);
}

// Decodes base64 layer data; false on a broken string.
bool DecodeBase64(const std::string& text, std::vector<std::uint32_t>& out) {
    std::vector<unsigned char> bytes;
    unsigned buffer = 0;
    int bits = 0;
    for (char ch : text) {
        int v;
        if (ch >= 'A' && ch <= 'Z') v = ch - 'A';
        else if (ch >= 'a' && ch <= 'z') v = ch - 'a' + 26;
        else if (ch >= '0' && ch <= '9') v = ch - '0' + 52;
        else if (ch == '+') v = 62;
        else if (ch == '/') v = 63;
        else if (ch == '=' || ch == ' ' || ch == '\n' || ch == '\r') continue;
        else return false;
        // Each character adds 6 bits, and a byte leaves as soon as 8 are waiting. "AQ" is 0 and
        // 16, so the first 8 bits are 00000001: byte 1, with 4 bits kept for the next one. Older
        // bits above those are cut off by the cast.
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<unsigned char>(buffer >> bits));
        }
    }
    // A tile id takes four bytes. Returning here leaves out as it was.
    if (bytes.size() % 4 != 0) return false;
    out.clear();
    // Lowest byte first: 1, 0, 0, 0 is id 1. The top byte is widened to unsigned before the shift,
    // so a set flip flag does not run into an int's sign bit.
    for (size_t i = 0; i < bytes.size(); i += 4)
        out.push_back(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | static_cast<std::uint32_t>(bytes[i + 3]) << 24);
    return true;
}

// ref is what every tile layer keeps a copy of; shapes and solid are needed only during the
// import, for collision. Both maps are sparse: a tile without usable shapes, or without a boolean
// "solid" property, has no entry.
struct Tileset {
    TilesetRef ref;
    std::string file;  // where its relative paths start
    std::map<int, std::vector<Polygon>> shapes;  // local tile id -> pieces in tile pixels (y down)
    std::map<int, bool> solid;                   // local tile id -> the tile's "solid" property
};

class TiledImporter {
public:
    TiledImporter(World& world, std::string_view file) : world_(world), file_(file) {
        reader_.layers = &world.Layers();
        // The callbacks capture this, so an importer must stay where it was constructed for as
        // long as reader_ is used.
        reader_.error = [this](const std::string& field, const std::string& message) { Error(field, message); };
        // The target may come later in the map, so the reference is only noted here. path_ is
        // copied because it will have moved on by the time ResolveReferences reports a problem.
        reader_.reference = [this](const Json& ref, const std::string& field, std::function<bool(Object*)> set) {
            pending_.push_back({ref, path_, field, std::move(set)});
        };
    }

    // The header checks come before CreateTemplate, so a refused map leaves no half-built tree in
    // the world.
    Object* Import(const Json& map, std::string name) {
        path_ = name;
        if (!map.is_object() || (map.contains("type") && String(map, "type") != "map")) return Fail("not a Tiled map");
        if (String(map, "orientation") != "orthogonal") return Fail("only orthogonal maps are supported");
        if (At(map, "infinite").is_boolean() && At(map, "infinite").get<bool>())
            return Fail("infinite maps are not supported; turn off \"Infinite\" in the map properties");
        // An absent size gives 0 and a bad one gives none; the test below refuses both.
        const auto width = Whole(map, "width", 0, 1, kMaxMapSide), height = Whole(map, "height", 0, 1, kMaxMapSide);
        // Multiplied as long long: two sides of 100000 make 10,000,000,000 tiles, too many for a
        // 32-bit int.
        if (!width || !height || !*width || !*height || static_cast<long long>(*width) * *height > kMaxTiles)
            return Fail("the map's width and height must be whole numbers of tiles from 1 to " + std::to_string(kMaxMapSide) +
                        ", at most " + std::to_string(kMaxTiles) + " tiles in all; got " + At(map, "width").dump() + " x " +
                        At(map, "height").dump());
        const auto tileW = Whole(map, "tilewidth", 0, 1, kMaxTileSide), tileH = Whole(map, "tileheight", 0, 1, kMaxTileSide);
        if (!tileW || !tileH || !*tileW || !*tileH)
            return Fail("the tile width and height must be whole numbers of pixels from 1 to " + std::to_string(kMaxTileSide) +
                        "; got " + At(map, "tilewidth").dump() + " x " + At(map, "tileheight").dump());
        width_ = *width;
        height_ = *height;
        tileW_ = *tileW;
        tileH_ = *tileH;
        const Json properties = Properties(map);
        // By default one tile width is one unit: with 16-pixel tiles, x = 32 is 2 units. A
        // "pixelsPerUnit" map property of 32 would make it 1 unit. Values that are not positive
        // numbers are ignored, as ToUnits divides by this.
        pixelsPerUnit_ = tileW_;
        if (const Json& ppu = At(properties, "pixelsPerUnit"); ppu.contains("value") && ppu["value"].is_number() && ppu["value"].get<double>() > 0)
            pixelsPerUnit_ = ppu["value"].get<double>();
        // ToUnits needs the map height, tile height and pixelsPerUnit_, so this has to come after
        // them.
        parallaxOrigin_ = ToUnits(Number(map, "parallaxoriginx"), Number(map, "parallaxoriginy"));
        if (const Json& tilesets = At(map, "tilesets"); tilesets.is_array())
            for (const Json& t : tilesets) ReadTileset(t);
        else if (!tilesets.is_null())
            Error("tilesets", "expected a list of tilesets, got " + std::string(tilesets.type_name()));
        root_ = world_.CreateTemplate(name);
        // Naming pixelsPerUnit as handled keeps it from being reported as an ignored property.
        ApplyProperties(*root_, properties, {"pixelsPerUnit"});
        ReadLayers(At(map, "layers"), *root_, 0, 0, 0);
        // These two need the finished tree: the first looks up objects by id, the second needs
        // every object property to have marked its target in referenced_.
        ResolveReferences();
        ReportUntypedObjects();
        return root_;
    }

private:
    // An object reference waiting for its target. ref holds the Tiled id under "tiledObject"; set
    // stores the target in the field and returns false when the target has no fitting component.
    // objectPath and field are for messages.
    struct Pending {
        Json ref;
        std::string objectPath, field;
        std::function<bool(Object*)> set;
    };

    // For problems that end the import: logs and returns the null that Import passes on.
    Object* Fail(const std::string& message) {
        Log::Error(file_ + ": " + message);
        return nullptr;
    }
    void Error(const std::string& field, const std::string& message) { Log::Error(Where(field) + message); }
    void Warning(const std::string& field, const std::string& message) { Log::Warning(Where(field) + message); }
    // Builds prefixes such as "maps/a.tmj: a/Objects/Door: type: "; an empty field leaves out its
    // part.
    std::string Where(const std::string& field) const { return file_ + ": " + path_ + (field.empty() ? "" : ": " + field) + ": "; }

    // Properties by name: Tiled 1.2+ writes a list of {name, type, value}, older maps an object.
    static Json Properties(const Json& owner) {
        // Both forms end up as name to {name, value}, with a type only in the list form. A name
        // listed twice keeps the last entry, and entries without a string name are dropped.
        Json out = Json::object();
        const Json& p = At(owner, "properties");
        if (p.is_array()) {
            for (const Json& e : p)
                if (e.is_object() && At(e, "name").is_string()) out[e["name"].get<std::string>()] = e;
        } else if (p.is_object()) {
            for (auto it = p.begin(); it != p.end(); ++it) out[it.key()] = {{"name", it.key()}, {"value", it.value()}};
        }
        return out;
    }

    // For the files a map refers to, external tilesets and object templates. The paths passed in
    // have already been through ResolveRelative.
    std::optional<Json> LoadJson(const std::string& resourceFile) {
        auto text = Resources::LoadText(resourceFile);
        if (!text) {
            Error("", "missing file '" + resourceFile + "'");
            return std::nullopt;
        }
        WarnDuplicateKeys(*text, resourceFile);
        return ParseJson(*text, resourceFile);
    }

    void ReadTileset(const Json& entry) {
        Tileset ts;
        // The upper limit keeps first ids out of the flip flag bits of a tile value.
        const auto firstGid = Whole(entry, "firstgid", 1, 1, static_cast<int>(TileLayer::kGidMask));
        if (!firstGid) {
            Error("tilesets", "firstgid must be a whole number from 1, got " + At(entry, "firstgid").dump() + "; the tileset is skipped");
            return;
        }
        ts.ref.firstGid = *firstGid;
        // Every return below leaves the entry in place, which is how Held knows a tileset is
        // missing; the pop_back at the end is reached only when the tileset has been read
        // completely.
        missingFirstGids_.push_back(ts.ref.firstGid);  // until it has loaded
        // firstgid and source come from the map's own entry, the rest from the external file if
        // there is one. external is declared out here because data may point into it until the end
        // of the method.
        const Json* data = &entry;
        std::optional<Json> external;
        ts.file = file_;
        if (std::string source = String(entry, "source"); !source.empty()) {
            if (source.ends_with(".tsx")) {
                Error("tilesets", "the tileset '" + source + "' is XML; save tilesets as JSON (.tsj)");
                return;
            }
            // Relative to the map; paths inside the tileset are then relative to the tileset's own
            // file, hence ts.file.
            auto path = ResolveRelative(file_, source);
            if (!path || !(external = LoadJson(*path))) return;
            data = &*external;
            ts.file = *path;
        }
        struct Count {
            const char* key;
            int* out;
            int fallback, min, max;
        };
        // A missing tile size falls back to the map's. A tile count of 0 means "unknown", which
        // Held reads as no upper limit.
        const Count counts[] = {{"tilewidth", &ts.ref.tileWidth, tileW_, 1, kMaxTileSide},
                                {"tileheight", &ts.ref.tileHeight, tileH_, 1, kMaxTileSide},
                                {"columns", &ts.ref.columns, 0, 0, kMaxMapSide},
                                {"tilecount", &ts.ref.tileCount, 0, 0, static_cast<int>(kMaxTiles)},
                                {"margin", &ts.ref.margin, 0, 0, kMaxTileSide},
                                {"spacing", &ts.ref.spacing, 0, 0, kMaxTileSide}};
        for (const Count& c : counts) {
            const auto value = Whole(*data, c.key, c.fallback, c.min, c.max);
            if (!value) {
                Error("tilesets", "tileset '" + (ts.file == file_ ? String(*data, "name") : ts.file) + "': " + c.key +
                                      " must be a whole number from " + std::to_string(c.min) + " to " + std::to_string(c.max) +
                                      ", got " + At(*data, c.key).dump() + "; the tileset is skipped");
                return;
            }
            *c.out = *value;
        }
        // A refused path leaves the image empty, but the tileset stays, so its tiles keep their
        // collision.
        if (std::string image = String(*data, "image"); !image.empty())
            ts.ref.image = ResolveRelative(ts.file, image).value_or("");
        // Tile ids here are local, counted from 0 within the tileset; -1 marks an entry without a
        // usable id.
        for (const Json& tile : At(*data, "tiles")) {
            int id = Int(tile, "id", -1);
            if (id < 0) continue;
            const Json properties = Properties(tile);
            if (const Json& solid = At(At(properties, "solid"), "value"); solid.is_boolean()) ts.solid[id] = solid.get<bool>();
            std::vector<Polygon> pieces;
            // One tile may have several outlines, and a concave one splits further. Points and
            // lines have an empty outline and add nothing.
            for (const Json& shape : At(At(tile, "objectgroup"), "objects"))
                for (Polygon& p : ConvexPieces(ShapeOutline(shape))) pieces.push_back(std::move(p));
            if (!pieces.empty()) ts.shapes[id] = std::move(pieces);
        }
        missingFirstGids_.pop_back();
        tilesets_.push_back(std::move(ts));
    }

    // The outline of a Tiled object in its own pixel coordinates (y down); empty for points and lines.
    static Polygon ShapeOutline(const Json& o) {
        const double x = Number(o, "x"), y = Number(o, "y"), w = Number(o, "width"), h = Number(o, "height");
        const double turn = Number(o, "rotation") * std::numbers::pi / 180;
        Polygon local;
        if (At(o, "polygon").is_array()) {
            // Polygon points are relative to the object's x and y, which are added below.
            for (const Json& p : At(o, "polygon")) local.push_back({static_cast<float>(Number(p, "x")), static_cast<float>(Number(p, "y"))});
        } else if (At(o, "ellipse").is_boolean() && At(o, "ellipse").get<bool>()) {
            // An ellipse becomes a polygon with the most vertices one piece may have, placed
            // around its centre at (w/2, h/2).
            for (int i = 0; i < kMaxPolygonVertices; ++i) {
                double a = 2 * std::numbers::pi * i / kMaxPolygonVertices;
                local.push_back({static_cast<float>(w / 2 + std::cos(a) * w / 2), static_cast<float>(h / 2 + std::sin(a) * h / 2)});
            }
        } else if (!At(o, "point").is_boolean() && !At(o, "polyline").is_array() && w > 0 && h > 0) {
            local = {{0, 0}, {static_cast<float>(w), 0}, {static_cast<float>(w), static_cast<float>(h)}, {0, static_cast<float>(h)}};
        }
        for (Vec2& v : local) {
            // Turns about the object's origin, not its centre. With y down a positive angle runs
            // clockwise on screen: at 90 degrees the point (10, 0) goes to (0, 10), below the
            // origin.
            const double rx = v.x * std::cos(turn) - v.y * std::sin(turn), ry = v.x * std::sin(turn) + v.y * std::cos(turn);
            v = {static_cast<float>(x + rx), static_cast<float>(y + ry)};
        }
        return local;
    }

    // The tileset a global id belongs to (the last one whose first id is not above it).
    const Tileset* TilesetOf(std::uint32_t gid) const {
        const Tileset* found = nullptr;
        // With first ids 1 and 101, id 50 belongs to the first tileset and id 150 to the second.
        // The list need not be sorted. Flip flags must be masked off first, or the id would look
        // far too large.
        for (const Tileset& ts : tilesets_)
            if (static_cast<std::uint32_t>(ts.ref.firstGid) <= gid && (!found || ts.ref.firstGid > found->ref.firstGid)) found = &ts;
        return found;
    }

    // Whether a tile id is one a tileset holds. Ids of a tileset that failed to load (already
    // reported) count as held: they keep their collision.
    bool Held(std::uint32_t gid) const {
        const Tileset* ts = TilesetOf(gid);
        // The missing tileset owns the id when it starts at or below it and after the best loaded
        // match.
        for (int first : missingFirstGids_)
            if (static_cast<std::uint32_t>(first) <= gid && (!ts || first > ts->ref.firstGid)) return true;
        // A tileset with first id 1 and 100 tiles holds ids 1 to 100; 101 is refused.
        return ts && (ts->ref.tileCount <= 0 || gid < static_cast<std::uint32_t>(ts->ref.firstGid) + static_cast<std::uint32_t>(ts->ref.tileCount));
    }

    // Map pixels (y down, from the top-left) to map-root units (y up, from the bottom-left).
    Vec2 ToUnits(double x, double y) const {
        // A map of 10 rows of 16 pixels at 16 pixels per unit puts y = 0 at 10 units and y = 160
        // at 0.
        return {static_cast<float>(x / pixelsPerUnit_), static_cast<float>((static_cast<double>(height_) * tileH_ - y) / pixelsPerUnit_)};
    }

    // Creates one object per layer, in file order, and recurses into groups. Layer offsets are
    // added up on the way down and applied to the contents of the innermost layers; the group
    // objects themselves are not moved, so no offset counts twice.
    void ReadLayers(const Json& layers, Object& parent, double offsetX, double offsetY, int depth) {
        if (layers.is_null()) return;
        if (!layers.is_array()) {
            Error("layers", "expected a list of layers, got " + std::string(layers.type_name()));
            return;
        }
        // Bounds the recursion, since the nesting depth is set by the map file.
        if (depth >= kMaxGroupDepth) {
            Error("layers", "groups nest deeper than " + std::to_string(kMaxGroupDepth) + " levels; the inner layers are skipped");
            return;
        }
        const std::string parentPath = path_;
        for (const Json& layer : layers) {
            const std::string type = String(layer, "type");
            std::string name = String(layer, "name");
            if (name.empty()) name = "Layer";
            path_ = parentPath + "/" + name;
            Object* o = world_.CreateObject(name, &parent.GetTransform());
            if (At(layer, "visible").is_boolean() && !At(layer, "visible").get<bool>()) o->SetActive(false);
            const double ox = offsetX + Number(layer, "offsetx"), oy = offsetY + Number(layer, "offsety");
            const Json properties = Properties(layer);
            if (type == "tilelayer") ReadTileLayer(layer, *o, properties, ox, oy);
            else if (type == "objectgroup") ReadObjects(layer, *o, ox, oy);
            else if (type == "imagelayer") ReadImageLayer(layer, *o, ox, oy);
            else if (type == "group") {
                // A group's parallax multiplies that of its layers.
                const Vec2 outer = parallax_;
                // Two nested groups of 0.5 give 0.25. The old value is put back below, so the
                // layers that follow the group are not affected. Image layers are the ones that
                // read it.
                parallax_ = {parallax_.x * ParallaxOf(layer, "parallaxx"), parallax_.y * ParallaxOf(layer, "parallaxy")};
                ReadLayers(At(layer, "layers"), *o, ox, oy, depth + 1);
                parallax_ = outer;
            }
            else Error("", "unknown layer type '" + type + "'");
            path_ = parentPath + "/" + name;
            // Comes after the layer's content, so a property like "TileLayer.color" finds the
            // component the reader made and overrides what the reader set. "collision" was used by
            // ReadTileLayer.
            ApplyProperties(*o, properties, {"collision"});
            // Counts every layer, not just tile layers, so a later tile layer gets a higher
            // sorting order than an earlier one.
            ++layerOrder_;
        }
        path_ = parentPath;
    }

    Color LayerColor(const Json& layer) {
        Color c = TiledColor(String(layer, "tintcolor")).value_or(Color::White());
        // Opacity scales the tint's own alpha: "#80FFFFFF" at opacity 0.5 ends at about 0.25.
        c.a *= static_cast<float>(Number(layer, "opacity", 1));
        return c;
    }

    void ReadTileLayer(const Json& layer, Object& o, const Json& properties, double ox, double oy) {
        // Added before the checks, so a refused layer still has its component, without tiles.
        auto* tiles = o.AddComponent<TileLayer>();
        const auto width = Whole(layer, "width", 0, 0, kMaxMapSide), height = Whole(layer, "height", 0, 0, kMaxMapSide);
        if (!width || !height || static_cast<long long>(*width) * *height > kMaxTiles) {
            Error("data", "the layer's width and height must be whole numbers from 0 to " + std::to_string(kMaxMapSide) +
                              ", at most " + std::to_string(kMaxTiles) + " tiles in all; got " + At(layer, "width").dump() + " x " +
                              At(layer, "height").dump() + "; the layer is left empty");
            return;
        }
        tiles->width = *width;
        tiles->height = *height;
        // The map's tile size, in units. Tilesets with larger tiles do not change the grid.
        tiles->tileSize = {static_cast<float>(tileW_ / pixelsPerUnit_), static_cast<float>(tileH_ / pixelsPerUnit_)};
        tiles->color = LayerColor(layer);
        tiles->sortingOrder = layerOrder_;
        for (const Tileset& ts : tilesets_) tiles->tilesets.push_back(ts.ref);
        const Json& data = At(layer, "data");
        if (String(layer, "encoding") == "base64") {
            if (!String(layer, "compression").empty()) {
                Error("data", "compressed tile data is not supported; save the layer format as CSV or uncompressed Base64");
                return;
            }
            // A broken string leaves tiles empty, so the size check below reports it too and fills
            // the layer with empty cells.
            if (!DecodeBase64(String(layer, "data"), tiles->tiles)) Error("data", "broken Base64 tile data");
        } else if (data.is_array()) {
            ReadTileIds(data, *tiles);
        } else {
            Error("data", "the tile layer has no tile data");
        }
        // From here on each cell has an entry, which lets ClearUnheldTiles turn an index back into
        // a row and column. Data of another length is replaced by empty cells as a whole, because
        // its rows could not be placed.
        if (tiles->width <= 0 || tiles->height <= 0 ||
            tiles->tiles.size() != static_cast<size_t>(tiles->width) * static_cast<size_t>(tiles->height)) {
            Error("data", "the tile data does not match the layer size");
            tiles->tiles.assign(static_cast<size_t>(tiles->width) * static_cast<size_t>(tiles->height), 0);
            return;
        }
        // Has to run before the collision is built: AddSolidGeometry makes a tile without a
        // tileset a full solid cell.
        ClearUnheldTiles(*tiles);
        // The layer object sits at the layer's bottom-left corner.
        const Vec2 corner = ToUnits(ox + Number(layer, "x") * tileW_, oy + (Number(layer, "y") + tiles->height) * tileH_);
        // Tiled measures y downwards, so the bottom edge is at y plus the layer's height. A 10-row
        // layer in a 10-row map, without offsets, lands at (0, 0).
        o.GetTransform().SetLocalPosition(corner);
        const Json& collision = At(At(properties, "collision"), "value");
        // Only an explicit false turns collision off; without the property a tile layer is solid.
        if (collision.is_boolean() && !collision.get<bool>()) return;
        AddSolidGeometry(o, *tiles);
    }

    // CSV tile data: whole numbers from 0 to 2^32 - 1 (a tile id with its flip flags); anything
    // else leaves the cell empty, reported once for the layer.
    void ReadTileIds(const Json& data, TileLayer& tiles) {
        // The list's length comes from the file, so the reservation is capped.
        tiles.tiles.reserve(std::min(data.size(), static_cast<size_t>(kMaxTiles)));
        size_t bad = 0;
        std::string first;
        for (const Json& gid : data) {
            // Unsigned and signed numbers are tested apart, because reading a negative number as
            // unsigned would wrap it to a large one. Fractional numbers such as 3.0 fail both
            // tests.
            const bool ok = gid.is_number_unsigned() ? gid.get<std::uint64_t>() <= 0xFFFFFFFFu
                                                     : gid.is_number_integer() && gid.get<std::int64_t>() >= 0 && gid.get<std::int64_t>() <= 0xFFFFFFFF;
            // A bad entry still takes a place, or the cells after it would shift.
            tiles.tiles.push_back(ok ? static_cast<std::uint32_t>(gid.get<std::uint64_t>()) : 0);
            if (!ok && bad++ == 0) first = "entry " + std::to_string(tiles.tiles.size() - 1) + ", " + gid.dump();
        }
        if (bad) Warning("data", std::to_string(bad) + " entries are not tile ids (the first: " + first + "); those cells are left empty");
    }

    // Tiles whose id no tileset holds are drawn as nothing and never collide: reported once for the layer.
    void ClearUnheldTiles(TileLayer& tiles) {
        size_t unheld = 0;
        std::string first;
        for (size_t i = 0; i < tiles.tiles.size(); ++i) {
            // The flip flags share the value with the id; without the mask a flipped tile would
            // look like an unknown id.
            const std::uint32_t gid = tiles.tiles[i] & TileLayer::kGidMask;
            if (gid == 0 || Held(gid)) continue;
            // In a layer 20 wide, index 45 is column 5, row 2.
            if (unheld++ == 0)
                first = "id " + std::to_string(gid) + " at column " + std::to_string(i % static_cast<size_t>(tiles.width)) + ", row " +
                        std::to_string(i / static_cast<size_t>(tiles.width));
            tiles.tiles[i] = 0;
        }
        if (unheld) Warning("data", std::to_string(unheld) + " tiles use ids that no tileset holds (the first: " + first + "); they are left empty");
    }

    void AddSolidGeometry(Object& o, const TileLayer& tiles) {
        // Classifies every cell for BuildSolidGeometry, then gives the layer object one collider
        // per resulting polygon. Cells start at -1, empty, and are only written for solid tiles.
        SolidGrid grid;
        grid.width = tiles.width;
        grid.height = tiles.height;
        grid.cells.assign(tiles.tiles.size(), -1);
        // Keyed with the flags because a flipped slope is another shape than the same tile
        // unflipped.
        std::map<std::uint32_t, int> shapeIndex;  // gid with flip flags -> shape number
        for (int row = 0; row < tiles.height; ++row)
            for (int column = 0; column < tiles.width; ++column) {
                const std::uint32_t raw = tiles.TileAt(column, row);
                const std::uint32_t gid = raw & TileLayer::kGidMask;
                if (gid == 0) continue;
                // Rows are turned over: Tiled stores the top row first, the grid counts from the
                // bottom. In a 10-row layer, row 0 goes to grid row 9.
                int& cell = grid.cells[static_cast<size_t>(tiles.height - 1 - row) * static_cast<size_t>(tiles.width) + static_cast<size_t>(column)];
                const Tileset* ts = TilesetOf(gid);
                const int local = ts ? static_cast<int>(gid) - ts->ref.firstGid : -1;
                if (ts) {
                    auto solid = ts->solid.find(local);
                    // "solid" set to false wins over any shapes the tile has; the cell stays -1.
                    if (solid != ts->solid.end() && !solid->second) continue;
                }
                // Without a tileset the iterator is a placeholder and is never compared, since the
                // test below checks ts first.
                auto shapes = ts ? ts->shapes.find(local) : decltype(ts->shapes.end()){};
                if (!ts || shapes == ts->shapes.end()) {
                    // A tile with no shapes of its own is solid over its whole cell. This also
                    // covers tiles whose tileset failed to load.
                    cell = 0;
                    continue;
                }
                // Shape numbers start at 1, as 0 means a full cell. emplace adds nothing for a
                // value seen before, so each tile and flip combination is converted once: the
                // first gets 1 and fills shapes[0].
                auto [it, added] = shapeIndex.emplace(raw, static_cast<int>(grid.shapes.size()) + 1);
                if (added) grid.shapes.push_back(TileShape(*ts, shapes->second, raw));
                cell = it->second;
            }
        const std::vector<Polygon> polygons = BuildSolidGeometry(grid);
        // The collider class is found by name in the registry, so it may be absent. The type of
        // "points" is checked before the raw field address is cast to a vector of Vec2 below.
        const ClassInfo* cls = Registry::Find("PolygonCollider2D");
        const FieldInfo* points = cls ? cls->FindField("points") : nullptr;
        if (!cls || !cls->create || !points || points->type->type != typeid(std::vector<Vec2>)) {
            if (!polygons.empty()) Error("", "unknown class PolygonCollider2D (with points): the layer gets no collision");
            return;
        }
        for (const Polygon& p : polygons) {
            Component* c = o.AddComponent(*cls);
            auto& out = *static_cast<std::vector<Vec2>*>(points->address(c));
            out.clear();
            // From cell units to map units, relative to the layer object, which sits at the
            // layer's bottom-left corner.
            for (Vec2 v : p) out.push_back({v.x * tiles.tileSize.x, v.y * tiles.tileSize.y});
        }
    }

    // A tileset tile's pieces in cell units (y up), flipped as the tile is.
    std::vector<Polygon> TileShape(const Tileset& ts, const std::vector<Polygon>& pieces, std::uint32_t raw) const {
        std::vector<Polygon> out;
        for (Polygon p : pieces) {
            for (Vec2& v : p) {
                // Measured from the tile's bottom edge but divided by the map's cell size, so a
                // tile larger than the grid reaches past its cell: the top of a 32-pixel tile on a
                // 16-pixel grid is at 2.
                float u = v.x / static_cast<float>(tileW_), w = (static_cast<float>(ts.ref.tileHeight) - v.y) / static_cast<float>(tileH_);
                // The diagonal flip goes first, as the other two act on its result. Swapping x and
                // y with y down becomes (u, w) to (1 - w, 1 - u) with y up: (0.25, 1) goes to (0,
                // 0.75).
                if (raw & TileLayer::kFlipDiagonal) std::swap(u, w), u = 1 - u, w = 1 - w;
                if (raw & TileLayer::kFlipHorizontal) u = 1 - u;
                if (raw & TileLayer::kFlipVertical) w = 1 - w;
                v = {u, w};
            }
            // Turning y over and each flip reverse the winding, so the pieces go through
            // ConvexPieces again, which restores the counter-clockwise order the merge depends on.
            for (Polygon& piece : ConvexPieces(std::move(p))) out.push_back(std::move(piece));
        }
        return out;
    }

    static float ParallaxOf(const Json& layer, const char* key) { return static_cast<float>(Number(layer, key, 1)); }

    void ReadImageLayer(const Json& layer, Object& o, double ox, double oy) {
        auto* image = o.AddComponent<BackgroundImage>();
        // A refused path leaves the image empty; the layer object and its component remain.
        if (std::string file = String(layer, "image"); !file.empty()) image->image = ResolveRelative(file_, file).value_or("");
        image->repeatX = At(layer, "repeatx").is_boolean() && At(layer, "repeatx").get<bool>();
        image->repeatY = At(layer, "repeaty").is_boolean() && At(layer, "repeaty").get<bool>();
        // parallax_ already holds the product of the enclosing groups, so the layer's own factor
        // is multiplied in once.
        image->parallax = {parallax_.x * ParallaxOf(layer, "parallaxx"), parallax_.y * ParallaxOf(layer, "parallaxy")};
        image->color = LayerColor(layer);
        // Behind the level's sprites and tiles, however many backgrounds the map stacks.
        image->sortingOrder = BackgroundImage::kFirstMapOrder + imageLayers_++;
        // Tiled shows the picture's top-left corner at the layer's offset while the view is
        // centred on the map's parallax origin, and shifts it by (1 - parallax) of the view's
        // travel from there. The renderer measures that travel from the map's own origin.
        const Vec2 scrolled{(1 - image->parallax.x) * parallaxOrigin_.x, (1 - image->parallax.y) * parallaxOrigin_.y};
        // With a parallax of 0.5 and the origin at x = 10, scrolled.x is 5 and the picture starts
        // 5 units further left. With a parallax of 1 nothing is taken off.
        o.GetTransform().SetLocalPosition(ToUnits(ox, oy) - scrolled);
    }

    // An object merged over the template (.tj) it was placed from.
    std::optional<Json> WithTemplate(const Json& object) {
        // Gives the object itself when it names no template, and none when the template cannot be
        // read, in which case the caller skips the object.
        const std::string source = String(object, "template");
        if (source.empty()) return object;
        auto path = ResolveRelative(file_, source);
        std::optional<Json> tj = path ? LoadJson(*path) : std::nullopt;
        if (!tj || !At(*tj, "object").is_object()) {
            Error("template", "missing or broken object template '" + source + "'");
            return std::nullopt;
        }
        // Starts from the template's object; every key the placed object has replaces the
        // template's. "properties" is left out, since replacing the list as a whole would lose the
        // template's values.
        Json merged = (*tj)["object"];
        for (auto it = object.begin(); it != object.end(); ++it)
            if (it.key() != "properties" && it.key() != "template") merged[it.key()] = it.value();
        // At this point merged still has only the template's properties. With health 3 and speed 2
        // there and health 5 on the object, the result is health 5 and speed 2.
        Json properties = Properties(merged);
        const Json own = Properties(object);
        for (auto& [name, p] : own.items()) properties[name] = p;
        // Written back in list form, which keeps each entry's type and is what Properties reads
        // later.
        merged["properties"] = Json::array();
        for (auto& [name, p] : properties.items()) merged["properties"].push_back(p);
        return merged;
    }

    void ReadObjects(const Json& layer, Object& layerObject, double ox, double oy) {
        const std::string layerPath = path_;
        const Json& objects = At(layer, "objects");
        if (!objects.is_array()) {
            if (!objects.is_null()) Error("objects", "expected a list of objects, got " + std::string(objects.type_name()));
            return;
        }
        for (const Json& entry : objects) {
            // The id stands in for a missing name, so messages can still point at one object.
            path_ = layerPath + "/" + (String(entry, "name").empty() ? "object " + std::to_string(Int(entry, "id")) : String(entry, "name"));
            std::optional<Json> object = WithTemplate(entry);
            if (object) ReadObject(*object, layerObject, ox, oy);
        }
        path_ = layerPath;
    }

    // False, with an error, for an object whose placement cannot work: a coordinate that is
    // not a number, a negative size, or a place (of it or its points) far outside any map.
    bool Placeable(const Json& object, const Json& line, double ox, double oy) {
        // Checked here because Number would quietly turn a text like "12" into 0 and place the
        // object at the edge of the map.
        for (const char* key : {"x", "y", "width", "height", "rotation"})
            if (const Json& v = At(object, key); !v.is_null() && !v.is_number()) {
                Error(key, "expected a number, got " + v.dump() + "; the object is skipped");
                return false;
            }
        if (Number(object, "width") < 0 || Number(object, "height") < 0) {
            Error("width", "a size cannot be negative, got " + At(object, "width").dump() + " x " + At(object, "height").dump() +
                               "; the object is skipped");
            return false;
        }
        auto far = [&](double x, double y) {
            // Tested after conversion, in map units. Narrowing to float can give infinity, which
            // the finite test catches.
            const Vec2 at = ToUnits(x + ox, y + oy);
            return !std::isfinite(at.x) || !std::isfinite(at.y) || std::fabs(at.x) > kMaxDistance || std::fabs(at.y) > kMaxDistance;
        };
        const double x = Number(object, "x"), y = Number(object, "y");
        // Both the origin and the opposite corner must lie within range; a large size can reach
        // out of it from a valid position.
        bool outside = far(x, y) || far(x + Number(object, "width"), y + Number(object, "height"));
        for (const Json& p : line) outside = outside || far(x + Number(p, "x"), y + Number(p, "y"));
        if (outside) Error("x", "the object lies at (" + At(object, "x").dump() + ", " + At(object, "y").dump() +
                                    "), too far outside the map; the object is skipped");
        return !outside;
    }

    void ReadObject(const Json& object, Object& layerObject, double ox, double oy) {
        const std::string type = ClassOf(object);
        // line is the polygon, else the polyline, else null. A null one loops zero times below.
        const Json& line = At(object, "polygon").is_array() ? At(object, "polygon") : At(object, "polyline");
        if (!Placeable(object, line.is_array() ? line : Json::array(), ox, oy)) return;
        const double x = Number(object, "x") + ox, y = Number(object, "y") + oy;
        const double w = Number(object, "width"), h = Number(object, "height");
        const double rotation = Number(object, "rotation");
        const bool isTile = At(object, "gid").is_number(), isPoint = At(object, "point").is_boolean();
        // The anchor the instance is placed at: rectangles and ellipses by their centre, tile
        // objects by the middle of their bottom edge, points and paths by their origin.
        double ax = 0, ay = 0;
        // A tile object's origin is already on its bottom edge, so only the x half is needed.
        // Points and paths keep (0, 0).
        if (isTile) ax = w / 2;
        else if (!isPoint && !line.is_array()) ax = w / 2, ay = h / 2;
        const double turn = rotation * std::numbers::pi / 180;
        // The anchor turns with the object about its origin. A 32 x 16 rectangle at (32, 16) has
        // its centre at (48, 24); at 90 degrees it is at (32 - 8, 16 + 16) = (24, 32).
        const Vec2 position = ToUnits(x + ax * std::cos(turn) - ay * std::sin(turn), y + ax * std::sin(turn) + ay * std::cos(turn));

        std::string name = String(object, "name");
        Object* o = nullptr;
        if (!type.empty()) {
            // The class is used as a resource path. A map that places itself ends here too:
            // TemplateLibrary is still loading that path and returns null.
            const Object* source = LoadTemplate(world_, type);
            if (!source) {
                Error("type", "missing template '" + type + "'");
                // The object was not entered in objects_, so references to it are reported as
                // unresolved later.
                return;
            }
            o = world_.Instantiate(*source, &layerObject.GetTransform());
            if (!name.empty()) o->SetName(name);
        } else {
            o = world_.CreateObject(name.empty() ? "Object" : name, &layerObject.GetTransform());
        }
        // position is measured from the map root, but a local position counts from the layer
        // object, so the layer's own position is taken off.
        o->GetTransform().SetLocalPosition(Vec3(position) - layerObject.GetTransform().LocalPosition());
        // Tiled turns clockwise and the engine's y axis points up, so the sign changes: 90 becomes
        // -90. At 0 an instance keeps the rotation its template has.
        if (rotation != 0) o->GetTransform().SetLocalEulerAngles({0, 0, static_cast<float>(-rotation)});
        // Only hides: a visible object does not activate an instance whose template is inactive.
        if (At(object, "visible").is_boolean() && !At(object, "visible").get<bool>()) o->SetActive(false);
        const int id = Int(object, "id");
        objects_[id] = o;
        if (type.empty()) untyped_.push_back({id, path_});
        // Paths: one child per point (waypoints), and the points in map units for list fields.
        std::vector<Vec2>& points = points_[id];
        // points stays valid while other ids are added, as map entries do not move. The entry
        // exists even for objects without a path and is then empty.
        int index = 0;
        for (const Json& p : line) {
            const Vec2 at = ToUnits(x + Number(p, "x"), y + Number(p, "y"));
            points.push_back(at);
            Object* point = world_.CreateObject("Point " + std::to_string(index++), &o->GetTransform());
            // A path's anchor is its origin, so the children are placed relative to that.
            point->GetTransform().SetLocalPosition(Vec3(at - position));
        }
        // Last, so custom properties override what was set above; an "active" property, for one,
        // wins over Tiled's visibility.
        ApplyProperties(*o, Properties(object), {});
    }

    // Custom properties: "layer", "tag" and "active" set the object; "Component.field" and
    // component-class properties set fields, adding the component when missing.
    void ApplyProperties(Object& o, const Json& properties, std::initializer_list<const char*> handledElsewhere) {
        // Shared by the map root, the layers and the objects. A property that fails is reported
        // and skipped, and the others still apply.
        for (auto it = properties.begin(); it != properties.end(); ++it) {
            const std::string& name = it.key();
            const Json& property = it.value();
            const Json& value = At(property, "value");
            // Already used by the caller: passed over without a message.
            if (std::find_if(handledElsewhere.begin(), handledElsewhere.end(), [&](const char* h) { return name == h; }) != handledElsewhere.end())
                continue;
            if (!HoldsDeclaredType(property)) {
                Error(name, "the property is declared '" + String(property, "type") + "' but holds " + value.dump() + "; it is ignored");
                continue;
            }
            if (name == "layer") {
                int layer = value.is_string() ? world_.Layers().NameToLayer(value.get<std::string>()) : -1;
                if (layer < 0) Error(name, "unknown layer " + value.dump());
                else o.SetLayer(layer);
            } else if (name == "tag") {
                if (value.is_string()) o.SetTag(value.get<std::string>());
                else Error(name, "expected a string");
            } else if (name == "active") {
                if (value.is_boolean()) o.SetActive(value.get<bool>());
                else Error(name, "expected true or false");
            } else if (size_t dot = name.find('.'); dot != std::string::npos) {
                // Split at the first dot: "TileLayer.color" sets color on TileLayer.
                if (Component* c = ComponentFor(o, name.substr(0, dot), name))
                    SetField(*c, name.substr(dot + 1), property, name);
            } else if (String(property, "type") == "class" && value.is_object() && Registry::Find(name)) {
                // The members come as bare values, so each is wrapped as a property without a
                // type. ToFieldJson then applies no colour, object or file conversion to them, but
                // still parses text for fields that are not textual.
                if (Component* c = ComponentFor(o, name, name))
                    for (auto& [member, memberValue] : value.items())
                        SetField(*c, member, {{"value", memberValue}}, name + "." + member);
            } else {
                Log::Warning(file_ + ": " + path_ + ": " + name + ": ignored property (fields are named \"Component.field\")");
            }
        }
    }

    // Whether a property's value is of the Tiled type it is declared with (none declared: any).
    static bool HoldsDeclaredType(const Json& property) {
        // Catches values that disagree with their declaration, such as text in an "int". Object
        // properties hold an integer id. The members of a class are not checked here.
        const std::string kind = String(property, "type");
        const Json& value = At(property, "value");
        if (kind == "int" || kind == "object") return value.is_number_integer();
        if (kind == "float") return value.is_number();
        if (kind == "bool") return value.is_boolean();
        if (kind == "string" || kind == "file" || kind == "color") return value.is_string();
        if (kind == "class") return value.is_object();
        return true;
    }

    // Several properties for one class name meet in one component: the first finds or adds it, the
    // rest find it. If the object has more than one of that class, the first is used.
    Component* ComponentFor(Object& o, const std::string& className, const std::string& label) {
        for (const auto& c : o.Components())
            if (c->Class().name == className) return c.get();
        const ClassInfo* cls = Registry::Find(className);
        if (!cls || !cls->create) {
            Error(label, "unknown component type '" + className + "'");
            return nullptr;
        }
        return o.AddComponent(*cls);
    }

    void SetField(Component& c, const std::string& fieldName, const Json& property, const std::string& label) {
        const FieldInfo* f = c.Class().FindField(fieldName);
        if (!f) {
            Error(label, "unknown field");
            return;
        }
        // reader_ carries the layer names and the error and reference callbacks, so a reference
        // field ends up in pending_ instead of being set here.
        ReadValue(*f->type, f->address(&c), ToFieldJson(*f->type, property), reader_, label);
    }

    // A Tiled property value in the form the field codecs read.
    Json ToFieldJson(const FieldType& type, const Json& property) {
        const Json& value = At(property, "value");
        const std::string kind = String(property, "type");
        if (kind == "color" && value.is_string()) {
            // An empty colour text stands for no colour and becomes fully transparent black.
            if (value.get<std::string>().empty()) return Json::array({0, 0, 0, 0});
            auto c = TiledColor(value.get<std::string>());
            // Text that is not a Tiled colour is passed on unchanged for the field's codec to deal
            // with.
            return c ? Json::array({c->r, c->g, c->b, c->a}) : value;
        }
        if (kind == "object") {
            const int id = value.is_number() ? Int(property, "value") : 0;
            // Marks the target as used, which spares a classless path or point the warning in
            // ReportUntypedObjects.
            referenced_.insert(id);
            // A list field takes the points of the referenced path, as [x, y] pairs in map units,
            // rather than the object itself.
            if (type.kind == FieldKind::List) {
                Json points = Json::array();
                for (Vec2 p : points_[id]) points.push_back({p.x, p.y});
                return points;
            }
            // Id 0 means no object. Any other id is wrapped under the key that ResolveReferences
            // looks for.
            return id == 0 ? Json(nullptr) : Json{{"tiledObject", id}};
        }
        // File properties are written relative to the map, while fields hold resource paths.
        if (kind == "file" && value.is_string() && !value.get<std::string>().empty())
            return ResolveRelative(file_, value.get<std::string>()).value_or("");
        // Lists, vectors and records can be typed as JSON text in a string property.
        const bool textual = type.kind == FieldKind::String || type.kind == FieldKind::Enum ||
                             type.kind == FieldKind::Asset || type.kind == FieldKind::LayerMask;
        // Textual fields keep their string as it is, so a name like "12" does not turn into a
        // number.
        if (value.is_string() && !textual) {
            const std::string& text = value.get_ref<const std::string&>();
            // Parses without throwing and allows comments. "[1, 2]" becomes an array for a vector
            // field; text that is not JSON, such as "abc", is discarded and handed on as a string.
            Json parsed = Json::parse(text.begin(), text.end(), nullptr, false, true);
            if (!parsed.is_discarded()) return parsed;
        }
        return value;
    }

    void ResolveReferences() {
        for (const Pending& p : pending_) {
            // Puts path_ back to the object that holds the reference, so that messages name it and
            // not the last layer read.
            path_ = p.objectPath;
            const Json& id = At(p.ref, "tiledObject");
            // A reference without a numeric id is treated like an unknown id.
            auto it = id.is_number() ? objects_.find(id.get<int>()) : objects_.end();
            if (it == objects_.end()) {
                Error(p.field, "no object with the id " + p.ref.dump() + " on this map");
                continue;
            }
            // The target exists but does not fit the field's type; only set can tell, as it knows
            // the field.
            if (!p.set(it->second)) Error(p.field, "'" + it->second->Name() + "' has no component of the referenced type");
        }
    }

    // An object without a class is an empty object: fine as a path or a point some property
    // points at, but on its own it is most likely a class lost on the way (a typo, an editor
    // that dropped it).
    void ReportUntypedObjects() {
        for (const auto& [id, where] : untyped_) {
            // Referenced ids are skipped whether the property wanted the object itself or its
            // points.
            if (referenced_.contains(id)) continue;
            path_ = where;
            Warning("", "the object has no class (Type), so it places nothing; set it to a template's resource path, "
                        "e.g. \"LevelMap/Checkpoint\"");
        }
    }

    World& world_;
    // Resource path of the map: the start of every message and the base for its relative paths.
    std::string file_;
    FieldReader reader_;
    // Slash-separated place in the map that is being read, for messages. ReadLayers and
    // ReadObjects extend it and restore it before they return.
    std::string path_;
    Object* root_ = nullptr;
    // Set by Import once they have passed their checks, before the first ToUnits call.
    int width_ = 0, height_ = 0, tileW_ = 0, tileH_ = 0;
    double pixelsPerUnit_ = 1;
    Vec2 parallaxOrigin_;  // map units
    Vec2 parallax_{1, 1};  // the product of the enclosing groups' parallax factors
    // Sorting order for the next tile layer. It runs through all groups without starting over.
    int layerOrder_ = 0;
    // Numbers the image layers so that later ones are drawn over earlier ones, within the range
    // that starts at kFirstMapOrder.
    int imageLayers_ = 0;
    std::vector<Tileset> tilesets_;
    // Tiled id to the object created for it; the map's tree owns the objects, not this table.
    std::map<int, Object*> objects_;
    // Path points by Tiled id, in map-root units and in the order they were drawn.
    std::map<int, std::vector<Vec2>> points_;
    // Filled by the reader_ callback, worked off once by ResolveReferences.
    std::vector<Pending> pending_;
    std::vector<int> missingFirstGids_;  // tilesets that failed to load
    std::vector<std::pair<int, std::string>> untyped_;  // id and path of objects without a class
    std::set<int> referenced_;  // ids some object property points at
};

}  // namespace

// The importer lives for this one call, so nothing carries over between maps. name becomes the
// name of the root object.
Object* ImportTiledMap(World& world, const Json& map, std::string_view file, std::string name) {
    return TiledImporter(world, file).Import(map, std::move(name));
}

std::optional<std::string> ResolveRelative(std::string_view base, std::string_view relative) {
    std::vector<std::string> parts;
    // Collects the folders of base and drops its file name: "maps/world/a.tmj" gives maps, world.
    // Joined with "../tiles/t.tsj" the result is "maps/tiles/t.tsj".
    for (size_t start = 0, slash; (slash = base.find('/', start)) != std::string_view::npos; start = slash + 1)
        parts.emplace_back(base.substr(start, slash - start));
    // Refuses absolute paths, backslashes and colons up front, so drive letters and URL schemes do
    // not get through as folder names.
    bool ok = !relative.empty() && relative.front() != '/' && relative.find('\\') == std::string_view::npos &&
              relative.find(':') == std::string_view::npos;
    // A part that ends the string sets slash to the size and start to one past it, which ends the
    // loop.
    for (size_t start = 0; ok && start <= relative.size();) {
        size_t slash = relative.find('/', start);
        if (slash == std::string_view::npos) slash = relative.size();
        std::string_view part = relative.substr(start, slash - start);
        if (part == "..") {
            // ".." with no folder left would climb above the resources root.
            ok = !parts.empty();
            if (ok) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        start = slash + 1;
    }
    // Also refuses a path that names nothing, such as "." from a file at the root.
    if (!ok || parts.empty()) {
        Log::Error(std::string(base) + ": refused the path '" + std::string(relative) + "': it leaves the resources folder");
        return std::nullopt;
    }
    std::string out;
    for (const std::string& p : parts) {
        if (!out.empty()) out += "/";
        out += p;
    }
    return out;
}

}  // namespace engine
