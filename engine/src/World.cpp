// The world: object creation and cloning, lifecycle hooks, the frame and deferred destruction.
#include "engine/World.h"

#include <algorithm>

#include "InvokeScheduler.h"
#include "RoutineScheduler.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace engine {
namespace {

// Creates, copies, wakes, updates and frees the objects and components of a world. Activation
// queues a component for Start, and Start enters it in the phase lists that Step runs in a fixed
// order. Destroy only records a request. ProcessDestructions later runs the hooks, marks the dead
// and parks them in graveyards, and Compact takes them off the lists before freeing them, so raw
// pointers in those lists stay valid during a phase. Building a scene holds hooks back until its
// objects exist; unloading destroys the roots not marked persistent.
World* currentWorld = nullptr;

// Keeps a phase list ordered by class execution order, then creation order.
void InsertOrdered(std::vector<Component*>& list, Component* c) {
    auto before = [](const Component* a, const Component* b) {
        return a->Class().executionOrder < b->Class().executionOrder;
    };
    // Components mostly arrive in order, so try the end first. Otherwise upper_bound places c
    // behind entries of equal order: adding order 0 to [-5, 0, 10] gives [-5, 0, c, 10].
    if (list.empty() || !before(c, list.back())) {
        list.push_back(c);
        return;
    }
    list.insert(std::upper_bound(list.begin(), list.end(), c, before), c);
}

}  // namespace

World::World()
    : routines_(std::make_unique<detail::RoutineScheduler>(clock_)),
      invokes_(std::make_unique<detail::InvokeScheduler>(clock_)),
      scenes_(std::make_unique<SceneManager>(*this)),
      pool_(std::make_unique<ObjectPool>(*this)),
      previous_(currentWorld) {
    // previous_ has already saved the old value, so worlds nest like a stack and must be destroyed
    // in the reverse order of their creation.
    currentWorld = this;
}

World::~World() {
    // Tear down like a scene unload so hooks see a consistent world, then free templates.
    for (Object* o : objects_)
        if (o && !o->dead_) o->persistent_ = false;
    // With persistent_ cleared above, the unload also takes objects that normally survive a scene
    // change.
    UnloadScene();
    for (Object* t : templates_) delete t;
    routines_.reset();
    // Owned modules go last: components talk to them until they are destroyed.
    systems_.clear();
    // systems_ holds plain pointers, some of them to modules owned here, so it is emptied before
    // the owners let go.
    ownedSystems_.clear();
    currentWorld = previous_;
}

// Needs a living world, as the pointer is not checked. Code that may run without one uses
// CurrentOrNull.
World& World::Current() { return *currentWorld; }
World* World::CurrentOrNull() { return currentWorld; }

// --- Objects ---------------------------------------------------------------------------------

Object* World::NewObject(std::string name, bool isTemplate) {
    // The world owns the object through a plain pointer and frees it in Compact or, for templates,
    // at the latest in the destructor. Templates get a list of their own, which keeps them out of
    // searches and scene unloads.
    auto* o = new Object(*this, std::move(name), isTemplate);
    o->serial_ = nextSerial_++;
    (isTemplate ? templates_ : objects_).push_back(o);
    return o;
}

Object* World::CreateObject(std::string name, Transform* parent) {
    // Template status is inherited from the parent, so a template hierarchy never holds a normal
    // object.
    bool underTemplate = parent && parent->GetObject().IsTemplate();
    Object* o = NewObject(std::move(name), underTemplate);
    if (parent) o->GetTransform().SetParent(parent, false);
    o->RefreshActive();
    return o;
}

Object* World::CreateTemplate(std::string name) { return NewObject(std::move(name), true); }

Object* World::Instantiate(const Object& source, Transform* parent) {
    return Clone(source, parent, nullptr, nullptr, CopyMode::AsSource);
}

Object* World::Instantiate(const Object& source, Vec3 position, Quat rotation, Transform* parent) {
    return Clone(source, parent, &position, &rotation, CopyMode::AsSource);
}

Object* World::InstantiateInactive(const Object& source, Transform* parent) {
    return Clone(source, parent, nullptr, nullptr, CopyMode::Inactive);
}

Object* World::CopyAsTemplate(const Object& source) { return Clone(source, nullptr, nullptr, nullptr, CopyMode::Template); }

