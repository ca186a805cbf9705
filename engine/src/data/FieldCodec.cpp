// JSON codecs of the field kinds: numbers, names, vectors, colours, masks, lists, records,
// references and asset paths.
#include "engine/data/FieldCodec.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

namespace detail {
// Moves values between JSON and typed memory behind void pointers, steered by a FieldType that
// names the kind and supplies the accessors. ReadValue wraps the caller's FieldReader in a
// ValueReader, whose Read switches on the kind and recurses into lists and records, extending the
// field path used in error messages. WriteValue makes the same switch in the other direction.
// Reading reports failures through the reader's error callback, while writing falls back to a
// number or null where it has no better form.
Component* FindComponent(Object* object, bool (*matches)(Component*)) {
    if (!object) return nullptr;
    for (const auto& c : object->Components())
        if (matches(c.get())) return c.get();
    return nullptr;
}
Object* OwnerOfComponent(Component* component) { return component ? &component->GetObject() : nullptr; }
}  // namespace detail

namespace {

// Stands in for both directions when the caller brings no layer table, so masks written without
// one are read with the same names.
const LayerTable& DefaultLayers() {
    static const LayerTable table;
    return table;
}

std::string Describe(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "the string \"" + j.get<std::string>() + "\"";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "a value";
    }
}

// Floats go out in their shortest exact spelling (0.1, not 0.10000000149011612).
Json FloatJson(float f) {
    // JSON has no spelling for infinity or NaN. The null written here is refused when read back
    // into a float field.
    if (!std::isfinite(f)) return nullptr;
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
    // The short text is parsed again as a double, the type Json stores. For 0.1f that is the
    // double 0.1, which prints as 0.1 and still rounds to the same float.
    double d = 0;
    std::from_chars(buffer, result.ptr, d);
    return d;
}

// Carries the FieldReader through the recursion and lives for one ReadValue call. A false result
// has already been reported through Fail, so callers only pass it on.
class ValueReader {
public:
    ValueReader(FieldReader& reader) : reader_(reader) {}

    // The casts are unchecked: value must point to an object of exactly the type that the
    // descriptor stands for.
    bool Read(const FieldType& type, void* value, const Json& j, const std::string& field) {
        switch (type.kind) {
            case FieldKind::Bool:
                if (!j.is_boolean()) return Fail(field, "expected true or false", j);
                *static_cast<bool*>(value) = j.get<bool>();
                return true;
            case FieldKind::Int: return ReadInt(type, value, j, field);
            case FieldKind::Float:
                if (!j.is_number()) return Fail(field, "expected a number", j);
                type.setFloat(value, j.get<double>());
                return true;
            case FieldKind::String:
                if (!j.is_string()) return Fail(field, "expected a string", j);
                *static_cast<std::string*>(value) = j.get<std::string>();
                return true;
            case FieldKind::Enum: return ReadEnum(type, value, j, field);
            case FieldKind::Vec2: {
                // Components missing from the object form keep these defaults, so {"x": 3} reads
                // as (3, 0).
                float v[2] = {0, 0};
                if (!Floats(j, {"x", "y"}, v, 2, 2)) return Fail(field, "expected [x, y]", j);
                *static_cast<Vec2*>(value) = {v[0], v[1]};
                return true;
            }
            case FieldKind::Vec3: {
                // Two numbers are enough, and z then stays 0: [4, 5] reads as (4, 5, 0).
                float v[3] = {0, 0, 0};
                if (!Floats(j, {"x", "y", "z"}, v, 2, 3)) return Fail(field, "expected [x, y] or [x, y, z]", j);
                *static_cast<Vec3*>(value) = {v[0], v[1], v[2]};
                return true;
            }
            case FieldKind::Quat: {
                // The defaults spell the identity rotation. They show only in the object form,
                // because a list must have all four numbers.
                float v[4] = {0, 0, 0, 1};
                if (!Floats(j, {"x", "y", "z", "w"}, v, 4, 4)) return Fail(field, "expected [x, y, z, w]", j);
                *static_cast<Quat*>(value) = {v[0], v[1], v[2], v[3]};
                return true;
            }
            case FieldKind::Color: return ReadColor(value, j, field);
            case FieldKind::LayerMask: return ReadMask(value, j, field);
            case FieldKind::List: return ReadList(type, value, j, field);
            case FieldKind::Record: return ReadRecord(type, value, j, field);
            case FieldKind::Reference:
                if (j.is_null()) {
                    type.setRef(value, nullptr);
                    return true;
                }
                if (reader_.reference) {
                    // The callback may run the setter at once or keep it for later. It holds the
                    // raw address of the field, so the owner must not move, and a list around it
                    // must not be resized, until the setter has run.
                    auto setRef = type.setRef;
                    reader_.reference(j, field, [setRef, value](Object* target) { return setRef(value, target); });
                }
                // Without a callback the reference keeps its present value, and this is not
                // counted as a failure.
                return true;
            case FieldKind::Asset: {
                if (!j.is_string() && !j.is_null()) return Fail(field, "expected a resource path", j);
                AssetRef* asset = type.asset(value);
                // The path is stored before the preload, which depends on it. It stays after a
                // failed preload, so WriteValue still gives it back.
                asset->path = j.is_null() ? "" : j.get<std::string>();
                if (!type.preloadAsset(value)) return Fail(field, "missing asset '" + asset->path + "'");
                return true;
            }
            case FieldKind::Unsupported: break;
        }
        return Fail(field, "this field's type cannot be set from a file");
    }

private:
    bool Fail(const std::string& field, const std::string& message, const Json& got) {
        return Fail(field, message + ", got " + Describe(got));
    }
    bool Fail(const std::string& field, const std::string& message) {
        // The error callback is optional; without it the false result is the only sign of failure.
        if (reader_.error) reader_.error(field, message);
        return false;
    }

