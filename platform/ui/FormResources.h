#pragma once
// Where a form class finds its form description: the form resource named
// after the class in capitals (TVXWIZARD), linked into the program
// (platform/core/Resources.h).
#include <optional>
#include <string>

#include "platform/core/FormDescription.h"

namespace vcl {

// Names are compared without regard to case; nullopt when there is none.
// Raises EReadError when the resource holds no valid binary form.
std::optional<TFormObject> FindFormDescription(const std::string& ResourceName);

}  // namespace vcl
