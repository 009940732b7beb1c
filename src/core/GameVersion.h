#pragma once

namespace wendmoor {

/// The game's version text, shown in logs and reports.
const char* gameVersion();

} // namespace wendmoor
