#pragma once
// What a design-time reading keeps of a form description because no
// registration knows it, so that the writer stores it back as it was read.
#include <string>
#include <vector>

#include "platform/core/FormDescription.h"

namespace vcl {

struct TKeptParts {
  // The class the description named, when no registration knows it: the
  // component is a stand-in, every property of it is kept here, and the
  // writer stores this class name and these properties in their order.
  std::string className;
  // Properties as read, in reading order: all of a stand-in's, or those a
  // known class does not publish (the writer adds them after its own).
  std::vector<TFormProperty> properties;
  // Read from an `inherited` block whose ancestor the reader did not have:
  // written as one again.
  bool inherited = false;
};

}  // namespace vcl
