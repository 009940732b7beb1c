#pragma once
/// The authored modes of a panel's open and close animation.

namespace wendmoor {

/// Carried in the panel data; opening never slides or scales by it.
enum class _ShowTweenMode {
    LeftToRight = 0,
    RightToLeft = 1,
    TopToBottom = 2,
    BottomToTop = 3,
    Enlarge = 4,
    HorizontalEnlarge = 5,
    VerticalEnlarge = 6,
};

/// Where a closing panel slides to (positions) or what it shrinks to (scales).
enum class _HideTweenMode {
    LeftToRight = 0,      ///< to RightHidePos
    RightToLeft = 1,      ///< to LeftHidePos
    TopToBottom = 2,      ///< to BottomHidePos
    BottomToTop = 3,      ///< to TopHidePos
    Shrink = 4,           ///< to HideScale
    HorizontalShrink = 5, ///< to HorizontalHideScale
    VerticalShrink = 6,   ///< to VerticalHideScale
};

/// Which side of a fade-mode panel fades.
enum class FadeTween { Both = 0, FadeIn = 1, FadeOut = 2 };

} // namespace wendmoor
