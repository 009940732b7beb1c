#pragma once
/// Scene: a loaded set of root objects, plus per-scene systems such as a physics world.

#include <memory>
#include <string>
#include <vector>

namespace wm {

class SceneObject;

/// A per-scene system the engine steps with the scene (the physics world is one).
/// Destroyed after every object of its scene.
class SceneExtension {
public:
    virtual ~SceneExtension() = default;
    /// Step 4 of the frame, after fixedUpdate, once per fixed step.
    virtual void fixedStep(float /*dt*/) {}
    /// Right after fixedStep: deliver what the step buffered (trigger enters).
    virtual void afterFixedStep() {}
};

class Scene {
public:
    Scene(std::string name, int id, bool persistent)
        : name_(std::move(name)), id_(id), persistent_(persistent) {}

    const std::string& name() const { return name_; }
    int id() const { return id_; }
    /// The set of objects that survive scene loads.
    bool persistent() const { return persistent_; }
    const std::vector<SceneObject*>& roots() const { return roots_; }

    template <class T> T* extension() const {
        for (const auto& e : extensions_) {
            if (auto* t = dynamic_cast<T*>(e.get())) return t;
        }
        return nullptr;
    }
    template <class T> T& addExtension(std::unique_ptr<T> e) {
        T& ref = *e;
        extensions_.push_back(std::move(e));
        return ref;
    }
    const std::vector<std::unique_ptr<SceneExtension>>& extensions() const { return extensions_; }

private:
    friend class SceneObject;
    friend class Engine;
    std::string name_;
    int id_;
    bool persistent_;
    std::vector<SceneObject*> roots_;
    std::vector<std::unique_ptr<SceneExtension>> extensions_;
};

} // namespace wm
