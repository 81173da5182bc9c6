#include "platform/display/AccessLoader.h"

#include <filesystem>
#include <iostream>

#include <dlfcn.h>

namespace vcl {

namespace {

// From beside this library, as the build and the installation place it: by
// its path, since a run path would be the caller's, and the sanitizers' own
// dlopen stands between.
void* OpenAccessLibrary() {
  Dl_info self{};
  if (!dladdr(reinterpret_cast<void*>(&LoadAccessBridge), &self) || !self.dli_fname) return nullptr;
  const auto beside = std::filesystem::path(self.dli_fname).parent_path() / VX_ATSPI_LIBRARY;
  return dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

std::unique_ptr<access::TAccessBridge> LoadAccessBridge(bool RootProperty, access::TAccessBridge::TScreenPoint Origin) {
  if (!access::AccessibilityBusMayBeThere(RootProperty)) return nullptr;
  // Loaded once and kept: the bridge's code must outlive every bridge.
  static void* const library = OpenAccessLibrary();
  auto start = library ? reinterpret_cast<access::TStartAccessBridge>(dlsym(library, "vx_StartAccessBridge")) : nullptr;
  if (!start) {
    const char* why = dlerror();
    std::cerr << "The accessibility library " VX_ATSPI_LIBRARY " could not be loaded (" << (why ? why : "no path")
              << "): forms are not exposed to assistive technologies\n";
    return nullptr;
  }
  return std::unique_ptr<access::TAccessBridge>(start(RootProperty, std::move(Origin)));
}

}  // namespace vcl
