/*
 * Reports the PlatformVersion this platform library itself was compiled with.
 */
#include "platform/designtime/Packages.h"

namespace vcl {

int LoadedPlatformVersion() { return PlatformVersion; }

}  // namespace vcl
