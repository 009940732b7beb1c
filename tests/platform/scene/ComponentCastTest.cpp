// Lookups by type remember each concrete class's answer: the remembered answer must be the one
// dynamic_cast gives, for a base at a non-zero offset, for "no", and for many classes at once.

#include "platform/scene/Engine.h"

#include <gtest/gtest.h>
#include <thread>
#include <utility>

namespace wm {
namespace {

/// A second base ahead of Component: the step from a Component to it is not zero.
struct Counter {
    // A virtual function makes the type polymorphic, which dynamic_cast needs to search from it or
    // to it across bases.
    virtual ~Counter() = default;
    virtual int count() const = 0;
    // Makes this base larger, so a lookup that forgets to adjust the address lands well away from
    // the right place.
    int padding[5] = {};
};

// Its Counter part and its Component part have different addresses, so a lookup for Counter cannot
// just reinterpret the Component pointer.
class Counted : public Counter, public Component {
public:
    explicit Counted(int n) : n_(n) {}
    int count() const override { return n_; }

private:
    int n_;
};
class Plain : public Component {};
class PlainChild : public Plain {};

// Each N makes a separate class, which gives the tests many types from one template.
template <int N> class Numbered : public Component {
public:
    int number() const { return N; }
};

struct ComponentCastTest : testing::Test {
    Engine engine;
};

TEST_F(ComponentCastTest, ABaseAtAnOffsetIsFoundOnEveryObjectOfTheClass) {
    for (int i = 1; i <= 3; ++i) {
        SceneObject& o = engine.createObject("O");
        // Added first, so the search for Counter has to pass over a component that is not one.
        o.addComponent<Plain>();
        Counted& counted = o.addComponent<Counted>(i);
        Counter* found = o.getComponent<Counter>();
        // From the second object on, the class has been asked about before. What is remembered
        // must therefore be the step between the bases, not the address found on object 1.
        ASSERT_EQ(found, static_cast<Counter*>(&counted)) << "object " << i;
        EXPECT_EQ(found->count(), i);
        EXPECT_EQ(o.getComponent<Counted>(), &counted);
    }
}

TEST_F(ComponentCastTest, NoStaysNoAndADerivedClassIsStillFound) {
    SceneObject& plain = engine.createObject("Plain");
    Plain& p = plain.addComponent<Plain>();
    SceneObject& child = engine.createObject("Child");
    PlainChild& c = child.addComponent<PlainChild>();
    // The second round repeats the same questions, so remembered answers are checked too, the "no"
    // included.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(plain.getComponent<PlainChild>(), nullptr);
        EXPECT_EQ(plain.getComponent<Plain>(), &p);
        EXPECT_EQ(plain.getComponent<Counter>(), nullptr);
        EXPECT_EQ(child.getComponent<PlainChild>(), &c);
        EXPECT_EQ(child.getComponent<Plain>(), &c);
    }
    std::vector<Plain*> all;
    engine.findAll(all);
    // Asking for the base also collects the derived object, in order of creation.
    EXPECT_EQ(all, (std::vector<Plain*>{&p, &c}));
}

template <int N> int numberOn(const SceneObject& o) {
    const Numbered<N>* n = o.getComponent<Numbered<N>>();
    // -1 marks "not found"; the classes used here are numbered from 0, so it cannot be a real
    // answer.
    return n ? n->number() : -1;
}

// N has to run 0, 1, 2 and so on without gaps, since each value is both a class number and an
// index into objects.
template <int... N> void expectEachFindsOnlyItself(Engine& engine, std::integer_sequence<int, N...>) {
    SceneObject* objects[] = {&engine.createObject("N" + std::to_string(N))...};
    (objects[N]->template addComponent<Numbered<N>>(), ...);
    // Every class asked about every object, twice: the second round answers from memory.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < static_cast<int>(sizeof...(N)); ++i) {
            // Entry k is the answer of class k for object i, so only entry i may differ from -1.
            const int found[] = {numberOn<N>(*objects[i])...};
            for (int k = 0; k < static_cast<int>(sizeof...(N)); ++k)
                EXPECT_EQ(found[k], k == i ? i : -1) << "object " << i << ", class " << k;
        }
    }
}

TEST_F(ComponentCastTest, ManyClassesAskedAboutManyObjectsKeepTheirAnswersApart) {
    // 48 classes on 48 objects make 2304 lookups per round.
    expectEachFindsOnlyItself(engine, std::make_integer_sequence<int, 48>{});
}

TEST_F(ComponentCastTest, AnotherThreadGetsTheSameAnswers) {
    SceneObject& o = engine.createObject("O");
    Counted& counted = o.addComponent<Counted>(7);
    // Counter is asked on this thread first, while Plain is left for the other thread to ask first
    // in this test.
    ASSERT_EQ(o.getComponent<Counter>(), &counted);
    Counter* there = nullptr;
    Plain* plain = &o.addComponent<Plain>();
    Plain* plainThere = nullptr;
    // The join comes before the results are read, so the thread's writes are visible and its
    // references to locals stay valid.
    std::thread([&] {
        there = o.getComponent<Counter>();
        plainThere = o.getComponent<Plain>();
    }).join();
    EXPECT_EQ(there, static_cast<Counter*>(&counted));
    EXPECT_EQ(plainThere, plain);
}

} // namespace
} // namespace wm