    bool ReadInt(const FieldType& type, void* value, const Json& j, const std::string& field) {
        if (!IsWholeNumber(j)) return Fail(field, "expected a whole number", j);
        return SetWhole(type, value, j, field);
    }

    // Accepts 3.0 as well as 3, but not 3.5. The finite test is needed because infinity equals its
    // own floor.
    static bool IsWholeNumber(const Json& j) {
        if (j.is_number_integer()) return true;
        if (!j.is_number_float()) return false;
        const double d = j.get<double>();
        return std::isfinite(d) && d == std::floor(d);
    }

    // Stores a whole number, or fails naming the range when the field's type cannot hold it
    // (a cast would wrap it: 4294967296 would read as 0).
    bool SetWhole(const FieldType& type, void* value, const Json& j, const std::string& field) {
        // Stays empty when the number does not fit, which the range check below treats like a
        // value outside the limits.
        std::optional<long long> n;
        // Unsigned must be tested first, because is_number_integer is true for it too. Read as a
        // long long, 18446744073709551615 would become -1 and could pass as valid in a signed
        // field.
        if (j.is_number_unsigned()) {
            if (j.get<unsigned long long>() <= static_cast<unsigned long long>(type.maxInt)) n = j.get<long long>();
        } else if (j.is_number_integer()) {
            n = j.get<long long>();
        } else if (const double d = j.get<double>(); d >= -0x1p63 && d < 0x1p63) {
            // The bounds come before the cast because converting a double outside the range of
            // long long is undefined. The upper bound is exclusive, as 2^63 is one more than the
            // largest long long; 1e19 leaves n empty.
            n = static_cast<long long>(d);
        }
        // For a field limited to 0 to 255, 256 has left n empty above, and -1 is caught here by
        // the lower limit.
        if (!n || *n < type.minInt || *n > type.maxInt)
            return Fail(field, j.dump() + " is out of range (" + std::to_string(type.minInt) + " to " +
                                   std::to_string(type.maxInt) + ")");
        type.setInt(value, *n);
        return true;
    }

    bool ReadEnum(const FieldType& type, void* value, const Json& j, const std::string& field) {
        const EnumInfo* info = Enums::Find(type.type);
        // Numbers are taken before the names are needed, so an enumeration without registered
        // names can still be read. The number need not match a named value, and WriteValue emits
        // one in just those cases. A float such as 3.0 is refused.
        if (j.is_number_integer()) return SetWhole(type, value, j, field);
        if (!j.is_string()) return Fail(field, "expected a value name", j);
        if (!info) return Fail(field, "its enumeration has no registered names (ENGINE_ENUM)");
        if (auto v = info->ValueOf(j.get<std::string>())) {
            type.setInt(value, *v);
            return true;
        }
        std::string names;
        for (const auto& [n, v] : info->values) {
            if (!names.empty()) names += ", ";
            names += n;
        }
        // Keeps the list readable for large enumerations: 117 characters and three dots make 120,
        // and the cut may fall inside a name.
        if (names.size() > 120) names = names.substr(0, 117) + "...";
        std::string message = "\"";  // built by appending: GCC 12 warns falsely on "..." + string here
        message += j.get<std::string>();
        message += "\" is not a value of " + info->name + " (" + names + ")";
        return Fail(field, message);
    }

