#pragma once
/// ElementState: the display state of an element cell, derived from the unlock flags.

#include <cstdint>

namespace wendmoor {

enum class ElementState : std::int32_t { Lock = 0, UnLock = 1, Hide = 2 };

} // namespace wendmoor
