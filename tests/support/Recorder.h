#pragma once
/// A component that records every lifecycle call it receives, for asserting call order.

#include "platform/scene/Engine.h"

#include <functional>
#include <string>
#include <vector>

namespace wm::test {

/// Shared log of "<name>.<hook>" entries.
using CallLog = std::vector<std::string>;

class Recorder : public Component {
public:
    Recorder(CallLog* log, std::string name) : log_(log), name_(std::move(name)) {}

    void awake() override { record("awake"); }
    void onEnable() override { record("onEnable"); }
    void start() override { record("start"); }
    void update() override {
        record("update");
        if (onUpdate) onUpdate(*this);
    }
    void fixedUpdate() override { record("fixedUpdate"); }
    void lateUpdate() override { record("lateUpdate"); }
    void onDisable() override { record("onDisable"); }
    void onDestroy() override { record("onDestroy"); }

    /// Runs at the end of each update (to act during callbacks).
    std::function<void(Recorder&)> onUpdate;

private:
    void record(const char* hook) { log_->push_back(name_ + "." + hook); }
    CallLog* log_;
    std::string name_;
};

/// Entries of `log` that belong to `name`, in order.
inline CallLog only(const CallLog& log, const std::string& name) {
    CallLog out;
    for (const std::string& e : log) {
        if (e.rfind(name + ".", 0) == 0) out.push_back(e.substr(name.size() + 1));
    }
    return out;
}

/// Entries of `log` without per-frame hooks (update, fixedUpdate, lateUpdate).
inline CallLog lifecycleOnly(const CallLog& log) {
    CallLog out;
    for (const std::string& e : log) {
        if (e.find(".update") == std::string::npos && e.find(".fixedUpdate") == std::string::npos &&
            e.find(".lateUpdate") == std::string::npos)
            out.push_back(e);
    }
    return out;
}

} // namespace wm::test
