#pragma once
/// ADMark: a mark carried by advert requests; every request the game makes carries an empty one.

#include <cstdint>

namespace wendmoor {

enum class ADMark : std::int32_t { None = 0, M_Down = 1, M_Up = 2 };

} // namespace wendmoor
