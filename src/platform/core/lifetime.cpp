#include "platform/core/lifetime.h"

namespace gh {
GH_COMPONENT(Lifetime);
}  // namespace gh
