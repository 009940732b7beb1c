#pragma once
/// UiGallery: the developers' screen of every interface control in every state, drawn by the
/// canvas over a plain background (`wendmoor --ui-gallery`).

#include <string>

namespace wendmoor::desktop {

struct GalleryRun {
    int width = 540;
    int height = 960;
    /// 0 runs until the window closes.
    int frames = 0;
    /// Offscreen: the last frame goes to this PNG.
    std::string screenshot;
};

/// Shows the gallery in a window, or offscreen into `screenshot`; the process exit code
/// (77 when no offscreen context can be made).
int runUiGallery(const GalleryRun& run);

} // namespace wendmoor::desktop
