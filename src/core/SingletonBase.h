#pragma once
/// SingletonBase<T>: a plain object created on first use and never released.

namespace wendmoor {

template <class T> class SingletonBase {
public:
    /// The one instance, created by the first call.
    static T& Instance() {
        static T* instance = new T(); // never released: it lives as long as the app
        return *instance;
    }

protected:
    SingletonBase() = default;
    ~SingletonBase() = default;
};

} // namespace wendmoor
