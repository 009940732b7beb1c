/*
 * Turns each advert callback into one line of text through a single private helper. Tests may push
 * other entries into the same vector, so one list shows how everything was ordered.
 */
#pragma once
/// A listener that writes every advert event as "<event> <type> <spot>" into a shared log.

#include "platform/host/AdEventListener.h"

#include <string>
#include <vector>

namespace wm::test {

class ListenerLog : public AdEventListener {
public:
    explicit ListenerLog(std::vector<std::string>* log) : log_(log) {}
    void onAdLoad(const std::string& t, const std::string& s) override { add("onAdLoad", t, s); }
    void onAdShow(const std::string& t, const std::string& s) override { add("onAdShow", t, s); }
    void onUserReward(const std::string& t, const std::string& s) override { add("onUserReward", t, s); }
    void onAdClose(const std::string& t, const std::string& s) override { add("onAdClose", t, s); }
    void onAdShowFail(const std::string& t, const std::string& s) override { add("onAdShowFail", t, s); }

private:
    void add(const char* event, const std::string& t, const std::string& s) {
        log_->push_back(std::string(event) + " " + t + " " + s);
    }
    // Borrowed, used without a null check: the vector must outlive the listener and the calls
    // still queued for it.
    std::vector<std::string>* log_;
};

} // namespace wm::test
