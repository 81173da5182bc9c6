#include "host/Package.h"

#include <dlfcn.h>

#include <filesystem>

#include "platform/designtime/Packages.h"

namespace vx {

namespace {

// dlopen searches the library path for a name without a slash: an absolute
// path is loaded from exactly where it says.
std::string ExactPath(const std::string& Path) {
  if (Path.empty()) throw EPackageError("No package path was given");
  return std::filesystem::absolute(Path).lexically_normal().string();
}

std::string LastLoaderError() {
  const char* error = dlerror();
  return error ? error : "unknown error";
}

}  // namespace

TPackage::TPackage(const std::string& Path) : FPath(ExactPath(Path)) {
  // Local, so that two packages never bind to each other's code; never
  // unmapped, since the classes a package registers stay in the class
  // registry for the life of the process.
  FHandle = dlopen(FPath.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!FHandle) throw EPackageError("Cannot load package " + FPath + ": " + LastLoaderError());
  try {
    auto entry = reinterpret_cast<vcl::TPackageEntry>(dlsym(FHandle, vcl::PackageEntryName));
    if (!entry)
      throw EPackageError("Cannot load package " + FPath + ": it has no package entry (" +
                          vcl::PackageEntryName + ")");
    FModule = vcl::ModuleOfAddress(reinterpret_cast<const void*>(entry));
    const vcl::TPackageInfo* info = entry();
    if (!info || info->UnitCount < 0 || (info->UnitCount > 0 && !info->Units))
      throw EPackageError("Cannot load package " + FPath + ": its package entry is damaged");
    if (info->PlatformVersion != vcl::LoadedPlatformVersion())
      throw EPackageError("Cannot load package " + FPath + ": it was built against platform version " +
                          std::to_string(info->PlatformVersion) + ", and this host runs version " +
                          std::to_string(vcl::LoadedPlatformVersion()));
    FName = info->Name ? info->Name : "";
    FDescription = info->Description ? info->Description : "";
    FIdeVersion = info->IdeVersion;
    for (int i = 0; i < info->UnitCount; ++i) {
      const vcl::TPackageUnit& unit = info->Units[i];
      FUnits.push_back({unit.Name ? unit.Name : "", unit.Register != nullptr});
      FRegisterProcs.push_back(unit.Register);
    }
  } catch (...) {
    dlclose(FHandle);
    throw;
  }
}

TPackage::~TPackage() {
  FRegistry.Clear();
  dlclose(FHandle);
}

vcl::HICON TPackage::Icon() const {
  try {
    return vcl::LoadIcon(FModule, vcl::PackageIconName);
  } catch (const vcl::EResNotFound&) {
    return nullptr;
  }
}

void TPackage::Register() {
  vcl::TRegistrationScope scope(FRegistry);
  for (std::size_t i = 0; i < FUnits.size(); ++i) {
    if (!FRegisterProcs[i]) continue;
    try {
      FRegisterProcs[i]();
    } catch (const std::exception& e) {
      FRegistry.Clear();
      throw EPackageError("Registering unit " + FUnits[i].Name + " of package " + FName + " failed: " + e.what());
    }
  }
}

}  // namespace vx