    // Reads [a, b, ...] (between `least` and `most` numbers) or {"x": a, ...}.
    static bool Floats(const Json& j, std::initializer_list<const char*> names, float* out, size_t least, size_t most) {
        if (j.is_array()) {
            // The size is checked before anything is stored, so out needs room for no more than
            // `most` numbers.
            if (j.size() < least || j.size() > most) return false;
            for (size_t i = 0; i < j.size(); ++i) {
                if (!j[i].is_number()) return false;
                out[i] = static_cast<float>(detail::ClampToFloat<float>(j[i].get<double>()));
            }
            return true;
        }
        // In the object form each name is optional, other keys are ignored, and `least` and `most`
        // play no part.
        if (!j.is_object()) return false;
        size_t i = 0;
        for (const char* name : names) {
            auto it = j.find(name);
            if (it != j.end()) {
                if (!it->is_number()) return false;
                out[i] = static_cast<float>(detail::ClampToFloat<float>(it->get<double>()));
            }
            // Counts missing names too, which keeps each name on its own slot: {"y": 2} fills
            // out[1] and leaves out[0] at its default.
            ++i;
        }
        return true;
    }

    bool ReadColor(void* value, const Json& j, const std::string& field) {
        // Opaque white, so a list of three numbers gets an alpha of 1.
        float c[4] = {1, 1, 1, 1};
        if (j.is_string()) {
            // "#RRGGBB" or "#RRGGBBAA".
            const std::string s = j.get<std::string>();
            // The fourth entry supplies full alpha when the text has six digits.
            unsigned bytes[4] = {255, 255, 255, 255};
            bool ok = s.size() >= 7 && s[0] == '#' && (s.size() == 7 || s.size() == 9);
            // Takes two digits at a time, three pairs for 7 characters and four for 9. The end
            // pointer must reach the end of the pair, or a bad second digit as in "#FG0000" would
            // pass as F. "#FF8000" gives 255, 128, 0 and so about 1, 0.502, 0.
            for (size_t i = 0; ok && i * 2 + 1 < s.size(); ++i)
                ok = std::from_chars(s.data() + 1 + i * 2, s.data() + 3 + i * 2, bytes[i], 16).ptr == s.data() + 3 + i * 2;
            if (!ok) return Fail(field, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"", j);
            for (int i = 0; i < 4; ++i) c[i] = static_cast<float>(bytes[i]) / 255.0f;
        } else if (!Floats(j, {"r", "g", "b", "a"}, c, 3, 4)) {
            return Fail(field, "expected a colour [r, g, b, a]", j);
        }
        *static_cast<Color*>(value) = {c[0], c[1], c[2], c[3]};
        return true;
    }

    bool ReadMask(void* value, const Json& j, const std::string& field) {
        const LayerTable& layers = reader_.layers ? *reader_.layers : DefaultLayers();
        // Collected here and stored only at the end, so a bad entry leaves the field's old mask
        // untouched.
        LayerMask mask;
        if (j.is_number_integer()) {
            // The mask has 32 bits, so 4294967296 is refused. An unsigned number too large for
            // long long turns negative in the first test and is refused there.
            if (j.get<long long>() < 0 || j.get<unsigned long long>() > 0xffffffffull)
                return Fail(field, j.dump() + " is out of range (0 to 4294967295)");
            mask.bits = static_cast<std::uint32_t>(j.get<long long>());
        } else if (j.is_array() || j.is_string()) {
            // A list of names, or the comma-separated names Tiled's flag enums store.
            std::vector<std::string> names;
            if (j.is_array()) {
                for (const Json& n : j) {
                    if (!n.is_string()) return Fail(field, "expected layer names", j);
                    names.push_back(n.get<std::string>());
                }
            } else {
                std::string s = j.get<std::string>();
                // Empty pieces are dropped, so "Ground,,Water" gives two names and an empty string
                // gives an empty mask. Names are taken as written, spaces included.
                for (size_t start = 0; start < s.size();) {
                    size_t comma = s.find(',', start);
                    if (comma == std::string::npos) comma = s.size();
                    if (comma > start) names.push_back(s.substr(start, comma - start));
                    start = comma + 1;
                }
            }
            for (const std::string& n : names) {
                int layer = layers.NameToLayer(n);
                // Must come before the shift, since shifting by a negative count is undefined.
                // Layers 0 and 3 together give bits 1 + 8 = 9.
                if (layer < 0) return Fail(field, "unknown layer \"" + n + "\"");
                mask.bits |= 1u << layer;
            }
        } else {
            return Fail(field, "expected a list of layer names", j);
        }
        *static_cast<LayerMask*>(value) = mask;
        return true;
    }

