#pragma once
// The form resources linked into the program: each library registers the
// binary images of its forms when it loads, under the class name in capitals
// (TVXWIZARD), and a form being constructed looks its image up by class.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vcl {

// The name a form's resource goes by: its class name in capitals.
std::string FormResourceName(std::string_view className);

// The data must stay valid until it is unregistered. A later registration
// under the same name replaces the earlier one.
void RegisterFormResource(const char* upperName, const std::uint8_t* data, std::size_t size);
// Removes the entry only if it still refers to this data, so a library that
// unloads never removes what another one registered since.
void UnregisterFormResource(const char* upperName, const std::uint8_t* data);
// Any case of the name finds the resource; empty when none is registered.
std::span<const std::uint8_t> FindFormResource(std::string_view name);

// Registers for its lifetime: a static one in a library registers the
// library's form while the library is loaded.
class TFormResourceRegistration {
public:
  TFormResourceRegistration(const char* upperName, const std::uint8_t* data, std::size_t size)
      : FName(upperName), FData(data) {
    RegisterFormResource(upperName, data, size);
  }
  ~TFormResourceRegistration() { UnregisterFormResource(FName, FData); }
  TFormResourceRegistration(const TFormResourceRegistration&) = delete;
  TFormResourceRegistration& operator=(const TFormResourceRegistration&) = delete;

private:
  const char* FName;
  const std::uint8_t* FData;
};

}  // namespace vcl
