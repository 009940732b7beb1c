#pragma once
/// LoadHandle<T>: the result of one asset request, shaped as "request, then wait or be called
/// back". Loads finish within the request here, so a handle is always done; the shape lets
/// callers be written as they would be for a loader that streams.

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace wm {

class Scene;

enum class LoadStatus { Succeeded, Failed };

template <class T> class LoadHandle {
public:
    LoadHandle(std::string key, std::shared_ptr<const T> result)
        : key_(std::move(key)), result_(std::move(result)) {}

    const std::string& key() const { return key_; }
    bool isDone() const { return true; }
    LoadStatus status() const { return result_ ? LoadStatus::Succeeded : LoadStatus::Failed; }
    /// The asset, or nullptr when the load failed.
    std::shared_ptr<const T> result() const { return result_; }
    /// Blocks until the load has finished, then gives the result.
    std::shared_ptr<const T> waitForCompletion() const { return result_; }
    /// Calls `callback` once the load has finished (here: at once).
    const LoadHandle& completed(const std::function<void(const LoadHandle&)>& callback) const {
        if (callback) callback(*this);
        return *this;
    }

private:
    std::string key_;
    std::shared_ptr<const T> result_;
};

/// What a finished scene load reports to its completion callback.
struct SceneLoadHandle {
    std::string name;
    LoadStatus status = LoadStatus::Failed;
    /// The loaded scene (valid until the next scene load).
    Scene* scene = nullptr;
};

} // namespace wm
