#pragma once
/// BgCtrl: the scenery beside the road. This thin version keeps the stage controller's call;
/// the roadside buildings come with the obstacles.

namespace wendmoor {

class BgCtrl {
public:
    static BgCtrl& Instance();
    void Init() {}
};

} // namespace wendmoor
