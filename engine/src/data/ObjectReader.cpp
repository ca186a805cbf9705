// Reads template and scene documents into objects: placement, components and their fields,
// nested template instances with overrides, and references resolved once everything exists.
#include <algorithm>
#include <set>

#include "data/CallCheck.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/data/ObjectFile.h"
#include "engine/data/TemplateLibrary.h"

namespace engine {
namespace {

// 1-based line and column of a byte offset.
std::string LineColumn(std::string_view text, size_t offset) {
    // An offset past the end is clamped, so an error reported at the end of the text still gets a
    // position. Columns count bytes, so a multi-byte UTF-8 character advances the column by more
    // than one. For "a\nbc" and offset 3 the loop passes "a", the newline and "b", and gives
    // "2:2".
    offset = std::min(offset, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

// Pointer to a member of a JSON object, or null.
const Json* Member(const Json& j, const char* key) {
    // A value that is not an object gives null like a missing key does, so callers can ask before
    // they have checked the type of the entry.
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// Builds the objects of one document in two steps. ReadObject creates the tree and fills it in,
// queuing each reference it meets; Finish then resolves the queue and switches scene roots on. Use
// one reader per document, read all its entries first and call Finish once after them. A mistake
// in an entry is logged with its object path, and reading goes on with the next key or entry.
class ObjectReader {
public:
    ObjectReader(World& world, std::string_view file, bool asTemplate)
        : world_(world), file_(file), asTemplate_(asTemplate) {
        reader_.layers = &world.Layers();
        // Both callbacks capture this, so a reader must stay where it was constructed; a copied or
        // moved one would still report to and queue into the old object.
        reader_.error = [this](const std::string& field, const std::string& message) { Error(field, message); };
        reader_.reference = [this](const Json& ref, const std::string& field, std::function<bool(Object*)> set) {
            // The current path is stored with the reference because path_ will have moved on by
            // the time Finish reports a problem with it.
            pending_.push_back({ref, path_, field, std::move(set)});
        };
    }

    // Reads one object entry; `name` replaces the entry's own name (for template roots).
    Object* ReadObject(const Json& j, Transform* parent, const std::string& parentPath, const std::string* name) {
        // The name is settled before anything is created, so that even an entry that fails below
        // is logged under a useful path.
        std::string ownName = name ? *name : "Object";
        if (const Json* n = Member(j, "name"); n && n->is_string() && !name) ownName = n->get<std::string>();
        path_ = parentPath.empty() ? ownName : parentPath + "/" + ownName;
        if (!j.is_object()) {
            Error("", "an object entry must be a JSON object");
            return nullptr;
        }
        Object* o = nullptr;
        if (const Json* t = Member(j, "template")) {
            // A non-string "template" value also ends up as a null source, and the message below
            // tells the two cases apart. Either way the entry is dropped together with its
            // children, since nothing has been created yet.
            const Object* source = t->is_string() ? LoadTemplate(world_, t->get<std::string>()) : nullptr;
            if (!source) {
                Error("template", t->is_string() ? "missing template '" + t->get<std::string>() + "'"
                                                 : "expected a resource path");
                return nullptr;
            }
            // A nested instance goes straight under its parent. A root becomes either a template
            // copy or an inactive scene object, so its overrides and components can be read before
            // Finish activates it.
            o = parent        ? world_.Instantiate(*source, parent)
                : asTemplate_ ? world_.CopyAsTemplate(*source)
                              : world_.InstantiateInactive(*source);
            // An entry without a name takes the name of its template, while one explicitly named
            // "Object" keeps that name. That is why the key is looked up again and not just the
            // text compared.
            o->SetName(ownName == "Object" && !Member(j, "name") ? source->Name() : ownName);
            // The name may just have changed to that of the template, so the path is rebuilt for
            // the messages and queued references that follow.
            path_ = parentPath.empty() ? o->Name() : parentPath + "/" + o->Name();
            if (!parent && !asTemplate_) rootActive_.emplace_back(o, source->ActiveSelf());
        } else {
            o = parent ? world_.CreateObject(ownName, parent) : asTemplate_ ? world_.CreateTemplate(ownName) : NewRoot(ownName);
        }
        // Entries that failed have returned already, so roots_ holds no null. Path references
        // start their search from this list.
        if (!parent) roots_.push_back(o);
        ReadBody(*o, j, parent == nullptr);
        return o;
    }

    // Resolves the references of the file, then activates the scene roots.
    void Finish() {
        // References wait until here because the target may come later in the document than the
        // field that points to it.
        for (const Pending& p : pending_) {
            path_ = p.objectPath;
            Object* target = Resolve(p.ref, p.field);
            // A null target was already reported by Resolve. When the setter returns false, the
            // object exists but does not fit the type of the field.
            if (target && !p.set(target))
                Error(p.field, "'" + target->Name() + "' has no component of the referenced type");
        }
        pending_.clear();
        // Bindings are checked after the references are set and before any scene root is
        // activated.
        for (Object* root : roots_) detail::CheckBindings(*root, file_);
        // This comes last, so activation finds the fields and references of all roots in place,
        // including those of roots further down the file. For a template the list is empty.
        for (auto [o, active] : rootActive_) o->SetActive(active);
    }

    const std::vector<Object*>& Roots() const { return roots_; }

private:
    // A reference waiting for Finish. It owns copies of the JSON and the paths, so it does not
    // depend on the state of the reader at the time it was queued.
    struct Pending {
        Json ref;
        std::string objectPath, field;
        std::function<bool(Object*)> set;
    };

    Object* NewRoot(const std::string& name) {
        Object* o = world_.CreateObject(name);
        o->SetActive(false);  // no hook before the fields are in place
        return o;
    }

    void Error(const std::string& field, const std::string& message) {
        Log::Error(file_ + ": " + path_ + (field.empty() ? "" : ": " + field) + ": " + message);
    }

    // Applies the keys of an entry to an object that already exists, whether newly made or
    // instantiated. Children are read by recursion through ReadObject, with this object's
    // transform as parent.
    void ReadBody(Object& o, const Json& j, bool isRoot) {
        const std::string myPath = path_;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const Json& v = it.value();
            // Reading children leaves path_ at the last descendant, so it is put back before each
            // key; otherwise later messages would name the wrong object.
            path_ = myPath;
            if (key == "name" || key == "template") {
                // ReadObject has already used both keys. They are listed here so they do not count
                // as unknown, and a name of the wrong type is reported.
                if (key == "name" && !v.is_string()) Error("name", "expected a string");
            } else if (key == "id") {
                if (!v.is_string()) Error("id", "expected a string");
                else if (!ids_.emplace(v.get<std::string>(), &o).second) Error("id", "the id '" + v.get<std::string>() + "' is used twice");
            } else if (key == "tag") {
                if (v.is_string()) o.SetTag(v.get<std::string>());
                else Error("tag", "expected a string");
            } else if (key == "layer") {
                ReadLayer(o, v);
            } else if (key == "active") {
                if (!v.is_boolean()) Error("active", "expected true or false");
                else if (isRoot && !o.IsTemplate()) rootActive_.emplace_back(&o, v.get<bool>());
                else o.SetActive(v.get<bool>());
            } else if (key == "transform") {
                ReadTransform(o.GetTransform(), v);
            } else if (key == "components") {
                if (!v.is_array()) Error("components", "expected a list");
                else for (const Json& c : v) ReadComponent(o, c);
            } else if (key == "overrides") {
                ReadOverrides(o, v);
            } else if (key == "children") {
                if (!v.is_array()) Error("children", "expected a list");
                else for (const Json& c : v) ReadObject(c, &o.GetTransform(), myPath, nullptr);
            } else {
                Error(key, "unknown key of an object");
            }
        }
        path_ = myPath;
        // A root for which no flag was recorded defaults to active. Without this entry it would
        // stay inactive, since scene roots are created that way.
        if (isRoot && !o.IsTemplate() && std::none_of(rootActive_.begin(), rootActive_.end(), [&](auto& p) { return p.first == &o; }))
            rootActive_.emplace_back(&o, true);
    }

    void ReadLayer(Object& o, const Json& v) {
        int layer = -1;
        // A number must lie from 0 to kCount - 1 and a string must be a known layer name.
        // Everything else, such as 2.5 or true, leaves -1 and is reported, and the object keeps
        // its layer.
        if (v.is_number_integer()) layer = v.get<int>() >= 0 && v.get<int>() < LayerTable::kCount ? v.get<int>() : -1;
        else if (v.is_string()) layer = world_.Layers().NameToLayer(v.get<std::string>());
        if (layer < 0) Error("layer", "unknown layer " + v.dump());
        else o.SetLayer(layer);
    }

    void ReadTransform(Transform& t, const Json& v) {
        if (!v.is_object()) {
            Error("transform", "expected an object");
            return;
        }
        static const FieldType& vec3 = FieldTypeOf<Vec3>();
        // Only the parts given in the document are set. Position, rotation and scale are
        // independent, so an instance that moves its template need not repeat the scale.
        for (auto it = v.begin(); it != v.end(); ++it) {
            Vec3 value = it.key() == "scale" ? Vec3{1, 1, 1} : Vec3{};
            const std::string field = "transform." + it.key();
            if (it.key() == "rotation" && it->is_number()) {
                // A single number is a turn about z: 90 becomes the Euler angles (0, 0, 90).
                // ObjectWriter writes flat rotations in this short form.
                t.SetLocalEulerAngles({0, 0, it->get<float>()});
            } else if (it.key() == "scale" && it->is_number()) {
                float s = it->get<float>();
                // A single number scales all axes alike, so 2 becomes (2, 2, 2).
                t.SetLocalScale({s, s, s});
            } else if (it.key() == "position" || it.key() == "rotation" || it.key() == "scale") {
                if (it.key() == "scale" && it->is_array() && it->size() == 2) value = {1, 1, 1};
                // A value that cannot be read skips the setters below, so the transform keeps what
                // it had for that part.
                if (!ReadValue(vec3, &value, *it, reader_, field)) continue;
                // A scale of two numbers leaves depth unscaled, so [2, 3] becomes (2, 3, 1).
                // Setting z after the read makes this hold whatever the read put there.
                if (it.key() == "scale" && it->is_array() && it->size() == 2) value.z = 1;
                if (it.key() == "position") t.SetLocalPosition(value);
                else if (it.key() == "rotation") t.SetLocalEulerAngles(value);
                else t.SetLocalScale(value);
            } else {
                Error(field, "unknown key of a transform (position, rotation, scale)");
            }
        }
    }

    void ReadComponent(Object& o, const Json& c) {
        const Json* type = Member(c, "type");
        if (!type || !type->is_string()) {
            Error("components", "a component needs a \"type\" name");
            return;
        }
        const std::string typeName = type->get<std::string>();
        const ClassInfo* cls = Registry::Find(typeName);
        // A class without a create function is registered but abstract, so it is refused with its
        // own message.
        if (!cls || !cls->create) {
            Error(typeName, cls ? "this class cannot be created (abstract)" : "unknown component type");
            return;
        }
        Component* component = o.AddComponent(*cls);
        // AddComponent can return null; the rest of the entry then has no component to apply to
        // and is left out.
        if (!component) return;
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() == "type") continue;
            if (it.key() == "enabled") {
                if (it->is_boolean()) component->SetEnabled(it->get<bool>());
                else Error(typeName + ".enabled", "expected true or false");
            } else if (it.key() == "fields") {
                // Each field is handled on its own, so one unknown name does not stop the others
                // from being set.
                if (!it->is_object()) Error(typeName, "\"fields\" must be an object");
                else for (auto f = it->begin(); f != it->end(); ++f) ReadField(*component, f.key(), f.value());
            } else {
                Error(typeName + "." + it.key(), "unknown key of a component (type, enabled, fields)");
            }
        }
    }

    void ReadField(Component& component, const std::string& name, const Json& value) {
        const std::string label = component.Class().name + "." + name;
        const FieldInfo* f = component.Class().FindField(name);
        if (!f) {
            Error(label, "unknown field");
            return;
        }
        // The value is written directly into the component's memory through the address given by
        // the field info. Object references go through reader_.reference and are set in Finish.
        ReadValue(*f->type, f->address(&component), value, reader_, label);
    }

    // "Component.field" sets a field of the instance root; "Child/Path/Component.field" one of
    // a descendant.
    void ReadOverrides(Object& o, const Json& v) {
        if (!v.is_object()) {
            Error("overrides", "expected an object of \"Component.field\": value");
            return;
        }
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string& key = it.key();
            // The last slash ends the child path, and the first dot after it ends the class name.
            // "Arm/Hand/Light.color" has its slash at 8, leaving "Light.color", and the dot at 5
            // gives the class "Light" and the field "color". A dot in a child's name does no harm,
            // as only the last piece is searched.
            size_t slash = key.rfind('/');
            std::string last = slash == std::string::npos ? key : key.substr(slash + 1);
            size_t dot = last.find('.');
            Object* target = &o;
            if (slash != std::string::npos) target = FindBelow(o, key.substr(0, slash));
            if (!target || dot == std::string::npos || dot == 0) {
                Error(key, target ? "an override is named \"Component.field\"" : "no such child in the instance");
                continue;
            }
            const std::string className = last.substr(0, dot);
            Component* component = nullptr;
            // The class name must match exactly, and with several components of that class the
            // first one gets the override.
            for (const auto& c : target->Components())
                if (c->Class().name == className) {
                    component = c.get();
                    break;
                }
            if (!component) {
                Error(key, "the instance has no " + className + " component");
                continue;
            }
            const std::string saved = path_;
            // The child path is added while the field is read, so errors and queued references
            // name the descendant and not the instance root.
            if (target != &o) path_.append("/").append(key, 0, slash);
            ReadField(*component, last.substr(dot + 1), it.value());
            path_ = saved;
        }
    }

