#pragma once
/// CollisionFlags: where a character controller touched something during one move.

#include <cstdint>

namespace wm {

/// Bits returned by CharacterController::move. Below means it stands on walkable ground.
enum class CollisionFlags : std::uint8_t {
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
/// Whether `flags` holds every bit of `bit`.
constexpr bool hasFlag(CollisionFlags flags, CollisionFlags bit) {
    return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(bit)) ==
               static_cast<std::uint8_t>(bit) &&
           bit != CollisionFlags::None;
}

} // namespace wm
