#pragma once
/// Engine: owns the loaded scenes and runs the frame. The order of the frame is the contract:
///   1 input latched, host messages drained     7 tweens advanced
///   2 finished scene load swapped in           8 lateUpdate
///   3 start for newly enabled components       9 end-of-frame routines
///   4 fixed steps: fixedUpdate, scene systems  10 intervals (unscaled time)
///   5 update                                   11 deferred destruction
///   6 delayed calls, then routines

#include "platform/host/HostInbox.h"
#include "platform/input/Input.h"
#include "platform/scene/FramePhase.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "platform/time/Intervals.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace wm {

/// Fills a freshly created scene with its objects; false when the scene cannot be built.
using SceneBuilder = std::function<bool(Engine&, Scene&)>;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine whose frame runs (or the one made current last). Game singletons use it.
    static Engine* current();
    void makeCurrent();

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Input& input() { return input_; }
    Scheduler& scheduler() { return scheduler_; }
    Intervals& intervals() { return intervals_; }
    TweenService& tweens() { return *tweens_; }

    /// Runs one frame of `realDeltaSeconds` real time (scaled by clock().timeScale).
    void frame(float realDeltaSeconds);
    /// Headless loop: `frames` fixed frames of `frameSeconds`, as fast as possible.
    void run(int frames, float frameSeconds = 1.0f / 30.0f);

    // Objects.
    /// A new object in the active scene (or under `parent`, in the parent's scene).
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    /// Destroys at the end of the frame, with its children.
    void destroy(SceneObject& object);
    void destroy(Component& component);
    /// Moves a root object (and its children) into the set that survives scene loads.
    void dontDestroyOnLoad(SceneObject& object);

    // Scenes.
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    /// Loaded scenes, the persistent set last.
    std::vector<Scene*> loadedScenes() const;
    /// Calls `fn(Scene&)` for each loaded scene in the order of loadedScenes(), without a list.
    template <class F> void forEachLoadedScene(F&& fn) const {
        for (const auto& s : scenes_) {
            if (!s->persistent()) fn(*s);
        }
        fn(*persistent_);
    }
    void registerScene(std::string name, SceneBuilder builder);
    /// Used for names no builder was registered for (the asset layer loads prefab scenes).
    void setSceneFallback(SceneBuilder builder) { sceneFallback_ = std::move(builder); }
    bool hasScene(std::string_view name) const;
    /// Replaces every loaded scene (persistent objects stay) on a later frame, then reports.
    void loadScene(std::string name, std::function<void(Scene&)> onLoaded = {});
    bool sceneLoadPending() const { return pendingLoad_ != nullptr; }

    // Queries.
    /// First active, enabled component of type T in the loaded scenes (creation order).
    template <class T> T* findFirst() const {
        for (const Typed& item : typed<T>().items) {
            if (item.component->destroyQueued_ || !item.component->isActiveAndEnabled()) continue;
            return static_cast<T*>(item.cast);
        }
        return nullptr;
    }
    /// Every component of type T on active objects (creation order).
    template <class T> void findAll(std::vector<T*>& out, bool includeInactive = false) const {
        for (const Typed& item : typed<T>().items) {
            if (item.component->destroyQueued_) continue;
            if (!includeInactive && !item.component->isActiveAndEnabled()) continue;
            out.push_back(static_cast<T*>(item.cast));
        }
    }
    /// First active object with this name.
    SceneObject* findObject(std::string_view name) const;
    std::size_t objectCount() const { return objects_.size(); }

    // Host messages: (object name, method, text), safe from any thread; run in step 1.
    void postMessage(std::string objectName, std::string method, std::string argument);
    /// The queue drained in step 1: host messages and queued host listener calls, in order.
    std::shared_ptr<HostInbox> hostInbox() const { return hostInbox_; }

    /// While a batch is open, added components wait; closing it awakens and enables them all
    /// in order. Prefab instantiation and scene building use this so references resolve first.
    void beginBatch() { ++batchDepth_; }
    void endBatch();

    /// Frame-phase observer for tests: called with each step of the frame as it begins.
    void setPhaseObserver(std::function<void(FramePhase)> observer) { phaseObserver_ = std::move(observer); }

    /// Rounds of starts run in one frame at most: a start that enables more components starts
    /// them in the same frame, up to this many rounds (reaching it is logged).
    static constexpr int kMaxStartRounds = 64;

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    struct PendingLoad {
        std::string name;
        std::function<void(Scene&)> onLoaded;
        std::int64_t requestedFrame;
    };

    // The components of one type, for the queries: kept in creation order, extended as
    // components are added and rebuilt after any is removed.
    struct Typed {
        Component* component;
        void* cast; ///< the component as the queried type
    };
    struct TypedList {
        std::vector<Typed> items;
        std::size_t scanned = 0;    ///< components_ up to here are sorted in
        std::uint64_t removals = 0; ///< removals_ when built
    };
    static std::size_t newTypeSlot();
    template <class T> static std::size_t typeSlot() {
        static const std::size_t slot = newTypeSlot();
        return slot;
    }
    template <class T> const TypedList& typed() const {
        const std::size_t slot = typeSlot<T>();
        if (slot >= typed_.size()) typed_.resize(slot + 1);
        TypedList& list = typed_[slot];
        if (list.removals != removals_) {
            list.items.clear();
            list.scanned = 0;
            list.removals = removals_;
        }
        for (; list.scanned < components_.size(); ++list.scanned) {
            Component* c = components_[list.scanned];
            if (!c) continue;
            if (T* t = detail::componentAs<T>(c)) list.items.push_back({c, t});
        }
        return list;
    }

    void registerComponent(Component& c);
    void activateComponent(Component& c);
    void queueStart(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void phase(FramePhase step);
    /// The per-frame hooks, each with the components whose class overrides it, in the order
    /// they were added (a component added without its type known is in all three).
    enum FrameHook : std::size_t { kUpdate, kFixedUpdate, kLateUpdate, kFrameHooks };
    /// Calls `hook` on every live component of its list (started, enabled, not queued for
    /// destruction), those added meanwhile wait for the next walk.
    void forEachLive(FrameHook list, void (Component::*hook)());
    void drainMessages();
    void swapInLoadedScene();
    void runStarts();
    void fixedSteps();
    void destroyQueued();
    void destroyNow(SceneObject& object);
    void teardownTree(SceneObject& object);
    void freeTree(SceneObject& object);
    void compact();
    void markDestroyQueued(SceneObject& object);
    void teardownComponent(Component& c);
    void unloadScene(Scene& scene);
    void removeObjectRecord(SceneObject* object);

    Clock clock_;
    Input input_;
    Scheduler scheduler_;
    Intervals intervals_;
    std::unique_ptr<TweenService> tweens_;
    double fixedAccumulator_ = 0;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    int nextSceneId_ = 1;
    std::vector<std::pair<std::string, SceneBuilder>> sceneBuilders_;
    SceneBuilder sceneFallback_;
    std::unique_ptr<PendingLoad> pendingLoad_;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Component*> hookLists_[kFrameHooks];
    bool componentsHaveHoles_ = false;
    /// Counts removals from and reorderings of components_; starts above a new list's 0.
    std::uint64_t removals_ = 1;
    mutable std::vector<TypedList> typed_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> startBatch_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<Ref<SceneObject>> destroyObjectsInFlight_;
    std::vector<Ref<Component>> destroyComponentsInFlight_;
    bool objectsHaveHoles_ = false;
    int batchDepth_ = 0;
    std::vector<Component*> batched_;
    std::vector<Component*> batchInFlight_;

    std::shared_ptr<HostInbox> hostInbox_ = std::make_shared<HostInbox>();
    std::vector<HostInbox::Entry> messagesInFlight_;
    std::function<void(FramePhase)> phaseObserver_;
    bool tearingDown_ = false;
};

} // namespace wm