    // Walks down one name at a time and stops with null at the first missing child. For "Arm/Hand"
    // it looks up "Arm", moves start to 4, looks up "Hand", and ends as start becomes 9, past the
    // size of 8.
    static Object* FindBelow(Object& from, const std::string& path) {
        Transform* t = &from.GetTransform();
        for (size_t start = 0; t && start <= path.size();) {
            size_t slash = path.find('/', start);
            if (slash == std::string::npos) slash = path.size();
            t = t->Find(path.substr(start, slash - start));
            start = slash + 1;
        }
        return t ? &t->GetObject() : nullptr;
    }

    // Tries the forms in the order id, path, template, and the first one present as a string
    // decides. Null means the failure has been logged, so the caller must not report it again.
    Object* Resolve(const Json& ref, const std::string& field) {
        if (const Json* id = Member(ref, "ref"); id && id->is_string()) {
            auto it = ids_.find(id->get<std::string>());
            if (it != ids_.end()) return it->second;
            Error(field, "no object with the id '" + id->get<std::string>() + "' in this file");
            return nullptr;
        }
        if (const Json* p = Member(ref, "path"); p && p->is_string()) {
            const std::string path = p->get<std::string>();
            const std::string first = path.substr(0, path.find('/'));
            // Several roots may share a name. One that lacks the child does not end the search;
            // the next root of that name is tried. For "Root/Child" the first piece picks the root
            // and FindBelow gets "Child".
            for (Object* root : roots_) {
                if (root->Name() != first) continue;
                if (first.size() == path.size()) return root;
                if (Object* found = FindBelow(*root, path.substr(first.size() + 1))) return found;
            }
            Error(field, "no object at the path '" + path + "' in this file");
            return nullptr;
        }
        if (const Json* t = Member(ref, "template"); t && t->is_string()) {
            const Object* tpl = LoadTemplate(world_, t->get<std::string>());
            if (!tpl) Error(field, "missing template '" + t->get<std::string>() + "'");
            // The field setters take a plain Object pointer, hence the cast; the reader itself
            // changes nothing in the referenced template.
            return const_cast<Object*>(tpl);
        }
        Error(field, "a reference is {\"ref\": id}, {\"path\": \"Root/Child\"} or {\"template\": path}, got " + ref.dump());
        return nullptr;
    }

