// Objects: activation, components and by-name messages.
#include "engine/Object.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

namespace detail {
// Keeps an object's effective active state in step with its own flag and its ancestors, and
// attaches and messages its components. SetActive and hierarchy changes both lead to
// RefreshActive, which switches the components through the world and then descends into the
// children. AddComponent builds a component from its class entry and passes it to Attach, which
// fills in owner, class, id and serial before the world sees it. An object holds its slot id from
// construction to destruction.
Id IdOf(const Object* object) { return object ? object->id_ : Id{}; }
Id IdOf(const Component* component) { return component ? component->id_ : Id{}; }
Transform* TransformOf(Object* object) { return object ? &object->GetTransform() : nullptr; }
Object* OwnerOf(Transform* transform) { return transform ? &transform->GetObject() : nullptr; }
}  // namespace detail

Object::Object(World& world, std::string name, bool isTemplate)
    : world_(world), name_(std::move(name)), isTemplate_(isTemplate) {
    id_ = detail::ObjectSlots::Instance().Add(this);
}

Object::~Object() { detail::ObjectSlots::Instance().Remove(id_); }

void Object::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerTable::kCount) {
        Log::Error("Layer " + std::to_string(layer) + " is out of range 0..31", this);
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    for (System* s : world_.systems_) s->OnLayerChanged(*this);
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void Object::OnHierarchyChanged() { RefreshActive(); }

void Object::RefreshActive() {
    // SetActive has already stored the flag by now, so a change made while the scene is being
    // built is kept and only its effect is held back.
    if (world_.buildingScene_ || isTemplate_ || pendingDestroy_) return;
    Transform* parent = transform_.Parent();
    bool should = activeSelf_ && (!parent || parent->GetObject().activeInHierarchy_);
    if (should == activeInHierarchy_) return;
    activeInHierarchy_ = should;
    // Hooks may add components, create children or deactivate this object again: index loops
    // and a re-check before every hook.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_ == should; ++i) {
        Component& c = *components_[i];
        if (should) {
            world_.ActivateComponent(c);
        } else {
            // Routines are stopped first, so none is left when the component is deactivated.
            c.StopAllRoutines();
            world_.DeactivateComponent(c);
        }
    }
    // A copy, because hooks run by a child may change the list of children during the loop.
    std::vector<Transform*> children = transform_.Children();
    for (Transform* child : children) {
        // If a child's hook switched this object back, the nested refresh has already dealt with
        // the children, and going on would apply an outdated state.
        if (activeInHierarchy_ != should) return;
        child->GetObject().RefreshActive();
    }
}

Component* Object::AddComponent(const ClassInfo& cls) {
    if (!cls.create) {
        Log::Error("Cannot add " + cls.name + ": it is abstract or not registered", this);
        return nullptr;
    }
    auto component = cls.create();
    Component* raw = component.get();
    Attach(std::move(component), cls);
    return raw;
}

void Object::Attach(std::unique_ptr<Component> component, const ClassInfo& cls) {
    Component& c = *component;
    c.object_ = this;
    c.class_ = &cls;
    c.id_ = detail::ComponentSlots::Instance().Add(&c);
    c.serial_ = world_.nextSerial_++;
    components_.push_back(std::move(component));
    // Components of a template get an id and a serial but are not registered with the world.
    if (!isTemplate_) world_.Register(c);
    if (activeInHierarchy_) world_.ActivateComponent(c);
}

std::vector<Component*> Object::Behaviours() const {
    std::vector<Component*> out;
    for (const auto& c : components_)
        if (c->IsBehaviour()) out.push_back(c.get());
    return out;
}

void Object::SendMessage(std::string_view method, const MethodArg& arg) {
    if (!activeInHierarchy_) return;
    // Receivers are fixed before the first call, so a component added by a handler does not get
    // this message, and one that is gone by its turn is skipped.
    std::vector<Ref<Component>> receivers;
    receivers.reserve(components_.size());
    for (const auto& c : components_) receivers.emplace_back(c.get());
    for (const Ref<Component>& r : receivers)
        if (Component* c = r.Get()) c->SendToSelf(method, arg);
}

}  // namespace engine
