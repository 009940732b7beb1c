#pragma once
/// PlatformSetting: the host settings bridge. This thin version keeps the exit request.

namespace wendmoor {

class PlatformSetting {
public:
    static PlatformSetting& Instance();
    void Init() {}
    /// Asks the host activity to exit.
    void ExitGame() { ++exitRequests; }
    int exitRequests = 0;
};

} // namespace wendmoor
