// Parsing trace expressions into probes that read the world through the class registry.
#include "Trace.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <span>
#include <variant>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Reflection.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/data/FieldCodec.h"
#include "harness/TraceSources.h"

namespace harness {
namespace {

using namespace engine;
using OrderedJson = nlohmann::ordered_json;

// Turns a comma-separated list of expressions into named probes, then runs them on traced frames
// and writes one JSON object per line. Names are resolved while parsing, so a misspelt one is an
// error before the run, whereas a component absent on some frame reads as null. Extra sources sit
// in this static map, built on first use so that registration works even during static
// initialization; they must be added before Trace::Parse. LogTrace writes log entries in the same
// one-object-per-line form.
std::map<std::string, TraceSource, std::less<>>& Sources() {
    static std::map<std::string, TraceSource, std::less<>> sources;
    return sources;
}

// Empty parts are kept: "a..b" gives "a", "" and "b", and an empty text gives one empty part,
// which lets ProbeFor refuse them. The parts are views into the text, so whatever outlives it has
// to be copied.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The first component of the class on an active scene object, or null.
Component* FirstOf(World& world, const ClassInfo& cls) {
    for (Object* object : world.AllObjects()) {
        if (!object->ActiveInHierarchy() || object->IsPendingDestroy()) continue;
        for (const auto& c : object->Components())
            if (c->Class().IsA(cls)) return c.get();
    }
    return nullptr;
}

// The float's shortest spelling, so 1/60 s reads 0.016666668 and not its double widening.
double ShortestDecimal(float value) {
    // The shortest form of a float is far below 32 characters, so the result needs no check. A
    // float 0.1 becomes the text "0.1" and then the nearest double, where plain widening would
    // print 0.10000000149011612.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

Json ReferenceName(const Object* target) { return target ? Json(target->Name()) : Json(); }

// One step into a value: a record's field or a vector's component.
using Step = std::function<const void*(const void* value)>;

// Applied in order, the steps lead from a starting pointer to the address of the value; the type
// tells WriteValue what lies there.
struct FieldPath {
    std::vector<Step> steps;
    const FieldType* type = nullptr;
};

std::optional<Step> VectorComponent(FieldKind kind, std::string_view name) {
    static constexpr std::string_view kAxes[] = {"x", "y", "z", "w"};
    const size_t count = kind == FieldKind::Vec2 ? 2 : kind == FieldKind::Vec3 ? 3 : kind == FieldKind::Quat ? 4 : 0;
    // Counts on the parts being consecutive floats in x, y, z, w order: "z" is two floats from the
    // start. A kind that is no vector has count 0, and "w" of a Vec3 is not reached, so both give
    // none.
    for (size_t i = 0; i < count; ++i)
        if (name == kAxes[i]) return Step([i](const void* v) -> const void* { return static_cast<const float*>(v) + i; });
    return std::nullopt;
}

// Resolves names from a record's fields (or a vector's parts) down; none at an unknown name.
std::optional<FieldPath> ResolveFields(const ClassInfo* record, const FieldType* type,
                                       std::span<const std::string_view> names) {
    FieldPath path{{}, type};
    for (std::string_view name : names) {
        // A null record means the path has left the records, so only a vector part can follow.
        // After it the type is float, which has no parts, and a further name fails.
        if (!record) {
            auto axis = path.type ? VectorComponent(path.type->kind, name) : std::nullopt;
            if (!axis) return std::nullopt;
            path.steps.push_back(*axis);
            path.type = &FieldTypeOf<float>();
            continue;
        }
        const FieldInfo* field = record->FindField(name);
        if (!field) return std::nullopt;
        // Keeps the function that finds the field, not an address, so one path works on whichever
        // component a frame turns up.
        path.steps.push_back([address = field->address](const void* v) -> const void* {
            return address(const_cast<void*>(v));
        });
        path.type = field->type;
        // A field that is itself a record lets the next name go one level deeper.
        record = field->type->kind == FieldKind::Record ? Registry::Find(field->type->type) : nullptr;
    }
    return path;
}

const ClassInfo* RecordOf(const FieldType& type) {
    return type.kind == FieldKind::Record ? Registry::Find(type.type) : nullptr;
}

// Takes exactly "transform" and one property, so the vector is traced whole and a further ".x" is
// refused. The getter is picked while parsing and called on each read.
std::optional<TraceProbe> TransformProbe(const ClassInfo& cls, const std::vector<std::string_view>& names) {
    if (names.size() != 2) return std::nullopt;
    Vec3 (Transform::*read)() const = nullptr;
    if (names[1] == "position") read = &Transform::Position;
    else if (names[1] == "localPosition") read = &Transform::LocalPosition;
    else if (names[1] == "localScale") read = &Transform::LocalScale;
    if (!read) return std::nullopt;
    return TraceProbe([&cls, read](World& world) -> Json {
        Component* c = FirstOf(world, cls);
        if (!c) return nullptr;
        // The getter returns by value; this local gives WriteValue an address to read from.
        const Vec3 v = (c->GetObject().GetTransform().*read)();
        return WriteValue(FieldTypeOf<Vec3>(), &v, ReferenceName);
    });
}

// With no steps the starting value itself is written whole.
Json ReadPath(const FieldPath& path, const void* value) {
    for (const Step& step : path.steps) value = step(value);
    return WriteValue(*path.type, value, ReferenceName);
}

// A run-time value registered with VALUE, then its parts: read into a copy each traced frame.
std::optional<TraceProbe> ValueProbe(const ClassInfo& cls, const ValueInfo& value,
                                     std::span<const std::string_view> parts) {
    auto path = ResolveFields(RecordOf(*value.type), value.type, parts);
    if (!path) return std::nullopt;
    return TraceProbe([&cls, &value, path = std::move(*path)](World& world) -> Json {
        Component* c = FirstOf(world, cls);
        if (!c) return nullptr;
        // The shared pointer keeps the copy alive while ReadPath follows pointers into it.
        const std::shared_ptr<const void> copy = value.read(c);
        return ReadPath(path, copy.get());
    });
}

std::optional<TraceProbe> ComponentProbe(const ClassInfo& cls, const std::vector<std::string_view>& names) {
    // The order settles name clashes: "transform" comes first, then a field, then a registered
    // value.
    if (names.front() == "transform") return TransformProbe(cls, names);
    if (!cls.FindField(names.front()))
        if (const ValueInfo* value = cls.FindValue(names.front()))
            return ValueProbe(cls, *value, std::span(names).subspan(1));
    // The type can start as null because names has at least one entry here, and the first step
    // sets it.
    auto path = ResolveFields(&cls, nullptr, names);
    if (!path) return std::nullopt;
    return TraceProbe([&cls, path = std::move(*path)](World& world) -> Json {
        Component* c = FirstOf(world, cls);
        return c ? ReadPath(path, c) : Json();
    });
}

Json FromTraceValue(const TraceValue& value) {
    // An empty value becomes JSON null; the other alternatives convert directly.
    return std::visit([](const auto& v) -> Json {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) return nullptr;
        else return Json(v);
    }, value);
}

// A preference of whichever type it holds; typed reads give their default on another type.
Json RawPreference(const std::string& key) {
    // Each read passes an unlikely default, and getting that back means the key is absent or holds
    // another type, so the next type is tried. NAN needs isnan because it does not equal itself.
    constexpr int kNoInt = std::numeric_limits<int>::min();
    if (int i = Prefs::GetInt(key, kNoInt); i != kNoInt) return i;
    if (float f = Prefs::GetFloat(key, NAN); !std::isnan(f)) return f;
    const std::string absent = "\x01";
    if (std::string s = Prefs::GetString(key, absent); s != absent) return s;
    return nullptr;
}

std::optional<TraceProbe> ProbeFor(std::string_view expression) {
    if (expression == "scene") return TraceProbe([](World& world) -> Json { return world.Scenes().ActiveName(); });
    // Tested before splitting at dots, so a key may contain them: "pref:audio.volume" reads the
    // key "audio.volume". The key is copied, as the expression is a view that may not last.
    if (expression.starts_with("pref:") && expression.size() > 5)
        return TraceProbe([key = std::string(expression.substr(5))](World&) { return RawPreference(key); });
    auto names = Split(expression, '.');
    if (names.size() < 2) return std::nullopt;
    for (std::string_view name : names)
        if (name.empty()) return std::nullopt;
    const std::string_view prefix = names.front();
    names.erase(names.begin());
    // A source hides a class of the same name. It takes a single name, resolved now; the reader it
    // returns is what runs on traced frames.
    if (auto source = Sources().find(prefix); source != Sources().end()) {
        if (names.size() != 1) return std::nullopt;
        auto read = source->second(names.front());
        if (!read) return std::nullopt;
        return TraceProbe([read = std::move(*read)](World&) { return FromTraceValue(read()); });
    }
    const ClassInfo* cls = Registry::Find(prefix);
    return cls ? ComponentProbe(*cls, names) : std::nullopt;
}

}  // namespace

// Adding a prefix that is already present replaces its source.
void AddTraceSource(std::string prefix, TraceSource source) { Sources()[std::move(prefix)] = std::move(source); }

std::optional<Trace> Trace::Parse(std::string_view expressions, std::string& error) {
    Trace trace;
    // An empty piece, as in "a.b,,c.d", matches no form and is refused like an unknown name.
    for (std::string_view expression : Split(expressions, ',')) {
        auto probe = ProbeFor(expression);
        if (!probe) {
            error = "--trace: unknown type or field in '" + std::string(expression) + "'";
            return std::nullopt;
        }
        trace.probes_.emplace_back(std::string(expression), std::move(*probe));
    }
    return trace;
}

void Trace::Write(World& world, int frame, float time, std::ostream& out) const {
    OrderedJson line;
    line["frame"] = frame;
    line["time"] = ShortestDecimal(time);
    // The ordered JSON type keeps the columns in the order the expressions were given, after frame
    // and time. An expression given twice shares one key.
    for (const auto& [name, probe] : probes_) line[name] = OrderedJson(probe(world));
    out << line.dump() << '\n';
}

LogTrace::LogTrace(std::ostream& out, const int& frame) {
    // The sink holds references to the stream and the frame counter, so both must live as long as
    // this object.
    Log::SetSink([&out, &frame](const LogEntry& entry) {
        static constexpr const char* kLevels[] = {"Info", "Warning", "Error"};
        OrderedJson line;
        line["frame"] = frame;
        // The level's number is the index, so kLevels has to follow the order of the enum.
        line["log"] = kLevels[static_cast<int>(entry.level)];
        line["text"] = entry.context.empty() ? entry.message : entry.context + ": " + entry.message;
        out << line.dump() << '\n';
    });
}

// Clears the sink, so no later log entry is written through references that may have ended.
LogTrace::~LogTrace() { Log::SetSink({}); }

}  // namespace harness
