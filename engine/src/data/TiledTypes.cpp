// Generates Tiled custom property types from the class registry and the enumeration table.
#include "engine/data/TiledTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

#include "engine/Component.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Builds the JSON of a Tiled project, which holds the property types, the commands and some fixed
// settings. Export appends the vector classes, the layer flags, the enums and then the registry's
// classes to one shared list, numbering entries as they arrive. MemberOf turns a field into a
// Tiled member whose default is read from a freshly created component. Members point to other
// types by name through "propertyType", so those names must match the ones given to AddClass and
// AddEnum. WriteTiledProject puts the finished document on disk.
class TypeExporter {
public:
    explicit TypeExporter(const LayerTable& layers) : layers_(layers) {}

    Json Export(const std::vector<TiledCommand>& commands) {
        AddClass("Vec2", {Member("x", "float", 0), Member("y", "float", 0)});
        AddClass("Vec3", {Member("x", "float", 0), Member("y", "float", 0), Member("z", "float", 0)});
        AddClass("Quat", {Member("x", "float", 0), Member("y", "float", 0), Member("z", "float", 0), Member("w", "float", 1)});
        Json layerNames = Json::array();
        // Unnamed layers are skipped, so a name's position in this list can differ from its layer
        // index; the enum is stored as strings, not numbers.
        for (int i = 0; i < LayerTable::kCount; ++i)
            if (!layers_.LayerToName(i).empty()) layerNames.push_back(layers_.LayerToName(i));
        AddEnum("LayerMask", layerNames, true);
        for (const auto& [type, info] : Enums::All()) {
            Json names = Json::array();
            for (const auto& [name, value] : info->values) names.push_back(name);
            AddEnum(info->name, names, false);
        }
        for (const ClassInfo* cls : Registry::All()) {
            // A class without a create function has no instance to read, so its fields get zero
            // defaults. The instance must outlive the ForEachField call, because f.address points
            // into it.
            std::unique_ptr<Component> defaults = cls->create ? cls->create() : nullptr;
            Json members = Json::array();
            cls->ForEachField([&](const FieldInfo& f) {
                void* value = defaults ? f.address(defaults.get()) : nullptr;
                members.push_back(MemberOf(f.name, *f.type, value));
            });
            AddClass(cls->name, members);
        }
        Json commandList = Json::array();
        for (const TiledCommand& c : commands)
            commandList.push_back({{"name", c.name}, {"command", c.executable}, {"arguments", c.arguments},
                                   {"workingDirectory", c.workingDirectory}, {"shortcut", c.shortcut}, {"enabled", true},
                                   {"saveBeforeExecute", true}, {"showOutput", true}});
        return {{"automappingRulesFile", ""}, {"commands", commandList}, {"extensionsPath", "extensions"},
                {"folders", {"."}}, {"objectTypesFile", ""}, {"propertyTypes", types_}};
    }

private:
    static Json Member(const std::string& name, const char* type, Json value) {
        return {{"name", name}, {"type", type}, {"value", std::move(value)}};
    }

