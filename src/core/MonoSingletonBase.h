#pragma once
/// MonoSingletonBase<T>: a scene component with one instance, found or made on first use.
/// Unlike SingletonBase it lives with its scene object: after a scene load the next Instance()
/// finds or creates a fresh component. Instance() never calls Init(); the owner of the start-up
/// order does.

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace wendmoor {

namespace detail {
/// T's name without its namespaces, e.g. "ResourcesMgr", read from the compiler's signature text.
template <class T> std::string_view unqualifiedTypeName() {
#if defined(__clang__) || defined(__GNUC__)
    std::string_view s = __PRETTY_FUNCTION__;
    const std::size_t start = s.find("T = ") + 4;
    s = s.substr(start, s.find_first_of(";]", start) - start);
#else
    std::string_view s = "Component";
#endif
    const std::size_t templateStart = s.find('<');
    const std::size_t lastScope = s.substr(0, templateStart).rfind("::");
    return lastScope == std::string_view::npos ? s : s.substr(lastScope + 2);
}
} // namespace detail

template <class T> class MonoSingletonBase : public wm::Component {
public:
    /// The kept component while it is alive; otherwise the first active T in the loaded scenes;
    /// otherwise a new T on a new object named "(Singleton)" + the type's name. Needs a current
    /// engine (the one whose frame runs).
    static T& Instance() {
        wm::Engine* engine = wm::Engine::current();
        if (!engine) {
            wm::log::error("{}: no engine is running", singletonObjectName());
            std::abort();
        }
        T* kept = _instance.get();
        // A component of another engine (a scratch engine of the content checks) is not ours.
        if (kept && &kept->engine() == engine) return *kept;
        if (T* found = engine->findFirst<T>()) {
            _instance = found;
            return *found;
        }
        T& made = engine->createObject(singletonObjectName()).template addComponent<T>();
        _instance = &made;
        return made;
    }

    /// The name of the object Instance() creates, e.g. "(Singleton)ResourcesMgr".
    static std::string singletonObjectName() {
        return "(Singleton)" + std::string(detail::unqualifiedTypeName<T>());
    }

    /// Set-up, called by the owner of the start-up order.
    virtual void Init() = 0;

protected:
    MonoSingletonBase() = default;

private:
    static inline wm::Ref<T> _instance;
};

} // namespace wendmoor