    World& world_;
    std::string file_;
    bool asTemplate_;
    FieldReader reader_;
    // Path of the object being read, used by Error. Whoever changes it for a nested object must
    // restore it or have the caller do so.
    std::string path_;
    // Ids given in this document. Each reader has its own map, so two documents can use the same
    // id.
    std::unordered_map<std::string, Object*> ids_;
    std::vector<Object*> roots_;
    // Active flags of scene roots, held back until Finish and applied there in the order they were
    // added.
    std::vector<std::pair<Object*, bool>> rootActive_;
    std::vector<Pending> pending_;
};

}  // namespace

namespace {

// Warns of a key given twice in one JSON object (the parser keeps the last), naming where.
class DuplicateKeyCheck {
public:
    explicit DuplicateKeyCheck(std::string_view file) : file_(file) {}

    // Called by the parser for each event. It keeps one frame per open object or array, and
    // returns true throughout so that nothing is left out of the parsed document.
    bool operator()(int, Json::parse_event_t event, const Json& parsed) {
        using Event = Json::parse_event_t;
        switch (event) {
            case Event::object_start: frames_.emplace_back().object = true; break;
            case Event::array_start: frames_.emplace_back(); break;
            case Event::key: {
                Frame& top = frames_.back();
                top.key = parsed.get<std::string>();
                if (!top.keys.insert(top.key).second)
                    Log::Warning(file_ + ": " + Where() + " has the key \"" + top.key + "\" twice; the last one is used");
                break;
            }
            case Event::object_end:
            case Event::array_end:
                // The frame is closed first, then the fall through counts the finished container
                // as one element of the array around it.
                frames_.pop_back();
                [[fallthrough]];
            case Event::value:
                if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
                break;
        }
        return true;
    }

private:
    struct Frame {
        bool object = false;
        std::set<std::string, std::less<>> keys;
        std::string key;
        // Position of the current element; it only advances for arrays. An object is located by
        // its key instead.
        size_t index = 0;
    };

