/*
 * Runs a scene graph one frame at a time: each frame advances the clock, then walks input, scene
 * swap, starts, fixed steps, updates, timers, tweens and destruction in a fixed order. Components
 * live in index-addressed lists that the frame hooks and typed queries share. Removal during a
 * frame only blanks a slot, and compact later closes the gaps and renumbers, so a walk in progress
 * keeps its positions. Destroy requests and scene loads are queued and carried out at set points
 * of the frame, while callbacks may keep adding work.
 */
#include "platform/scene/Engine.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <atomic>

namespace wm {
namespace {
Engine* gCurrent = nullptr;
}

// The persistent scene takes id 0 and sits first in scenes_; the initial active scene takes id 1
// from nextSceneId_. A later swap erases every scene but the persistent one, so persistent_ stays
// valid for the engine's life.
Engine::Engine() : scheduler_(clock_), intervals_(clock_), tweens_(std::make_unique<TweenService>()) {
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", 0, true));
    persistent_ = scenes_.back().get();
    scenes_.push_back(std::make_unique<Scene>("Untitled", nextSceneId_++, false));
    active_ = scenes_.back().get();
    gCurrent = this;
}

Engine::~Engine() {
    tearingDown_ = true;
    // Tweens stop before the objects go, yet the service itself outlives the scenes: tweens()
    // dereferences the pointer, and an onDestroy run by unloadScene may still call it.
    tweens_->killAll();
    for (auto& scene : scenes_)
        unloadScene(*scene);
    tweens_.reset();
    if (gCurrent == this) gCurrent = nullptr;
}

std::size_t Engine::newTypeSlot() {
    // The counter is shared by all engines, so a type has the same slot in each. Being atomic, it
    // hands distinct slots to types first queried on different threads.
    static std::atomic<std::size_t> next{0};
    return next++;
}

Engine* Engine::current() {
    return gCurrent;
}

void Engine::makeCurrent() {
    gCurrent = this;
}

// ---------------------------------------------------------------- the frame

void Engine::phase(FramePhase step) {
    if (phaseObserver_) phaseObserver_(step);
}

void Engine::frame(float realDeltaSeconds) {
    makeCurrent();
    // A negative delta counts as zero, so time never runs backwards. The cap applies before the
    // scale and only to scaled time: with a maximum of 0.1 and a scale of 2, a 0.5 s frame gives
    // deltaTime 0.2 while unscaledDeltaTime stays 0.5.
    const float real = std::max(0.0f, realDeltaSeconds);
    ++clock_.frameCount;
    clock_.unscaledDeltaTime = real;
    clock_.unscaledTime += real;
    clock_.deltaTime = std::min(real, clock_.maximumDeltaTime) * clock_.timeScale;
    clock_.time += clock_.deltaTime;

    phase(FramePhase::Input);
    input_.latch();
    drainMessages();

    phase(FramePhase::SceneSwap);
    // A load requested while frame 7 runs, even by a message drained just above, carries 7 and
    // fails 7 < 7, so it swaps in during frame 8.
    if (pendingLoad_ && pendingLoad_->requestedFrame < clock_.frameCount) swapInLoadedScene();

    phase(FramePhase::Start);
    runStarts();

    phase(FramePhase::FixedSteps);
    fixedSteps();

    phase(FramePhase::Update);
    forEachLive(kUpdate, &Component::update);

    phase(FramePhase::Timers);
    scheduler_.runDueCalls();
    scheduler_.resumeRoutines();

    phase(FramePhase::Tweens);
    tweens_->advance(clock_.deltaTime, clock_.unscaledDeltaTime);

    phase(FramePhase::LateUpdate);
    forEachLive(kLateUpdate, &Component::lateUpdate);

    phase(FramePhase::EndOfFrame);
    scheduler_.resumeEndOfFrame();

    phase(FramePhase::Intervals);
    intervals_.advance();

    phase(FramePhase::Destroy);
    destroyQueued();
}

void Engine::forEachLive(FrameHook list, void (Component::*hook)()) {
    const std::vector<Component*>& components = hookLists_[list];
    // The count is fixed up front so components added by a hook wait for the next walk. Access
    // goes by index because such an addition can reallocate the vector.
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components[i];
        if (c && c->started_ && c->enabledCalled_ && !c->destroyQueued_) (c->*hook)();
    }
}

void Engine::run(int frames, float frameSeconds) {
    for (int i = 0; i < frames; ++i)
        frame(frameSeconds);
}