namespace {

// Copies names, placement and components of a hierarchy; the copy's root starts inactive so
// no hook runs before the fields are in place.
Object* CopyTree(World& world, const Object& source, Transform* parent, bool isRoot, bool asTemplate, RefRemap& remap,
                 std::vector<std::pair<const Component*, Component*>>& pairs) {
    // A template root ignores parent. Its children need no flag of their own, because CreateObject
    // turns anything placed under a template into a template.
    Object* copy = asTemplate ? world.CreateTemplate(source.Name()) : world.CreateObject(source.Name(), parent);
    if (isRoot) copy->SetActive(false);
    copy->SetTag(source.Tag());
    copy->SetLayer(source.Layer());
    Transform& t = copy->GetTransform();
    const Transform& st = source.GetTransform();
    t.SetLocalPosition(st.LocalPosition());
    t.SetLocalRotation(st.LocalRotation());
    t.SetLocalScale(st.LocalScale());
    // Source and copy are noted as pairs while the tree grows; Clone uses the finished table to
    // redirect references.
    remap.objects[&source] = copy;
    for (const auto& sc : source.Components()) {
        Component* c = copy->AddComponent(sc->Class());
        // Without a new component there is nothing to copy into, so the source component stays out
        // of both remap and pairs.
        if (!c) continue;
        c->SetEnabled(sc->Enabled());
        remap.components[sc.get()] = c;
        pairs.emplace_back(sc.get(), c);
    }
    for (Transform* child : st.Children()) {
        Object* childCopy = CopyTree(world, child->GetObject(), &t, false, false, remap, pairs);
        // The child's own flag can be restored at once, since the inactive root still keeps the
        // whole copy asleep.
        childCopy->SetActive(child->GetObject().ActiveSelf());
    }
    return copy;
}

}  // namespace

Object* World::Clone(const Object& source, Transform* parent, const Vec3* position, const Quat* rotation,
                     CopyMode mode) {
    RefRemap remap;
    std::vector<std::pair<const Component*, Component*>> pairs;
    // Under a template parent the copy is a template too, and never wakes.
    Object* root = CopyTree(*this, source, parent, true, mode == CopyMode::Template, remap, pairs);
    // Fields are copied only after the whole tree exists. A root component that refers to a child
    // can then be pointed at the copied child, even though that child was created after the
    // component.
    for (const auto& pair : pairs) {
        // The field accessors take a non-const pointer; the source is only read from.
        void* from = const_cast<Component*>(pair.first);
        void* to = pair.second;
        pair.second->Class().ForEachField([&](const FieldInfo& f) {
            void* dst = f.address(to);
            f.type->copy(dst, f.address(from));
            if (f.type->remap) f.type->remap(dst, remap);
        });
    }
    // Placement is set before the activation below, so Awake already sees the final position and
    // rotation.
    if (position) root->GetTransform().SetPosition(*position);
    if (rotation) root->GetTransform().SetRotation(*rotation);
    // This is where the copy may wake and run its hooks. A source that is itself switched off
    // gives a copy that is switched off, whatever the mode.
    root->SetActive(mode != CopyMode::Inactive && source.ActiveSelf());
    return root;
}

void World::Destroy(Object* object, float delay) {
    if (!object || object->dead_) return;
    if (delay > 0) {
        // The due time is on the scaled clock: a delay of 2 at time 10 falls due at 12, and a
        // timeScale of 0 holds it back. Until then the object counts as fully alive.
        delayedDestroys_.push_back({object, nullptr, clock_.time + delay});
        return;
    }
    // The hierarchy is marked at once, so Find and FindWithTag skip it although its hooks and
    // removal wait for ProcessDestructions. Queuing the same object twice does no harm, as the
    // second entry finds it gone.
    for (Transform* t : object->GetTransform().Descendants()) t->GetObject().pendingDestroy_ = true;
    destroyObjects_.emplace_back(object);
}

void World::Destroy(Component* component, float delay) {
    if (!component || component->dead_) return;
    if (delay > 0) {
        delayedDestroys_.push_back({nullptr, component, clock_.time + delay});
        return;
    }
    component->pendingDestroy_ = true;
    destroyComponents_.emplace_back(component);
}

void World::DontDestroyOnLoad(Object* object) {
    if (!object || object->IsTemplate()) return;
    // UnloadScene looks only at roots and destroys whatever hangs below them, so the flag protects
    // an object only once it has no parent.
    if (object->GetTransform().Parent()) object->GetTransform().SetParent(nullptr, true);
    object->persistent_ = true;
}

// --- Searches --------------------------------------------------------------------------------

Object* World::Find(std::string_view name) const {
    // The list keeps creation order, so with duplicate names the oldest active object is returned.
    for (Object* o : objects_)
        if (o && !o->dead_ && o->ActiveInHierarchy() && !o->IsPendingDestroy() && o->Name() == name) return o;
    return nullptr;
}

