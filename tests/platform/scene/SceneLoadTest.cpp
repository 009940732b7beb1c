/*
 * Follows scene loading from request to result: a scene is registered as a build function,
 * loadScene only queues it, and the next frame swaps it in. Recorder entries show which objects
 * died, which survived and when the new ones awoke.
 */
#include "platform/log/Log.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

namespace wm {
namespace {

using test::CallLog;
using test::Recorder;

TEST(SceneLoad, ReplacesLoadedScenesOnALaterFrameAndKeepsPersistentObjects) {
    CallLog log; // outlives the engine, whose shutdown still records
    Engine engine;
    int builds = 0;
    engine.registerScene("Main", [&](Engine& e, Scene&) {
        ++builds;
        // The build number goes into the tag, so the objects of the first and second load can be
        // told apart in the log.
        e.createObject("Level").addComponent<Recorder>(&log, "level" + std::to_string(builds));
        return true;
    });
    SceneObject& keeper = engine.createObject("Keeper");
    keeper.addComponent<Recorder>(&log, "keeper");
    // Marks the one object that must outlive both loads; temp, left unmarked, goes with the first.
    engine.dontDestroyOnLoad(keeper);
    SceneObject& temp = engine.createObject("Temp");
    temp.addComponent<Recorder>(&log, "temp");
    Ref<SceneObject> tempRef(temp);

    std::string loaded;
    engine.loadScene("Main", [&](Scene& s) { loaded = s.name(); });
    EXPECT_TRUE(engine.sceneLoadPending());
    EXPECT_EQ(builds, 0) << "loading completes on a later frame";
    engine.frame(1 / 30.0f);
    EXPECT_EQ(loaded, "Main");
    EXPECT_FALSE(tempRef.alive());
    EXPECT_EQ(test::only(log, "temp").back(), "onDestroy");
    EXPECT_NE(engine.findObject("Keeper"), nullptr);
    EXPECT_EQ(engine.activeScene().name(), "Main");

    // Loading the scene that is already active is no shortcut: the builder runs again and the old
    // level is destroyed.
    engine.loadScene("Main");
    engine.frame(1 / 30.0f);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(test::only(log, "level1").back(), "onDestroy");
    EXPECT_EQ(test::only(log, "level2").front(), "awake");
    EXPECT_NE(engine.findObject("Keeper"), nullptr);
    EXPECT_EQ(test::only(log, "keeper").back(), "lateUpdate") << "persistent objects keep running";
}

TEST(SceneLoad, ObjectsOfALoadedSceneAwakenAfterTheWholeSceneExists) {
    CallLog log; // outlives the engine, whose shutdown still records
    Engine engine;
    engine.registerScene("S", [&](Engine& e, Scene&) {
        e.createObject("A").addComponent<Recorder>(&log, "a");
        // These marks show when the builder itself is running. Both must come before the first
        // awake, so a hook in A can already find B.
        log.push_back("built-a");
        e.createObject("B").addComponent<Recorder>(&log, "b");
        log.push_back("built-b");
        return true;
    });
    engine.loadScene("S");
    engine.frame(1 / 30.0f);
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(log[0], "built-a");
    EXPECT_EQ(log[1], "built-b");
    EXPECT_EQ(log[2], "a.awake");
}

TEST(SceneLoad, UnknownSceneLogsAndReportsNothing) {
    Engine engine;
    // Set up before the load, so that the message naming the missing scene is caught.
    LogCapture capture;
    bool reported = false;
    engine.loadScene("Nowhere", [&](Scene&) { reported = true; });
    engine.frame(1 / 30.0f);
    EXPECT_FALSE(reported);
    EXPECT_TRUE(capture.contains("Nowhere"));
}

} // namespace
} // namespace wm