    bool ReadList(const FieldType& type, void* value, const Json& j, const std::string& field) {
        if (!j.is_array()) return Fail(field, "expected a list", j);
        // The list gets its final size before any element is read, so addresses captured by
        // reference setters are not moved by later elements.
        type.resize(value, j.size());
        // Reading goes on after a bad element, so one pass reports all of them, each under its own
        // index such as "items[2]".
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i)
            ok &= Read(*type.element, type.at(value, i), j[i], field + "[" + std::to_string(i) + "]");
        return ok;
    }

    // Only fields present in the JSON are touched; the others keep the values they had.
    bool ReadRecord(const FieldType& type, void* value, const Json& j, const std::string& field) {
        const ClassInfo* info = Registry::Find(type.type);
        if (!info) return Fail(field, "its record type is not registered (ENGINE_RECORD)");
        if (!j.is_object()) return Fail(field, "expected an object of " + info->name + " fields", j);
        bool ok = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldInfo* f = info->FindField(it.key());
            if (!f) {
                // An unknown key makes the whole record fail, but the remaining fields are still
                // read and checked.
                ok = Fail(field + "." + it.key(), "unknown field of " + info->name);
                continue;
            }
            ok &= Read(*f->type, f->address(value), it.value(), field + "." + it.key());
        }
        return ok;
    }

    FieldReader& reader_;
};

}  // namespace

bool ReadValue(const FieldType& type, void* value, const Json& json, FieldReader& reader, const std::string& field) {
    return ValueReader(reader).Read(type, value, json, field);
}

Json WriteValue(const FieldType& type, const void* value, const RefWriter& refs, const LayerTable* layers) {
    // Nothing is written through this pointer here; it serves only to reach elements, fields and
    // paths.
    void* mutableValue = const_cast<void*>(value);  // the accessors take writable pointers
    switch (type.kind) {
        case FieldKind::Bool: return *static_cast<const bool*>(value);
        case FieldKind::Int: return type.getInt(value);
        case FieldKind::Float:
            // Only float needs the shortest spelling. Other floating types go out as the double
            // that the accessor returns.
            return type.type == typeid(float) ? FloatJson(static_cast<float>(type.getFloat(value)))
                                              : Json(type.getFloat(value));
        case FieldKind::String: return *static_cast<const std::string*>(value);
        case FieldKind::Enum: {
            long long v = type.getInt(value);
            const EnumInfo* info = Enums::Find(type.type);
            const std::string* name = info ? info->NameOf(v) : nullptr;
            // A value without a name is kept as a number, which ReadEnum accepts.
            return name ? Json(*name) : Json(v);
        }
        case FieldKind::Vec2: {
            auto v = *static_cast<const Vec2*>(value);
            return Json::array({FloatJson(v.x), FloatJson(v.y)});
        }
        case FieldKind::Vec3: {
            auto v = *static_cast<const Vec3*>(value);
            return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)});
        }
        case FieldKind::Quat: {
            auto q = *static_cast<const Quat*>(value);
            return Json::array({FloatJson(q.x), FloatJson(q.y), FloatJson(q.z), FloatJson(q.w)});
        }
        case FieldKind::Color: {
            auto c = *static_cast<const Color*>(value);
            return Json::array({FloatJson(c.r), FloatJson(c.g), FloatJson(c.b), FloatJson(c.a)});
        }
        case FieldKind::LayerMask: {
            const LayerTable& table = layers ? *layers : DefaultLayers();
            std::uint32_t bits = static_cast<const LayerMask*>(value)->bits;
            Json names = Json::array();
            for (int layer = 0; layer < LayerTable::kCount; ++layer) {
                if (!(bits >> layer & 1u)) continue;
                // Returns the whole mask as one number and drops the names gathered so far,
                // because ReadMask refuses a list that mixes names and numbers.
                if (table.LayerToName(layer).empty()) return bits;  // unnamed layers: keep the number
                names.push_back(table.LayerToName(layer));
            }
            return names;
        }
        case FieldKind::List: {
            Json list = Json::array();
            for (size_t i = 0, n = type.size(value); i < n; ++i)
                list.push_back(WriteValue(*type.element, type.at(mutableValue, i), refs, layers));
            return list;
        }
        case FieldKind::Record: {
            // Stays an empty object when the record type is not registered.
            Json record = Json::object();
            if (const ClassInfo* info = Registry::Find(type.type))
                info->ForEachField([&](const FieldInfo& f) {
                    record[f.name] = WriteValue(*f.type, f.address(mutableValue), refs, layers);
                });
            return record;
        }
        case FieldKind::Reference: {
            const Object* target = type.getRef(value);
            // An empty reference, or a caller without a reference writer, gives null, which reads
            // back as a cleared reference.
            return target && refs ? refs(target) : Json(nullptr);
        }
        case FieldKind::Asset: {
            const std::string& path = type.asset(mutableValue)->path;
            // Null and the empty path stand for each other: the Asset case in Read turns null back
            // into an empty path.
            return path.empty() ? Json(nullptr) : Json(path);
        }
        case FieldKind::Unsupported: break;
    }
    return nullptr;
}

}  // namespace engine