std::vector<Object*> World::FindWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (Object* o : objects_)
        if (o && !o->dead_ && o->ActiveInHierarchy() && !o->IsPendingDestroy() && o->CompareTag(tag)) out.push_back(o);
    return out;
}

std::vector<Object*> World::AllObjects() const {
    std::vector<Object*> out;
    for (Object* o : objects_)
        if (o && !o->dead_) out.push_back(o);
    return out;
}

// --- Lifecycle -------------------------------------------------------------------------------

void World::Register(Component& c) { components_.push_back(&c); }

void World::ActivateComponent(Component& c) {
    Object& o = c.GetObject();
    if (c.dead_) return;
    // Awake runs once, even for a disabled component. The flag is set first so that a nested
    // activation from inside Awake cannot run it again.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Awake may have disabled the component, switched off its object or destroyed it, so every
    // condition is tested afresh.
    if (c.enabled_ && !c.live_ && o.ActiveInHierarchy() && !c.dead_) {
        c.live_ = true;
        c.OnEnable();
    }
    // queuedForStart_ prevents a second entry when a component is switched off and on again before
    // its Start.
    if (!c.started_ && !c.queuedForStart_ && c.enabled_ && o.ActiveInHierarchy()) {
        c.queuedForStart_ = true;
        startQueue_.push_back(&c);
    }
}

void World::DeactivateComponent(Component& c) {
    // live_ pairs the hooks: OnDisable runs only after a matching OnEnable, and once for each.
    if (!c.live_) return;
    c.live_ = false;
    c.OnDisable();
}

void World::RunStartPass() {
    // Start hooks may activate more objects: repeat until nothing new is waiting.
    for (int round = 0; round < 100 && !startQueue_.empty(); ++round) {
        std::vector<Component*> queue;
        // Start hooks may add to startQueue_, so the pass works on a swapped-out batch and leaves
        // newcomers to the next round.
        queue.swap(startQueue_);
        std::sort(queue.begin(), queue.end(), [](Component* a, Component* b) { return a->serial_ < b->serial_; });
        for (Component* c : queue) {
            c->queuedForStart_ = false;
            // A component that is no longer eligible simply loses its place. With queuedForStart_
            // cleared, a later activation can queue it again.
            if (c->dead_ || c->started_ || !c->enabled_ || !c->GetObject().ActiveInHierarchy()) continue;
            c->started_ = true;
            c->Start();
            // Joining the phase lists only after Start means no update hook can run before it, and
            // started_ ensures a single entry in each list.
            InsertOrdered(updates_, c);
            InsertOrdered(lateUpdates_, c);
            InsertOrdered(fixedUpdates_, c);
            InsertOrdered(guis_, c);
        }
    }
}

void World::RunPhase(std::vector<Component*>& list, bool Component::*skips, void (Component::*hook)()) {
    // Entries added during the pass wait for the next one; dead or skipping entries are
    // dropped by Compact().
    size_t count = list.size();
    // The loop goes by index because a hook may grow the list and move its storage. Nothing may be
    // erased from it meanwhile, which is why removal is only requested through needsCompact_.
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c->dead_ || c->*skips || !c->enabled_ || !c->GetObject().ActiveInHierarchy()) continue;
        (c->*hook)();
        // A hook can set its own skip flag while it runs; from then on it is no longer called.
        if (c->*skips) needsCompact_ = true;
    }
}

void World::FixedSteps() {
    fixedAccumulator_ += clock_.deltaTime;
    int steps = 0;
    // With a step of 0.02 and a frame of 0.05 this runs twice and keeps 0.01 for the next frame.
    // The small tolerance stops rounding errors from pushing a due step into the next frame.
    while (fixedAccumulator_ + 1e-6f >= clock_.fixedDeltaTime && steps < clock_.maxStepsPerFrame) {
        fixedAccumulator_ -= clock_.fixedDeltaTime;
        ++steps;
        RunPhase(fixedUpdates_, &Component::skipsFixedUpdate_, &Component::FixedUpdate);
        for (System* s : systems_) s->FixedStep(*this, clock_.fixedDeltaTime);
    }
    // Never carry a backlog into later frames: the game slows down instead of spiralling.
    if (steps == clock_.maxStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, clock_.fixedDeltaTime);
}

