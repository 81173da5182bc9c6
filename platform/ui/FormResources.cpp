#include "platform/ui/FormResources.h"

#include <map>

#include "platform/core/SysUtils.h"

namespace vcl {

namespace {

std::map<std::string, TFormObject>& Registered() {
  static std::map<std::string, TFormObject> descriptions;
  return descriptions;
}

}  // namespace

std::optional<TFormObject> FindFormDescription(const std::string& ResourceName) {
  auto it = Registered().find(UpperCase(ResourceName));
  if (it != Registered().end()) return it->second;
  return std::nullopt;
}

void RegisterFormDescription(const std::string& ResourceName, TFormObject Description) {
  Registered()[UpperCase(ResourceName)] = std::move(Description);
}

void UnregisterFormDescription(const std::string& ResourceName) { Registered().erase(UpperCase(ResourceName)); }

}  // namespace vcl
