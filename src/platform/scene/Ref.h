#pragma once
/// Ref<T>: a handle that knows when its object died. Timers, routines, tweens and any object
/// that may outlive another hold these instead of raw pointers.

#include "platform/scene/Object.h"

#include <cstdint>
#include <type_traits>

namespace wm {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(T* object) { // NOLINT: implicit on purpose, like a pointer
        if (object) {
            index_ = object->handleIndex();
            generation_ = object->handleGeneration();
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The "still alive" test: false once the object has been destroyed.
    bool alive() const { return handles::lookup(index_, generation_) != nullptr; }
    /// The object, or nullptr when it died.
    T* get() const {
        Object* o = handles::lookup(index_, generation_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return alive(); }
    void reset() { *this = Ref(); }
    bool empty() const { return generation_ == 0; }

    friend bool operator==(const Ref& a, const Ref& b) {
        return a.index_ == b.index_ && a.generation_ == b.generation_;
    }

private:
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace wm
