/*
 * Assign hands copying to the source's AssignTo, so either class may handle the pair; the base
 * AssignTo always raises EConvertError.
 */
#include "platform/core/Persistent.h"

#include "platform/core/Reflection.h"
#include "platform/core/SysUtils.h"

namespace vcl {

VCL_PUBLISHED(TPersistent) {}

void TPersistent::Assign(TPersistent* Source) {
  if (Source)
    Source->AssignTo(this);
  else
    throw EConvertError("Cannot assign a nil to a " + ClassName());
}

void TPersistent::AssignTo(TPersistent* Dest) {
  throw EConvertError("Cannot assign a " + ClassName() + " to a " + Dest->ClassName());
}

}  // namespace vcl
