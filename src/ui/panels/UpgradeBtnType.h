#pragma once

namespace wendmoor {

/// What an upgrade button sells.
enum class UpgradeBtnType { None = 0, Damage = 1, Hp = 2 };

} // namespace wendmoor