// Spends scaled time in whole steps and carries the rest over. With a step of 0.02 and a deltaTime
// of 0.05 it runs two steps and leaves 0.01 for the next frame.
void Engine::fixedSteps() {
    fixedAccumulator_ += clock_.deltaTime;
    const double step = clock_.fixedDeltaTime;
    // A zero step would never drain the accumulator, and the loop below would not end.
    if (step <= 0) return;
    const float frameDelta = clock_.deltaTime;
    // The small tolerance keeps rounding error from postponing a step that is due.
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        clock_.inFixedStep = true;
        // During a step, code that reads deltaTime sees the fixed step; the frame's own value is
        // put back after it, ready for update and tweens.
        clock_.deltaTime = clock_.fixedDeltaTime;
        clock_.fixedTime += step;
        forEachLive(kFixedUpdate, &Component::fixedUpdate);
        for (auto& scene : scenes_) {
            for (auto& ext : scene->extensions_)
                ext->fixedStep(clock_.fixedDeltaTime);
        }
        // A second pass, so each extension in every scene has stepped before the first
        // afterFixedStep runs.
        for (auto& scene : scenes_) {
            for (auto& ext : scene->extensions_)
                ext->afterFixedStep();
        }
        clock_.inFixedStep = false;
        clock_.deltaTime = frameDelta;
    }
}

void Engine::runStarts() {
    // Components enabled by a start are started in the same step.
    for (int round = 0; round < kMaxStartRounds && !startQueue_.empty(); ++round) {
        // Swapping leaves startQueue_ empty to collect what this round's starts enable; the next
        // round takes those.
        startBatch_.swap(startQueue_);
        for (Component* c : startBatch_) {
            if (!c) continue;
            // Cleared even when the start is skipped, so a component disabled before its turn can
            // be queued again on its next enable.
            c->startQueued_ = false;
            if (!c->started_ && c->enabledCalled_ && !c->destroyQueued_) {
                // Set before the call so that a component toggled off and on inside its own start
                // is not queued for a second one.
                c->started_ = true;
                c->start();
            }
        }
        startBatch_.clear();
    }
    if (!startQueue_.empty())
        log::warning("engine: starts still enabled more components after {} rounds in frame {}; {} "
                     "wait for the next frame",
                     kMaxStartRounds, clock_.frameCount, startQueue_.size());
}

void Engine::drainMessages() {
    if (hostInbox_->empty()) return;
    // The batch is taken once, so a message posted by a handler below waits for the next frame.
    hostInbox_->takeAll(messagesInFlight_);
    for (const HostInbox::Entry& m : messagesInFlight_) {
        if (m.task) {
            m.task();
            continue;
        }
        SceneObject* target = findObject(m.objectName);
        if (!target) {
            log::warning("message {}.{}: no active object \"{}\"", m.objectName, m.method, m.objectName);
            continue;
        }
        bool handled = false;
        // Indexed because a called method may add components to the target.
        for (std::size_t i = 0; i < target->components_.size(); ++i) {
            // The call stands left of the || so that it runs on every component, even after one
            // has handled the message.
            handled = target->components_[i]->callMethod(m.method, m.argument) || handled;
        }
        if (!handled) log::warning("message {}.{}: no such method", m.objectName, m.method);
    }
    messagesInFlight_.clear();
}

void Engine::postMessage(std::string objectName, std::string method, std::string argument) {
    hostInbox_->postMessage(std::move(objectName), std::move(method), std::move(argument));
}

// ---------------------------------------------------------------- components

void Engine::registerComponent(Component& c) {
    // The stored positions let teardownComponent blank this component's slots without a search;
    // compact rewrites them when slots move.
    c.engineIndex_ = components_.size();
    components_.push_back(&c);
    // The bits must follow the order of FrameHook, since k indexes both this table and hookLists_.
    constexpr std::uint8_t kBits[kFrameHooks] = {kUpdateHook, kFixedUpdateHook, kLateUpdateHook};
    for (std::size_t k = 0; k < kFrameHooks; ++k) {
        if ((c.hooks_ & kBits[k]) == 0) continue;
        c.hookIndex_[k] = hookLists_[k].size();
        hookLists_[k].push_back(&c);
    }
}

// Can be called repeatedly: awake runs once in a component's life, onEnable once for each enabled
// period.
void Engine::activateComponent(Component& c) {
    if (!c.object_->activeInHierarchy() || c.destroyQueued_) return;
    if (!c.awakened_) {
        c.awakened_ = true;
        c.awake();
    }
    // The conditions are tested again because awake may have disabled, deactivated or destroyed
    // the component or its object.
    if (c.enabled_ && c.object_->activeInHierarchy() && !c.enabledCalled_ && !c.destroyQueued_)
        enableComponent(c);
}

void Engine::enableComponent(Component& c) {
    c.enabledCalled_ = true;
    c.onEnable();
    // Queued even if onEnable disabled the component again; runStarts checks the state when its
    // turn comes.
    queueStart(c);
}

void Engine::queueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

// Acts only after a matching enable, so onDisable pairs with onEnable and a second call does
// nothing.
void Engine::disableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.onDisable();
}

