#pragma once
// Where a form class finds its form description: the resource named after
// the class in capitals (TVXWIZARD).
#include <optional>
#include <string>

#include "platform/core/FormDescription.h"

namespace vcl {

// Names are compared without regard to case; nullopt when there is none.
std::optional<TFormObject> FindFormDescription(const std::string& ResourceName);

// Descriptions registered in code: forms that no resource compiler saw (tests,
// forms built at run time). They are found before compiled resources.
void RegisterFormDescription(const std::string& ResourceName, TFormObject Description);
void UnregisterFormDescription(const std::string& ResourceName);

}  // namespace vcl