    // The object holding the current key, as a JSON pointer ("the top object" for the root).
    std::string Where() const {
        std::string path;
        // The innermost frame is the object with the repeated key, so only the frames around it
        // form the path. In the second entry of a scene's list this gives "/objects/1".
        for (size_t i = 0; i + 1 < frames_.size(); ++i)
            path += "/" + (frames_[i].object ? frames_[i].key : std::to_string(frames_[i].index));
        return path.empty() ? "the top object" : "the object at " + path;
    }

    std::string file_;
    std::vector<Frame> frames_;
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string_view file) {
    try {
        // The two flags turn on exceptions, which the handlers below rely on, and let the parser
        // skip comments in the text.
        return Json::parse(text.begin(), text.end(), DuplicateKeyCheck(file), true, true);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // Drop the library's "[json.exception.parse_error.101] parse error at line 1, column 2: " prefix.
        if (size_t colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        // The library counts bytes from 1 and LineColumn takes an offset from 0. A byte of 0 is
        // kept at 0, as subtracting would wrap around to a huge offset.
        Log::Error(std::string(file) + ":" + LineColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": malformed JSON: " + what);
    } catch (const Json::exception& e) {
        // A number too large for a double is reported this way, with no position.
        Log::Error(std::string(file) + ": malformed JSON: " + e.what());
    }
    return std::nullopt;
}

Object* BuildTemplate(World& world, const Json& document, std::string_view file, std::string name) {
    if (!document.is_object()) {
        Log::Error(std::string(file) + ": a template file holds one object, got " + std::string(document.type_name()));
        return nullptr;
    }
    // The root takes the name passed in, not the one in the document, so path references inside
    // the template must begin with the passed name. The result is null if the root entry could not
    // be read.
    ObjectReader reader(world, file, true);
    Object* root = reader.ReadObject(document, nullptr, "", &name);
    reader.Finish();
    return root;
}

std::vector<Object*> BuildScene(World& world, const Json& document, std::string_view file) {
    const Json* objects = Member(document, "objects");
    if (!objects || !objects->is_array()) {
        Log::Error(std::string(file) + ": a scene file is {\"objects\": [...]}");
        return {};
    }
    // One reader serves all entries, so ids and paths reach across roots. Entries that fail are
    // logged and missing from the returned list, while the others are still built.
    ObjectReader reader(world, file, false);
    for (const Json& entry : *objects) reader.ReadObject(entry, nullptr, "", nullptr);
    reader.Finish();
    return reader.Roots();
}

}  // namespace engine