void World::Step(float unscaledDelta) {
    ++clock_.frameCount;
    for (System* s : systems_) s->BeginFrame(*this);
    // A negative delta becomes 0 and a long stall is cut to maxDeltaTime. Even unscaledTime
    // advances by this limited value, so it can fall behind real time.
    float dt = std::clamp(unscaledDelta, 0.0f, clock_.maxDeltaTime);
    clock_.unscaledDeltaTime = dt;
    clock_.unscaledTime += dt;
    clock_.deltaTime = dt * clock_.timeScale;
    clock_.time += clock_.deltaTime;

    // Fixed steps come before the start pass, so a component started in this frame gets Update now
    // but its first FixedUpdate in a later frame.
    FixedSteps();
    RunStartPass();
    RunPhase(updates_, &Component::skipsUpdate_, &Component::Update);
    invokes_->RunPass();
    routines_->RunPass(false);
    RunPhase(lateUpdates_, &Component::skipsLateUpdate_, &Component::LateUpdate);
    // Destruction waits until the update hooks are done, so they can still use objects destroyed
    // earlier in the frame, and comes before Render, so those objects are not drawn.
    ProcessDestructions();
    scenes_->EndOfFrame();
    for (System* s : systems_) s->Render(*this);
    RunPhase(guis_, &Component::skipsGui_, &Component::OnGUI);
    routines_->RunPass(true);
    if (needsCompact_) Compact();
    Prefs::Flush();  // progress that could not be saved yet is tried again every frame
}

void World::TakeMovedTransforms(std::vector<Ref<Transform>>& out) {
    out.clear();
    // The swap hands over the list and keeps the caller's old storage for the next round. Entries
    // whose transform has died stay in out, so callers must test each reference.
    out.swap(movedTransforms_);
    for (const Ref<Transform>& t : out)
        if (Transform* transform = t.Get()) transform->moved_ = false;
}

// Only the pointer is stored. Systems are called in the order they were added.
void World::AddSystem(System* system) { systems_.push_back(system); }

void World::RemoveSystem(System* system) { std::erase(systems_, system); }

void World::NotifyApplicationPause(bool paused) {
    // Hooks may create or destroy components, so the pass runs over a snapshot of references that
    // turn null when their target is gone.
    std::vector<Ref<Component>> receivers(components_.begin(), components_.end());
    for (const Ref<Component>& r : receivers)
        if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
}

// --- Destruction -----------------------------------------------------------------------------

void World::ProcessDestructions() {
    for (auto& d : delayedDestroys_) {
        if (d.due > clock_.time) continue;
        if (Object* o = d.object.Get()) Destroy(o);
        if (Component* c = d.component.Get()) Destroy(c);
        // A negative due time marks the entry as handled, so it can be erased after the loop
        // instead of during it.
        d.due = -1;
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.due < 0; });

    // Destroy hooks may destroy more: loop until both queues stay empty.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Component>> components;
        // Each round works on a swapped-out batch, since OnDestroy may queue more. Components go
        // before objects.
        components.swap(destroyComponents_);
        for (const Ref<Component>& r : components)
            if (Component* c = r.Get(); c && !c->dead_) DestroyNow(*c);
        std::vector<Ref<Object>> objects;
        objects.swap(destroyObjects_);
        for (const Ref<Object>& r : objects)
            if (Object* o = r.Get(); o && !o->dead_) DestroyNow(*o);
    }
    if (needsCompact_) Compact();
}

void World::Teardown(Component& c) {
    c.pendingDestroy_ = true;
    // Routines and pending invokes are stopped before OnDisable runs.
    c.StopAllRoutines();
    invokes_->Cancel(c, nullptr);
    DeactivateComponent(c);
}

void World::DestroyNow(Object& object) {
    std::vector<Transform*> all = object.GetTransform().Descendants();
    for (Transform* t : all) t->GetObject().pendingDestroy_ = true;
    // Detaching first takes the hierarchy out of the surviving parent's children before any hook
    // runs.
    object.GetTransform().SetParent(nullptr, false);
    // All components of the hierarchy are disabled before the first OnDestroy, so a destroy hook
    // never meets a sibling or child that is still enabled.
    for (Transform* t : all)
        for (const auto& c : t->GetObject().components_) Teardown(*c);
    for (Transform* t : all)
        for (const auto& c : t->GetObject().components_)
            if (c->awoken_ && !c->dead_) {
                // The flag is set before the hook, so a nested destroy from inside OnDestroy is
                // ignored. Components that never woke get no OnDestroy.
                c->dead_ = true;
                c->OnDestroy();
            }
    for (Transform* t : all) {
        Object& o = t->GetObject();
        for (const auto& c : o.components_) {
            c->dead_ = true;
            detail::ComponentSlots::Instance().Remove(c->id_);
        }
        o.dead_ = true;
        o.activeInHierarchy_ = false;
        // Removing the ids cuts off references, while the memory stays in the graveyard until
        // Compact because the world's lists still point to it.
        detail::ObjectSlots::Instance().Remove(o.id_);
        graveyard_.push_back(&o);
    }
    needsCompact_ = true;
}

