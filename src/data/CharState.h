#pragma once
/// CharState: the display state of a character cell, derived from the unlock flags.

#include <cstdint>

namespace wendmoor {

enum class CharState : std::int32_t { Lock = 0, UnLock = 1, Hide = 2 };

} // namespace wendmoor
