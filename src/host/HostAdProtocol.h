#pragma once
/// HostAdProtocol: what the simulated hosts (development and recording) must know of the
/// game's adverts — how each ADType is presented, which close code removes which kind, and that
/// a full-screen advert is answered by a message to ADInterface.

#include "platform/host/AdProtocol.h"

namespace wendmoor {

wm::AdProtocol HostAdProtocol();

} // namespace wendmoor
