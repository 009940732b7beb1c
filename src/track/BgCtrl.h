#pragma once
/// BgCtrl: the scenery root of the main scene. The stage controller initialises it in its
/// start-up order; the scenery itself (roadside buildings, decoration effects) is driven by
/// its own components.

#include "core/MonoSingletonBase.h"

namespace wendmoor {

class BgCtrl : public MonoSingletonBase<BgCtrl> {
public:
    /// Called from GameMgr::Init; the scenery needs no set-up of its own.
    void Init() override {}
};

} // namespace wendmoor
