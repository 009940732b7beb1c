#pragma once
/// MeshRenderer: draws a still mesh with the object's pose.

#include "platform/render/Renderer.h"

namespace wm {

/// A rigid mesh (a built-in shape, a mesh asset or one built at run time, like a road).
class MeshRenderer : public Renderer {};

} // namespace wm
