#include "track/BgCtrl.h"

namespace wendmoor {

// The component is found in the loaded scene (or made on first use) by Instance().
template class MonoSingletonBase<BgCtrl>;

} // namespace wendmoor
