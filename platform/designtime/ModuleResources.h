#pragma once
// The resources a module (the program or one of its shared libraries) carries
// besides its forms: icons and bitmaps, looked up by the module's handle and a
// name, as an expert loads its glyph from its own package and an IDE the
// palette glyph of a component class (named after the class in capitals).
#include <cstdint>
#include <span>
#include <string_view>

namespace vcl {

class TIcon;
class TBitmap;

// A loaded module, known by the address it is loaded at.
struct TModuleHandle;
using HINSTANCE = const TModuleHandle*;
// An icon of a module; valid while the module's resource stays registered.
using HICON = const TIcon*;
// A bitmap of a module, on the same terms.
using HBITMAP = const TBitmap*;

// The module that holds the given address; null for none.
HINSTANCE ModuleOfAddress(const void* Address);

// The module this line of code is linked into: every module has its own copy
// of the function and of its anchor.
[[maybe_unused]] static inline HINSTANCE HInstance() {
  static const char anchor = 0;
  return ModuleOfAddress(&anchor);
}

// Registers the bytes of an .ico file under Name (any case finds it) for
// Module; the bytes must stay valid until the icon is unregistered. A later
// registration of the same module and name replaces the earlier one.
void RegisterIconResource(HINSTANCE Module, std::string_view Name, std::span<const std::uint8_t> IcoBytes);
void UnregisterIconResource(HINSTANCE Module, std::string_view Name);

// The icon Name of Module, decoded on first use. Raises EResNotFound when the
// module has no icon of that name, EInvalidGraphic when its bytes are no icon.
HICON LoadIcon(HINSTANCE Module, std::string_view Name);

// Registers an icon of the module it is defined in for its lifetime: a static
// one registers while the module is loaded (vx_embed_icons generates them).
class TIconResourceRegistration {
public:
  TIconResourceRegistration(HINSTANCE Module, std::string_view Name, std::span<const std::uint8_t> IcoBytes)
      : FModule(Module), FName(Name) {
    RegisterIconResource(Module, Name, IcoBytes);
  }
  ~TIconResourceRegistration() { UnregisterIconResource(FModule, FName); }
  TIconResourceRegistration(const TIconResourceRegistration&) = delete;
  TIconResourceRegistration& operator=(const TIconResourceRegistration&) = delete;

private:
  HINSTANCE FModule;
  std::string_view FName;
};

// The same for the bytes of a .bmp file (uncompressed, Images.h).
void RegisterBitmapResource(HINSTANCE Module, std::string_view Name, std::span<const std::uint8_t> BmpBytes);
void UnregisterBitmapResource(HINSTANCE Module, std::string_view Name);
// EResNotFound when the module has no bitmap of that name, EInvalidGraphic
// when its bytes are no bitmap.
HBITMAP LoadBitmap(HINSTANCE Module, std::string_view Name);

class TBitmapResourceRegistration {
public:
  TBitmapResourceRegistration(HINSTANCE Module, std::string_view Name, std::span<const std::uint8_t> BmpBytes)
      : FModule(Module), FName(Name) {
    RegisterBitmapResource(Module, Name, BmpBytes);
  }
  ~TBitmapResourceRegistration() { UnregisterBitmapResource(FModule, FName); }
  TBitmapResourceRegistration(const TBitmapResourceRegistration&) = delete;
  TBitmapResourceRegistration& operator=(const TBitmapResourceRegistration&) = delete;

private:
  HINSTANCE FModule;
  std::string_view FName;
};

}  // namespace vcl
