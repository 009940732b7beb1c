#pragma once
/// PlayerInput: reads the touch screen every frame (driven by the stage controller). A tap
/// starts the run, speeds it up or strikes in the duel; a drag steers.

#include "core/MonoSingletonBase.h"
#include "platform/math/Math.h"

namespace wendmoor {

class PlayerInput : public MonoSingletonBase<PlayerInput> {
public:
    void Init() override;
    /// Called by the stage controller every frame with the frame's delta time.
    void UpdataFram(float time);

    wm::Vec3 startPosi{0, 0, 0};
    wm::Vec3 endPosi{0, 0, 0};
    wm::Vec3 dir{0, 0, 0};
    bool isMove = false;
    bool IsStop = false;
    bool canMove = false;

private:
    void Press();
    void Move(float time);
};

} // namespace wendmoor
