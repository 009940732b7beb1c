#pragma once
/// Event<Args...>: a multicast delegate. Subscribers add a handler and keep the token to
/// remove it (every subscriber removes its handlers when destroyed). Raising with no
/// subscribers does nothing; handlers added or removed during a raise take effect safely
/// (removed ones are not called, added ones wait for the next raise).

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace wm {

/// Identifies one subscription; 0 is none.
using EventToken = std::uint32_t;

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken add(Handler handler) {
        const EventToken token = nextToken_++;
        handlers_.push_back({token, std::make_shared<Handler>(std::move(handler))});
        return token;
    }
    /// Removes a subscription; unknown tokens are ignored.
    void remove(EventToken token) {
        for (Entry& e : handlers_) {
            if (e.token == token) e.token = 0;
        }
        if (raising_ == 0) compact();
    }
    void raise(Args... args) {
        ++raising_;
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (handlers_[i].token == 0) continue;
            // Held by a copy of the pointer: the handler may add to the list (no allocation).
            const std::shared_ptr<Handler> h = handlers_[i].handler;
            (*h)(args...);
        }
        if (--raising_ == 0) compact();
    }
    void operator()(Args... args) { raise(std::forward<Args>(args)...); }
    bool empty() const {
        for (const Entry& e : handlers_) {
            if (e.token != 0) return false;
        }
        return true;
    }
    std::size_t size() const {
        std::size_t n = 0;
        for (const Entry& e : handlers_)
            n += e.token != 0;
        return n;
    }
    void clear() {
        for (Entry& e : handlers_)
            e.token = 0;
        if (raising_ == 0) compact();
    }

private:
    struct Entry {
        EventToken token;
        std::shared_ptr<Handler> handler;
    };
    void compact() {
        std::erase_if(handlers_, [](const Entry& e) { return e.token == 0; });
    }
    std::vector<Entry> handlers_;
    EventToken nextToken_ = 1;
    int raising_ = 0;
};

} // namespace wm
