#include "runtime/vxVersion.h"

namespace vx {

const char* Version() { return VX_VERSION; }

}  // namespace vx