void Engine::endBatch() {
    // Only the outermost close activates: with two batches open, the first call lowers the depth
    // to 1 and returns. A call with none open is ignored.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    batchInFlight_.swap(batched_);
    for (std::size_t i = 0; i < batchInFlight_.size(); ++i) {
        Component* c = batchInFlight_[i];
        if (!c) continue;
        c->inBatch_ = false;
        activateComponent(*c);
    }
    batchInFlight_.clear();
}

// ---------------------------------------------------------------- objects

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& obj = *owned;
    obj.engineIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        obj.scene_ = parent->scene_;
        obj.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&obj.transform_);
        // A child created under an inactive parent starts out inactive in the hierarchy.
        obj.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        obj.scene_ = active_;
        active_->roots_.push_back(&obj);
    }
    return obj;
}

// Flags the whole subtree at once, so hooks, starts and queries skip it from now on although the
// memory stays until the Destroy step.
void Engine::markDestroyQueued(SceneObject& object) {
    object.destroyQueued_ = true;
    for (auto& c : object.components_)
        c->destroyQueued_ = true;
    for (Transform* child : object.transform_.children())
        markDestroyQueued(child->object());
}

void Engine::destroy(SceneObject& object) {
    if (object.destroyQueued_) return;
    markDestroyQueued(object);
    // Only the top object is queued; its descendants go with it in destroyNow. The Ref yields null
    // if the object is gone before then.
    destroyObjects_.emplace_back(object);
}

void Engine::destroy(Component& component) {
    if (component.destroyQueued_) return;
    component.destroyQueued_ = true;
    destroyComponents_.emplace_back(component);
}

void Engine::dontDestroyOnLoad(SceneObject& object) {
    // Whole trees move, so passing a child takes its root and all siblings along.
    SceneObject& root = object.transform_.root().object();
    if (root.scene_ == persistent_) return;
    root.removeFromRoots();
    root.adoptScene(persistent_);
    persistent_->roots_.push_back(&root);
}

void Engine::destroyQueued() {
    // Repeats until both queues are empty because an onDestroy may request more destruction, which
    // lands in the swapped-out lists.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        destroyComponentsInFlight_.swap(destroyComponents_);
        for (const Ref<Component>& ref : destroyComponentsInFlight_) {
            Component* c = ref.get();
            if (!c) continue;
            SceneObject& owner = *c->object_;
            teardownComponent(*c);
            auto& list = owner.components_;
            // Looked up only after teardown, whose callbacks may have changed the list. Erasing
            // frees the component, so it must come last.
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        destroyComponentsInFlight_.clear();

        destroyObjectsInFlight_.swap(destroyObjects_);
        for (const Ref<SceneObject>& ref : destroyObjectsInFlight_) {
            if (SceneObject* o = ref.get()) destroyNow(*o);
        }
        destroyObjectsInFlight_.clear();
    }
    compact();
}

// Order matters: onDisable precedes onDestroy, and a component that never awakened gets no
// onDestroy. Then every engine list that could still hold its pointer is cleared, before the owner
// frees it.
void Engine::teardownComponent(Component& c) {
    disableComponent(c);
    if (c.awakened_) c.onDestroy();
    scheduler_.stopAll(c);
    scheduler_.cancelAllInvokes(c);
    if (c.engineIndex_ < components_.size() && components_[c.engineIndex_] == &c) {
        // Blanked, not erased, so other components keep their indexes. Raising removals_ makes the
        // typed query lists rebuild instead of returning this pointer.
        components_[c.engineIndex_] = nullptr;
        componentsHaveHoles_ = true;
        ++removals_;
        for (std::size_t k = 0; k < kFrameHooks; ++k) {
            std::vector<Component*>& list = hookLists_[k];
            if (c.hookIndex_[k] < list.size() && list[c.hookIndex_[k]] == &c) list[c.hookIndex_[k]] = nullptr;
        }
    }
    if (c.startQueued_)
        std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
    if (c.inBatch_) {
        std::replace(batched_.begin(), batched_.end(), &c, static_cast<Component*>(nullptr));
        std::replace(batchInFlight_.begin(), batchInFlight_.end(), &c, static_cast<Component*>(nullptr));
    }
}

// Runs parents before children with the tree still linked and allocated, so callbacks can reach
// any part of it.
void Engine::teardownTree(SceneObject& object) {
    object.destroyQueued_ = true;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        c.destroyQueued_ = true;
        teardownComponent(c);
    }
    for (std::size_t i = 0; i < object.transform_.children().size(); ++i) {
        teardownTree(object.transform_.children()[i]->object());
    }
}