void World::DestroyNow(Component& component) {
    Teardown(component);
    component.dead_ = true;
    if (component.awoken_) component.OnDestroy();
    detail::ComponentSlots::Instance().Remove(component.id_);
    auto& list = component.GetObject().components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    // Ownership moves to the graveyard rather than ending here, as phase lists may still hold the
    // pointer and read its dead_ flag.
    componentGraveyard_.push_back(std::move(*it));
    list.erase(it);
    needsCompact_ = true;
}

void World::Compact() {
    needsCompact_ = false;
    auto deadComponent = [](Component* c) { return c->dead_; };
    // Every list is filtered before anything is deleted, because the tests read dead_ from the
    // very objects that are about to be freed. It must not run while a phase list is being walked.
    std::erase_if(components_, deadComponent);
    std::erase_if(startQueue_, deadComponent);
    std::erase_if(updates_, [](Component* c) { return c->dead_ || c->skipsUpdate_; });
    std::erase_if(lateUpdates_, [](Component* c) { return c->dead_ || c->skipsLateUpdate_; });
    std::erase_if(fixedUpdates_, [](Component* c) { return c->dead_ || c->skipsFixedUpdate_; });
    std::erase_if(guis_, [](Component* c) { return c->dead_ || c->skipsGui_; });
    std::erase_if(objects_, [](Object* o) { return o->dead_; });
    std::erase_if(movedTransforms_, [](const Ref<Transform>& t) { return !t; });
    std::erase_if(templates_, [](Object* o) { return o->dead_; });
    for (Object* o : graveyard_) delete o;
    graveyard_.clear();
    componentGraveyard_.clear();
}

// --- Scenes ----------------------------------------------------------------------------------

void World::UnloadScene() {
    for (System* s : systems_) s->OnSceneUnload(*this);
    // Systems and the pool let go first, while the scene's objects still exist.
    pool_->Clear();
    // Destroy hooks may create objects: repeat until only persistent ones are left.
    for (int round = 0; round < 10; ++round) {
        std::vector<Ref<Object>> roots;
        // Roots are enough, since DestroyNow takes all descendants along.
        for (Object* o : objects_)
            if (!o->dead_ && !o->persistent_ && !o->GetTransform().Parent()) roots.emplace_back(o);
        if (roots.empty()) break;
        for (const Ref<Object>& r : roots)
            if (Object* o = r.Get()) DestroyNow(*o);
        Compact();
    }
    destroyObjects_.clear();
    destroyComponents_.clear();
    // Delayed requests for persistent objects stay in force; only those whose target is gone are
    // dropped.
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object && !d.component; });
}

void World::BeginSceneBuild() {
    buildingScene_ = true;
    // Objects are appended, so everything from this index on belongs to the new scene. Compact
    // must not run before EndSceneBuild, or the index would no longer fit.
    sceneBuildStart_ = objects_.size();
}

void World::EndSceneBuild() {
    buildingScene_ = false;
    std::vector<Ref<Object>> built;
    for (size_t i = sceneBuildStart_; i < objects_.size(); ++i) built.emplace_back(objects_[i]);
    // First every object's active state, so searches inside Awake find the whole scene ...
    auto activeUp = [](const Object& o) {
        // One inactive ancestor is enough to make the object inactive.
        for (const Transform* t = &o.GetTransform(); t; t = t->Parent())
            if (!t->GetObject().activeSelf_) return false;
        return true;
    };
    for (const Ref<Object>& r : built) r->activeInHierarchy_ = activeUp(*r);
    // ... then Awake and OnEnable, object by object in creation order.
    for (const Ref<Object>& r : built) {
        Object* o = r.Get();
        if (!o || !o->ActiveInHierarchy()) continue;
        // Awake may add components or switch the object off, so both the size and the active state
        // are checked again on each turn.
        for (size_t i = 0; i < o->components_.size() && o->ActiveInHierarchy(); ++i)
            ActivateComponent(*o->components_[i]);
    }
    // Objects destroyed while the scene was created never start.
    ProcessDestructions();
    // Start runs right here, so the new components are already in the phase lists when the next
    // phase begins.
    RunStartPass();
}

}  // namespace engine
