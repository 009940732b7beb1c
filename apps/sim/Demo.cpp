/*
 * Runs a one-object scene without a window and prints its progress. The scene's builder creates
 * the runner, whose start queues a delayed call and a routine while its update moves it along z
 * each frame. Both print the engine clock's time, so their lines can be set against the distance
 * covered.
 */
#include "Demo.h"

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

#include <cstdio>

namespace wendmoor::sim {
namespace {

/// Moves its object forward and reports when a routine and a delayed call fire.
class DemoRunner : public wm::Component {
public:
    void start() override {
        defineMethod("Announce", [this](const std::string&) {
            std::printf("t=%.2fs  delayed call: the runner is at z=%.2f\n", engine().clock().time,
                        transform().position().z);
        });
        // The call is looked up by name, so the text must match the one given to defineMethod
        // above.
        invoke("Announce", 1.0f);
        startRoutine("Count", countLaps());
    }
    void update() override { transform().translate(wm::Vec3(0, 0, 8.0f * engine().clock().deltaTime)); }

private:
    wm::Routine countLaps() {
        for (int lap = 1; lap <= 3; ++lap) {
            // Each wait begins after the previous lap has printed, so the third lap comes no
            // sooner than 1.5 s of game time; at 30 frames a second that takes about 45 frames.
            co_await wm::waitSeconds(0.5);
            std::printf("t=%.2fs  routine: lap %d\n", engine().clock().time, lap);
        }
    }
};

} // namespace

int runDemo(int frames) {
    wm::Engine engine;
    engine.clock().targetFrameRate = 30;
    engine.registerScene("Demo", [](wm::Engine& e, wm::Scene&) {
        wm::SceneObject& runner = e.createObject("Runner");
        runner.addComponent<DemoRunner>();
        return true;
    });
    engine.loadScene("Demo", [](wm::Scene& s) { std::printf("scene \"%s\" loaded\n", s.name().c_str()); });
    engine.run(frames);
    const wm::SceneObject* runner = engine.findObject("Runner");
    std::printf("after %d frames (%.2fs of game time) the runner is at z=%.2f\n", frames, engine.clock().time,
                runner ? runner->transform().position().z : 0.0f);
    return 0;
}

} // namespace wendmoor::sim
