#pragma once
/// StageStrip: part of the F3 overlay, one cell per stage of a run under the frame-time graph,
/// the current stage lit.

#include "platform/gl/DrawList.h"

namespace wendmoor::desktop {

/// Stages the strip knows, in the order of a run (an unknown stage lights no cell).
inline constexpr int kStageCount = 5;

/// Appends the strip for a `width` × `height` target with `stage` lit.
void fillStageStrip(int stage, int width, int height, wm::gl::DrawList& list);

} // namespace wendmoor::desktop