    // One member: its Tiled type and the default (the value in `value`, or a zero when null).
    Json MemberOf(const std::string& name, const FieldType& type, void* value) {
        // Stays null when there is no instance; the cases below rely on that to choose their zero.
        Json written = value ? WriteValue(type, value, nullptr, &layers_) : Json(nullptr);
        auto pick = [&](Json zero) { return written.is_null() ? zero : written; };
        switch (type.kind) {
            case FieldKind::Bool: return Member(name, "bool", pick(false));
            case FieldKind::Int: return Member(name, "int", pick(0));
            case FieldKind::Float: return Member(name, "float", pick(0));
            case FieldKind::String: return Member(name, "string", pick(""));
            case FieldKind::Enum: {
                const EnumInfo* info = Enums::Find(type.type);
                // Without a value the default is the enum's first name, or an empty string if the
                // enum is unknown or has no values.
                Json m = Member(name, "string", pick(info && !info->values.empty() ? Json(info->values[0].first) : Json("")));
                if (info) m["propertyType"] = info->name;
                return m;
            }
            case FieldKind::Vec2:
            case FieldKind::Vec3:
            case FieldKind::Quat: {
                static const char* axes[] = {"x", "y", "z", "w"};
                Json v = Json::object();
                // Turns an array into named axes, so [1,2,3] becomes x=1, y=2, z=3. A null value
                // has size 0 and leaves the object empty.
                for (size_t i = 0; i < written.size(); ++i) v[axes[i]] = written[i];
                Json m = Member(name, "class", v);
                m["propertyType"] = type.kind == FieldKind::Vec2 ? "Vec2" : type.kind == FieldKind::Vec3 ? "Vec3" : "Quat";
                return m;
            }
            // Reads the Color itself instead of the written JSON, since Tiled needs its own hex
            // form.
            case FieldKind::Color: return Member(name, "color", value ? TiledColor(*static_cast<const Color*>(value)) : "");
            case FieldKind::LayerMask: {
                std::string names;
                // Joins the layer names with commas and no spaces, as in "A,B"; anything but an
                // array gives an empty string.
                for (const Json& n : written.is_array() ? written : Json::array()) {
                    if (!names.empty()) names += ",";
                    names += n.get<std::string>();
                }
                Json m = Member(name, "string", names);
                m["propertyType"] = "LayerMask";
                return m;
            }
            case FieldKind::Record: {
                // The nested object stays empty: the record's own defaults are not copied into the
                // member.
                Json m = Member(name, "class", Json::object());
                if (const ClassInfo* record = Registry::Find(type.type)) m["propertyType"] = record->name;
                return m;
            }
            case FieldKind::Reference: return Member(name, "object", 0);
            case FieldKind::Asset: return Member(name, "file", "");
            // The list travels as text inside a string property, so an array of 1 and 2 becomes
            // the string "[1,2]".
            case FieldKind::List: return Member(name, "string", written.is_null() ? "[]" : written.dump());  // JSON text
            case FieldKind::Unsupported: break;
        }
        // Unsupported kinds still appear in the class, as an empty string member.
        return Member(name, "string", "");
    }

    // Tiled writes colours as "#AARRGGBB"; channels above 1 are clamped for the editor.
    static std::string TiledColor(Color c) {
        // Rounds to the nearest step: 0.5 * 255 = 127.5 gives 128, or 80 in hex. Opaque r=1,
        // g=0.5, b=0 becomes "#ffff8000".
        auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        // Holds exactly '#', eight hex digits and the terminating zero; clamping keeps each
        // channel at two digits.
        char buffer[10];
        std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x%02x", byte(c.a), byte(c.r), byte(c.g), byte(c.b));
        return buffer;
    }

    void AddClass(const std::string& name, Json members) {
        // The increment comes first, so ids start at 1: Vec2 is 1, Vec3 is 2, Quat is 3 and
        // LayerMask is 4.
        types_.push_back({{"id", ++nextId_}, {"name", name}, {"type", "class"}, {"members", std::move(members)}});
    }
    void AddEnum(const std::string& name, Json values, bool flags) {
        types_.push_back({{"id", ++nextId_}, {"name", name}, {"type", "enum"}, {"storageType", "string"},
                          {"values", std::move(values)}, {"valuesAsFlags", flags}});
    }

    const LayerTable& layers_;
    Json types_ = Json::array();
    int nextId_ = 0;
};

}  // namespace

Json ExportTiledProject(const LayerTable& layers, const std::vector<TiledCommand>& commands) {
    // A new exporter for each call makes the ids restart and keeps types from an earlier export
    // out.
    return TypeExporter(layers).Export(commands);
}

bool WriteTiledProject(const std::filesystem::path& file, const LayerTable& layers, const std::vector<TiledCommand>& commands) {
    std::ofstream out(file, std::ios::binary);
    out << ExportTiledProject(layers, commands).dump(1) << '\n';
    // A failed open also ends up here, since output to a failed stream does nothing and leaves the
    // error set.
    if (!out) {
        Log::Error("Cannot write the Tiled project file " + file.string());
        return false;
    }
    return true;
}

}  // namespace engine
