#include "platform/scene/Event.h"

#include <gtest/gtest.h>

namespace wm {
namespace {

TEST(Event, RaisesEverySubscriberInOrderAndNothingWhenEmpty) {
    Event<int> e;
    e.raise(1); // no subscribers: nothing happens
    std::vector<int> got;
    e.add([&](int v) { got.push_back(v); });
    const EventToken second = e.add([&](int v) { got.push_back(v * 10); });
    e.raise(2);
    e.remove(second);
    e.raise(3);
    EXPECT_EQ(got, (std::vector<int>{2, 20, 3}));
}

TEST(Event, ChangesDuringARaiseAreSafe) {
    Event<> e;
    int a = 0, b = 0, late = 0;
    EventToken tokenB = 0;
    e.add([&] {
        ++a;
        e.remove(tokenB);       // removed before its turn: not called
        e.add([&] { ++late; }); // added during the raise: waits for the next one
    });
    tokenB = e.add([&] { ++b; });
    e.raise();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(late, 0);
    e.raise();
    EXPECT_EQ(late, 1);
    EXPECT_EQ(e.size(), 3u);
}

} // namespace
} // namespace wm
