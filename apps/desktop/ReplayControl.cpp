/*
 * Wraps one replay session around the game's frames, as a playback or a recording depending on
 * whether player_ or recorder_ exists. The host asks framesToStep how many frames to run, calls
 * afterFrame after each, and ends with finish. A recording passes the frame count through, ignores
 * the keys and does its own work in finish. Pause and speed can be toggled, but a stopped playback
 * stays stopped.
 */
#include "ReplayControl.h"

#include "platform/log/Log.h"
#include "platform/storage/Files.h"

#include <algorithm>
#include <cstdio>

namespace wendmoor::desktop {

std::unique_ptr<ReplayControl> ReplayControl::playing(GamePlayer& game, sim::ReplayFile file,
                                                      std::string name) {
    std::unique_ptr<ReplayControl> control(new ReplayControl(game));
    control->name_ = std::move(name);
    control->file_ = std::move(file);
    // Built from the member, which has to be filled first because the parameter has been moved
    // from.
    control->player_ = std::make_unique<sim::ReplayPlayer>(game, control->file_);
    return control;
}

std::unique_ptr<ReplayControl> ReplayControl::recording(GamePlayer& game, sim::ReplayFile header,
                                                        std::filesystem::path target) {
    std::unique_ptr<ReplayControl> control(new ReplayControl(game));
    control->target_ = std::move(target);
    control->name_ = control->target_.string();
    control->recorder_ = std::make_unique<sim::ReplayRecorder>(game, std::move(header));
    return control;
}

ReplayControl::~ReplayControl() = default;

int ReplayControl::framesToStep(int due) {
    if (!player_) return due;
    if (stopped_) return 0;
    // Looked at before the pause, since steps are queued while paused. Three presses run three
    // frames, whatever the clock owes.
    if (steps_ > 0) {
        const int steps = steps_;
        steps_ = 0;
        return steps;
    }
    if (paused_) return 0;
    return fast_ ? due * kReplayFastFactor : due;
}

void ReplayControl::press(Key key) {
    if (!player_) return;
    switch (key) {
    case Key::Pause:
        paused_ = !paused_;
        std::fprintf(stderr, "replay: %s at frame %ld\n", paused_ ? "paused" : "playing", game_.framesRun());
        break;
    case Key::Step:
        if (paused_) ++steps_;
        break;
    case Key::Fast:
        fast_ = !fast_;
        std::fprintf(stderr, "replay: %s speed\n", fast_ ? "four times the" : "normal");
        break;
    }
}

void ReplayControl::afterFrame() {
    if (!player_ || stopped_) return;
    // Checked before the end, so a difference found on the last frame is not reported as a good
    // playback.
    if (!player_->mismatch().empty()) {
        stopped_ = differed_ = true;
        std::fprintf(stderr, "replay: %s did not play as recorded: %s; stopped\n", name_.c_str(),
                     player_->mismatch().c_str());
    } else if (player_->finished()) {
        stopped_ = true;
        std::fprintf(stderr, "replay: %s ended as recorded (%ld frames)\n", name_.c_str(), game_.framesRun());
    }
}

bool ReplayControl::finish() {
    if (player_) {
        if (!stopped_)
            std::fprintf(stderr, "replay: %s played as recorded up to frame %ld of %ld\n", name_.c_str(),
                         game_.framesRun(), file_.frames);
        // Only a difference counts as failure; leaving a playback early does not.
        return !differed_;
    }
    if (!recorder_) return true;
    sim::ReplayFile whole = recorder_->whole();
    // The simulator plays a replay until its attempts have ended: those that ended here, or the
    // one under way.
    whole.attempts = std::max(1, game_.attemptsEnded());
    std::string error;
    std::error_code made;
    // A bare file name has no parent to create. The error code keeps this from throwing, and the
    // write below reports its own failure.
    if (target_.has_parent_path()) std::filesystem::create_directories(target_.parent_path(), made);
    if (!wm::writeFileAtomic(target_, whole.toJson(), {}, &error)) {
        std::fprintf(stderr, "record: %s: %s\n", name_.c_str(), error.c_str());
        return false;
    }
    std::fprintf(stderr, "record: wrote %s (%ld frames, %zu inputs)\n", name_.c_str(), whole.frames,
                 whole.input.size());
    return true;
}

} // namespace wendmoor::desktop
