// The class registry: entries by C++ type and by name, and field remapping for records.
#include "engine/Reflection.h"

#include <map>
#include <unordered_map>

#include "engine/Log.h"

namespace engine {
namespace {

// Holds one ClassInfo for each requested C++ type and finds it by type or by name. Of creates an
// entry on first request and byType owns it; Publish then files a plain pointer under its name, so
// until that call an entry can be found by type only. Member lookups climb from a class through
// its bases, and RemapRecord uses an entry to adjust the references inside a record.
struct Tables {
    std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>> byType;
    std::map<std::string, ClassInfo*, std::less<>> byName;
};

Tables& GetTables() {
    static Tables tables;
    return tables;
}

}  // namespace

const MethodInfo* ClassInfo::FindMethod(std::string_view methodName) const {
    // The search starts at the class itself, so a method of a derived class hides one of the same
    // name in its base.
    for (const ClassInfo* c = this; c; c = c->base)
        for (const MethodInfo& m : c->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

const FieldInfo* ClassInfo::FindField(std::string_view fieldName) const {
    for (const ClassInfo* c = this; c; c = c->base)
        for (const FieldInfo& f : c->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const ValueInfo* ClassInfo::FindValue(std::string_view valueName) const {
    for (const ClassInfo* c = this; c; c = c->base)
        for (const ValueInfo& v : c->values)
            if (v.name == valueName) return &v;
    return nullptr;
}

void ClassInfo::ForEachField(const std::function<void(const FieldInfo&)>& visit) const {
    // Base fields come first, outermost base at the front, the reverse of the lookup order above.
    if (base) base->ForEachField(visit);
    for (const FieldInfo& f : fields) visit(f);
}

bool ClassInfo::IsA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == &other) return true;
    return false;
}

namespace Registry {

const ClassInfo* Find(std::string_view name) {
    Tables& t = GetTables();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second;
}

const ClassInfo* Find(std::type_index type) {
    Tables& t = GetTables();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second.get();
}

ClassInfo& Of(std::type_index type, std::string_view fallbackName) {
    auto& slot = GetTables().byType[type];
    // The fallback name is used only on creation; later calls with another name leave the entry
    // alone.
    if (!slot) {
        slot = std::make_unique<ClassInfo>();
        slot->name = std::string(fallbackName);
        slot->type = type;
    }
    return *slot;
}

void Publish(ClassInfo& info) {
    auto [it, added] = GetTables().byName.emplace(info.name, &info);
    // The first class keeps the name. Publishing the same entry again is silent.
    if (!added && it->second != &info) Log::Error("Two classes are registered under the name " + info.name);
}

std::vector<const ClassInfo*> All() {
    std::vector<const ClassInfo*> out;
    // The map is ordered, so the result is sorted by name, and unpublished entries are left out.
    for (const auto& [name, info] : GetTables().byName) out.push_back(info);
    return out;
}

}  // namespace Registry

namespace detail {

void RemapRecord(std::type_index type, void* record, const RefRemap& remap) {
    const ClassInfo* info = Registry::Find(type);
    if (!info) return;
    info->ForEachField([&](const FieldInfo& f) {
        // Fields whose type has no remap function keep their value.
        if (f.type->remap) f.type->remap(f.address(record), remap);
    });
}

}  // namespace detail
}  // namespace engine
