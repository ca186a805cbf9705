// Writes object trees back to the template and scene file form; fields equal to the class
// defaults are left out, references become local ids.
#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/data/ObjectFile.h"
#include "engine/data/TemplateLibrary.h"

namespace engine {
namespace {

// Turns object trees into JSON that ObjectReader can read. Collect must have run for every root
// before the first WriteCollected, because an object may be written before the field that refers
// to it is reached, and its id has to be known by then. Template instances are written out in full
// as ordinary objects.
class ObjectWriter {
public:
    explicit ObjectWriter(const std::vector<const Object*>& roots) {
        // All roots are entered up front, so a reference from one root's tree into another's
        // counts as internal.
        for (const Object* root : roots)
            for (Transform* t : const_cast<Object*>(root)->GetTransform().Descendants()) inside_.insert(&t->GetObject());
    }

    // Writing takes two passes: the first finds which objects are referenced and names them,
    // the second writes the ids onto them.
    void Collect(const Object& root) {
        collecting_ = true;
        // The JSON is thrown away; what counts are the ids that Reference hands out on the way.
        // Warnings are held back during this pass, so each shows up once, in the second.
        WriteObject(root);
        collecting_ = false;
    }
    Json WriteCollected(const Object& root) { return WriteObject(root); }

private:
    Json Reference(const Object* target) {
        // This test comes before the template test, so when a template itself is written, links
        // between its own parts become ids and not a path to the template.
        if (inside_.count(target)) return {{"ref", IdOf(target)}};
        if (target->IsTemplate()) {
            if (auto* library = target->GetWorld().FindSystem<TemplateLibrary>()) {
                std::string path = library->PathOf(target);
                if (!path.empty()) return {{"template", path}};
            }
        }
        if (!collecting_) Log::Warning("Writing objects: a reference to '" + target->Name() + "' leaves the written tree; written as null");
        return nullptr;
    }

    const std::string& IdOf(const Object* target) {
        auto it = ids_.find(target);
        if (it != ids_.end()) return it->second;
        std::string id = target->Name();
        // Ids are object names made unique by a number: three referenced objects called "Coin" get
        // "Coin", "Coin 2" and "Coin 3". An object keeps its id once given, so both passes agree.
        for (int n = 2; usedIds_.count(id); ++n) id = target->Name() + " " + std::to_string(n);
        usedIds_.insert(id);
        return ids_[target] = id;
    }

    // Makes one component per class on first use and keeps it as long as the writer, to compare
    // fields against.
    const Component& DefaultOf(const ClassInfo& cls) {
        auto& slot = defaults_[&cls];
        if (!slot) slot = cls.create();
        return *slot;
    }

    Json WriteObject(const Object& o) {
        Json j;
        j["name"] = o.Name();
        // Only objects that something refers to have an entry here, so the others are written
        // without an id.
        if (auto it = ids_.find(&o); it != ids_.end()) j["id"] = it->second;
        if (o.Tag() != "Untagged") j["tag"] = o.Tag();
        const LayerTable& layers = o.GetWorld().Layers();
        // A layer without a name is written as its number; ReadLayer accepts both forms.
        if (o.Layer() != 0) j["layer"] = layers.LayerToName(o.Layer()).empty() ? Json(o.Layer()) : Json(layers.LayerToName(o.Layer()));
        if (!o.ActiveSelf()) j["active"] = false;
        Json transform = WriteTransform(o.GetTransform());
        if (!transform.empty()) j["transform"] = transform;
        RefWriter refs = [this](const Object* target) { return Reference(target); };
        for (const auto& c : o.Components()) {
            const ClassInfo& cls = c->Class();
            Json component = {{"type", cls.name}};
            if (!c->Enabled()) component["enabled"] = false;
            Json fields = Json::object();
            const Component& defaults = DefaultOf(cls);
            cls.ForEachField([&](const FieldInfo& f) {
                Json value = WriteValue(*f.type, f.address(c.get()), refs, &layers);
                // Values are compared in their written form, so a field is left out exactly when
                // its JSON equals that of a fresh component.
                if (value != WriteValue(*f.type, f.address(const_cast<Component*>(&defaults)), nullptr, &layers))
                    fields[f.name] = std::move(value);
            });
            if (!fields.empty()) component["fields"] = std::move(fields);
            // The component is listed even when all its fields are default, since its presence
            // must survive.
            j["components"].push_back(std::move(component));
        }
        for (Transform* child : o.GetTransform().Children()) j["children"].push_back(WriteObject(child->GetObject()));
        return j;
    }

    static Json WriteTransform(const Transform& t) {
        static const FieldType& vec3 = FieldTypeOf<Vec3>();
        Json j = Json::object();
        if (t.LocalPosition() != Vec3{}) {
            Vec3 p = t.LocalPosition();
            j["position"] = WriteValue(vec3, &p, nullptr);
        }
        if (t.LocalRotation() != Quat{}) {
            Vec3 e = t.LocalEulerAngles();
            // A rotation about z alone is written as one number, so (0, 0, 90) becomes 90. The
            // tolerance absorbs small rounding left in x and y by the conversion from the
            // quaternion.
            if (std::fabs(e.x) < 1e-4f && std::fabs(e.y) < 1e-4f) j["rotation"] = e.z;
            else j["rotation"] = WriteValue(vec3, &e, nullptr);
        }
        if (t.LocalScale() != Vec3{1, 1, 1}) {
            Vec3 s = t.LocalScale();
            j["scale"] = WriteValue(vec3, &s, nullptr);
        }
        return j;
    }

    std::unordered_set<const Object*> inside_;
    std::unordered_map<const Object*, std::string> ids_;
    std::unordered_set<std::string> usedIds_;
    std::unordered_map<const ClassInfo*, std::unique_ptr<Component>> defaults_;
    bool collecting_ = false;
};

}  // namespace

Json WriteTemplate(const Object& root) {
    ObjectWriter writer({&root});
    writer.Collect(root);
    return writer.WriteCollected(root);
}

Json WriteScene(const std::vector<const Object*>& roots) {
    ObjectWriter writer(roots);
    // Every root is collected before any is written. If the second root refers to the first, the
    // first would otherwise already be written without its id.
    for (const Object* root : roots) writer.Collect(*root);
    Json objects = Json::array();
    for (const Object* root : roots) objects.push_back(writer.WriteCollected(*root));
    return {{"objects", objects}};
}

}  // namespace engine