void Engine::freeTree(SceneObject& object) {
    // Children are unlinked and freed before their parent, so no transform is left pointing at a
    // freed one.
    while (!object.transform_.children_.empty()) {
        Transform* child = object.transform_.children_.back();
        object.transform_.children_.pop_back();
        child->parent_ = nullptr;
        freeTree(child->object());
    }
    const std::size_t index = object.engineIndex_;
    objects_[index].reset();
    objectsHaveHoles_ = true;
}

void Engine::destroyNow(SceneObject& object) {
    // All callbacks of the tree finish before the first object is freed.
    teardownTree(object);
    if (object.transform_.parent_) {
        object.transform_.detachFromParent();
    } else {
        object.removeFromRoots();
    }
    freeTree(object);
}

void Engine::compact() {
    if (componentsHaveHoles_) {
        // Erasing keeps the relative order, which the hook walks and the first-match queries rely
        // on.
        std::erase(components_, nullptr);
        for (std::size_t i = 0; i < components_.size(); ++i)
            components_[i]->engineIndex_ = i;
        for (std::size_t k = 0; k < kFrameHooks; ++k) {
            std::vector<Component*>& list = hookLists_[k];
            std::erase(list, nullptr);
            for (std::size_t i = 0; i < list.size(); ++i)
                list[i]->hookIndex_[k] = i;
        }
        componentsHaveHoles_ = false;
        // Positions have shifted, so lists built since the teardown are stale too. One that
        // scanned 5 slots with a hole would, after shrinking to 4, skip the next component added
        // at index 4.
        ++removals_;
    }
    if (objectsHaveHoles_) {
        std::erase_if(objects_, [](const auto& o) { return !o; });
        for (std::size_t i = 0; i < objects_.size(); ++i)
            objects_[i]->engineIndex_ = i;
        objectsHaveHoles_ = false;
    }
    if (!startQueue_.empty()) std::erase(startQueue_, nullptr);
}

SceneObject* Engine::findObject(std::string_view name) const {
    for (const auto& o : objects_) {
        // Empty slots occur between freeTree and compact, for instance when an onDestroy searches
        // by name.
        if (o && !o->destroyQueued_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
    }
    return nullptr;
}

// ---------------------------------------------------------------- scenes

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) {
        if (!s->persistent()) out.push_back(s.get());
    }
    // The persistent scene is first in scenes_ but reported last.
    out.push_back(persistent_);
    return out;
}

void Engine::registerScene(std::string name, SceneBuilder builder) {
    for (auto& [n, b] : sceneBuilders_) {
        if (n == name) {
            // Registering a name again replaces its builder, which keeps names unique.
            b = std::move(builder);
            return;
        }
    }
    sceneBuilders_.emplace_back(std::move(name), std::move(builder));
}

bool Engine::hasScene(std::string_view name) const {
    return std::any_of(sceneBuilders_.begin(), sceneBuilders_.end(),
                       [&](const auto& p) { return p.first == name; });
}

void Engine::loadScene(std::string name, std::function<void(Scene&)> onLoaded) {
    // Only one load is held: a second request before the swap replaces the first, whose onLoaded
    // is then not called.
    pendingLoad_ =
        std::make_unique<PendingLoad>(PendingLoad{std::move(name), std::move(onLoaded), clock_.frameCount});
}

void Engine::unloadScene(Scene& scene) {
    // Re-reads the roots each time, so roots created by an onDestroy are removed too. Extensions
    // are cleared only after the objects that may use them.
    while (!scene.roots_.empty())
        destroyNow(*scene.roots_.back());
    compact();
    scene.extensions_.clear();
}

void Engine::swapInLoadedScene() {
    // Taken out first, so a load requested by a builder or callback below is kept as a new one for
    // a later frame.
    std::unique_ptr<PendingLoad> load = std::move(pendingLoad_);
    for (auto& s : scenes_) {
        if (!s->persistent()) unloadScene(*s);
    }
    std::erase_if(scenes_, [](const auto& s) { return !s->persistent(); });
    scenes_.push_back(std::make_unique<Scene>(load->name, nextSceneId_++, false));
    active_ = scenes_.back().get();

    const SceneBuilder* builder = nullptr;
    for (const auto& [n, b] : sceneBuilders_) {
        if (n == load->name) builder = &b;
    }
    if (!builder && sceneFallback_) builder = &sceneFallback_;
    bool ok = false;
    // With the batch open, components wait to awaken until the builder has finished the scene.
    beginBatch();
    if (builder) {
        ok = (*builder)(*this, *active_);
    } else {
        log::error("scene \"{}\" is not known", load->name);
    }
    // Closed on failure as well, or batchDepth_ would stay raised and later components would never
    // awaken.
    endBatch();
    // After a failed build the new scene remains active with whatever it holds, and onLoaded is
    // not called.
    if (!ok) return;
    if (load->onLoaded) load->onLoaded(*active_);
}

} // namespace wm
