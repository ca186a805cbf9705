/*
 * Loads the build-list scenes and numbered level maps as template trees, then answers questions
 * about them by walking components and their registered fields. The constructor fills `sources_`
 * once, and the later queries only read it. References lead from a scene or map into further
 * templates: `Reached` follows them through `ForEachReference`, `TemplateOf` and `Template`, and
 * `ForEachPlaced` joins the result with the sources' own objects. The log sink is swapped for a
 * silent one around loading and put back afterwards.
 */
#include "level/ContentSources.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/World.h"
#include "engine/data/ObjectFile.h"
#include "engine/data/TemplateLibrary.h"
#include "gameflow/LevelManager.h"

namespace {

// Descends by field kind: a list visits each element, a record each registered field, and an unset
// reference reports nothing. A list of three records with one reference each, one of them unset,
// gives two calls.
void VisitValue(const engine::FieldType& type, void* value, const std::function<void(const engine::Object&)>& found) {
    switch (type.kind) {
        case engine::FieldKind::Reference:
            if (const engine::Object* target = type.getRef(value)) found(*target);
            break;
        case engine::FieldKind::List:
            for (std::size_t i = 0, n = type.size(value); i < n; ++i) VisitValue(*type.element, type.at(value, i), found);
            break;
        case engine::FieldKind::Record:
            if (const engine::ClassInfo* record = engine::Registry::Find(type.type))
                record->ForEachField([&](const engine::FieldInfo& f) { VisitValue(*f.type, f.address(value), found); });
            break;
        default:
            break;
    }
}

// Climbs to the topmost parent; an object without a parent is its own root.
const engine::Object& RootOf(const engine::Object& object) {
    const engine::Transform* t = &object.GetTransform();
    while (t->Parent()) t = t->Parent();
    return t->GetObject();
}

// The root objects of a scene file, each built as a template: read, never woken.
std::vector<const engine::Object*> ReadScene(engine::World& world, const std::filesystem::path& file) {
    std::vector<const engine::Object*> roots;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string name = "scenes/" + file.filename().string();
    const std::optional<engine::Json> document = engine::ParseJson(text.str(), name);
    // An unusable document gives no roots, yet the constructor still lists the scene, so an empty
    // `roots` does not mean the scene is missing from the build list.
    if (!document || !document->is_object() || !document->contains("objects")) return roots;
    for (const engine::Json& entry : (*document)["objects"])
        if (const engine::Object* root = engine::BuildTemplate(world, entry, name, entry.value("name", "")))
            roots.push_back(root);
    return roots;
}

}  // namespace

ContentSources::ContentSources(engine::World& world, const std::filesystem::path& sceneFolder) : world_(world) {
    // The silent sink stays in force until it is restored at the end, so a return added in between
    // must restore it too.
    const engine::Log::Sink previous = engine::Log::SetSink([](const engine::LogEntry&) {});
    for (const std::string& scene : world.Scenes().BuildList())
        sources_.push_back({"scene " + scene, "scenes/" + scene + ".json", ReadScene(world, sceneFolder / (scene + ".json"))});
    for (int level = 1, last = LevelManager::ShippedLevelCount(); level <= last; ++level) {
        const std::string path = LevelManager::LevelMapPath(level);
        // A map that does not load is left out altogether, unlike a scene. The place is the part
        // after the last slash: "LevelMap/Final Level/Level Map 4" becomes "map Level Map 4".
        if (const engine::Object* map = engine::LoadTemplate(world, path))
            sources_.push_back({"map " + path.substr(path.rfind('/') + 1), path, {map}});
    }
    engine::Log::SetSink(previous);
}

// The "scene " prefix keeps maps from matching. The pointer leads into `sources_`, so it must not
// outlive this object.
const ContentSource* ContentSources::Scene(const std::string& name) const {
    for (const ContentSource& source : sources_)
        if (source.place == "scene " + name) return &source;
    return nullptr;
}

