#pragma once
/// PlayerInput: reads the touch screen every frame (driven by the stage controller). A tap
/// starts the run, speeds it up or strikes in the duel; a drag steers.

#include "core/MonoSingletonBase.h"
#include "platform/math/Math.h"

#include <string_view>

namespace wendmoor {

class PlayerInput : public MonoSingletonBase<PlayerInput> {
public:
    /// Steering is allowed at once on levels 1 and 2; later levels wait for the start doors.
    void Init() override;
    /// Called by the stage controller every frame with the frame's delta time.
    void UpdataFram(float time);

    /// The tap, by stage: an attack in the duel, speeding up on the run, and on the home
    /// screen the start of the run when `canStartRun` (logging `startLog` first, if given).
    /// Shared by this input and the joystick's tap.
    static void TapRules(bool canStartRun, std::string_view startLog = {});

    /// Screen pixels (z 0): the ends of the last measured drag step and their difference.
    wm::Vec3 startPosi{0, 0, 0};
    wm::Vec3 endPosi{0, 0, 0};
    wm::Vec3 dir{0, 0, 0};
    /// A start point is recorded; the next moving frame measures the step.
    bool isMove = false;
    /// While true no input is read at all (dialogs open).
    bool IsStop = false;
    /// Allows steering and the tap that starts the run.
    bool canMove = false;

private:
    void Press();
    void Move(float time);
};

} // namespace wendmoor
