/*
 * Looks up a linked form resource by name and parses its binary image into a form description,
 * giving nullopt when the image is empty.
 */
#include "platform/ui/FormResources.h"

#include "platform/core/Exceptions.h"
#include "platform/core/FormBinary.h"
#include "platform/core/Resources.h"

namespace vcl {

std::optional<TFormObject> FindFormDescription(const std::string& ResourceName) {
  std::span<const std::uint8_t> image = FindFormResource(ResourceName);
  if (image.empty()) return std::nullopt;
  try {
    return ParseFormBinary(image);
  } catch (const EReadError& e) {
    // Rethrows parse errors with the resource name prefixed to the message.
    throw EReadError("Resource " + ResourceName + ": " + e.Message());
  }
}

}  // namespace vcl
