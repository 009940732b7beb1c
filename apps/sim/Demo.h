#pragma once

namespace wendmoor::sim {

/// A small headless scene that shows the runtime at work and prints what happened.
int runDemo(int frames);

} // namespace wendmoor::sim
