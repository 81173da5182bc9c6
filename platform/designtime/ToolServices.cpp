/*
 * Defines the IDE tool services pointer; it starts out null and is only set from elsewhere.
 */
#include "platform/designtime/ToolServices.h"

namespace vcl {

TIToolServices* ToolServices = nullptr;

}  // namespace vcl
