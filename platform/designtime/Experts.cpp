/*
 * Default expert version: the PlatformVersion compiled into this library.
 */
#include "platform/designtime/Experts.h"

#include "platform/designtime/Packages.h"

namespace vcl {

int TIExpert::GetVersion() { return PlatformVersion; }

}  // namespace vcl
