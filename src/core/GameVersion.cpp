/*
 * Returns a string literal, so the pointer stays valid throughout.
 */
#include "core/GameVersion.h"

namespace wendmoor {

const char* gameVersion() {
    return "0.1.0";
}

} // namespace wendmoor
