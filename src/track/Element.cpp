#include "track/Element.h"
namespace wendmoor {
void Element::start() {}

} // namespace wendmoor