// The library is asked about the root, so an object deep inside a template still gives that
// template's path.
std::string ContentSources::TemplateOf(const engine::Object& object) const {
    return world_.GetSystem<engine::TemplateLibrary>().PathOf(&RootOf(object));
}

const engine::Object* ContentSources::Template(const std::string& path) const {
    const engine::Log::Sink previous = engine::Log::SetSink([](const engine::LogEntry&) {});
    const engine::Object* root = engine::LoadTemplate(world_, path);
    engine::Log::SetSink(previous);
    return root;
}

// A worklist taken from the back. A path enters `seen` when first met, so templates that refer to
// each other end the walk: with A to B to A, the second A is dropped.
std::vector<std::string> ContentSources::Reached(const std::vector<const engine::Object*>& roots) const {
    std::vector<std::string> reached;
    std::set<std::string> seen;
    std::vector<const engine::Object*> queue = roots;
    while (!queue.empty()) {
        // Bound to the object, not to the queue's slot, so it stays valid when the callback below
        // pushes and the vector reallocates.
        const engine::Object& root = *queue.back();
        queue.pop_back();
        ForEachComponent(root, [&](const engine::Component& c) {
            ForEachReference(c, [&](const engine::FieldInfo&, const engine::Object& target) {
                const std::string path = TemplateOf(target);
                // An empty path means the target belongs to no template, such as another object of
                // the scene; the second test drops references within the same tree. The insert
                // comes last so that neither case marks a path as seen.
                if (path.empty() || &RootOf(target) == &root || !seen.insert(path).second) return;
                reached.push_back(path);
                if (const engine::Object* next = Template(path)) queue.push_back(next);
            });
        });
    }
    return reached;
}

void ContentSources::ForEachPlaced(
    const std::function<void(const std::string& file, const engine::Component&)>& visit) const {
    // Shared by all sources: a template reached from two scenes is visited for the first one only,
    // under its own path.
    std::set<std::string> seen;
    for (const ContentSource& source : sources_) {
        for (const engine::Object* root : source.roots)
            ForEachComponent(*root, [&](const engine::Component& c) { visit(source.file, c); });
        for (const std::string& path : Reached(source.roots))
            if (const engine::Object* root = Template(path); root && seen.insert(path).second)
                ForEachComponent(*root, [&](const engine::Component& c) { visit(path, c); });
    }
}

// An unregistered class name gives false, just like a component of another class.
bool IsClass(const engine::Component& component, std::string_view className) {
    const engine::ClassInfo* cls = engine::Registry::Find(className);
    return cls && component.Class().IsA(*cls);
}

std::optional<long long> WholeFieldOf(const engine::Component& component, std::string_view name) {
    const engine::FieldInfo* field = component.Class().FindField(name);
    if (!field || !field->type->getInt) return std::nullopt;
    return field->type->getInt(field->address(const_cast<engine::Component*>(&component)));
}

// An empty list gives 0; none means the field is absent or is not a list.
std::optional<std::size_t> ListSizeOf(const engine::Component& component, std::string_view name) {
    const engine::FieldInfo* field = component.Class().FindField(name);
    if (!field || field->type->kind != engine::FieldKind::List) return std::nullopt;
    return field->type->size(field->address(const_cast<engine::Component*>(&component)));
}

// Visits an object's own components before those of its children.
void ForEachComponent(const engine::Object& root, const std::function<void(const engine::Component&)>& visit) {
    for (const auto& component : root.Components()) visit(*component);
    for (const engine::Transform* child : root.GetTransform().Children()) ForEachComponent(child->GetObject(), visit);
}

void ForEachReference(const engine::Component& component,
                      const std::function<void(const engine::FieldInfo& field, const engine::Object& target)>& found) {
    auto* self = const_cast<engine::Component*>(&component);  // the field addresses are read, never written
    component.Class().ForEachField([&](const engine::FieldInfo& f) {
        // Passes on the component's own field, even when the reference sits deeper in a list or
        // record.
        VisitValue(*f.type, f.address(self), [&](const engine::Object& target) { found(f, target); });
    });
}
