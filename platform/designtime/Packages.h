#pragma once
// What a package shows the IDE that loads it: one exported entry that gives
// the package's name, description and units, each unit with its Register
// routine when it has one.
//
//   const vcl::TPackageUnit Units[] = {{"vxWizardsReg", &vx::vxWizardsReg::Register}, ...};
//   VCL_PACKAGE_ENTRY(5, "vxWizards_D5", "Vexmora Wizards", Units)
namespace vcl {

// The version of the platform's binary interface. A package is built against
// one and a host refuses a package whose version differs from the running
// platform's. Raise it whenever a class or interface the two share changes.
inline constexpr int PlatformVersion = 1;
// The version of the platform library actually loaded.
int LoadedPlatformVersion();

struct TPackageUnit {
  const char* Name;
  void (*Register)();  // null for a unit with nothing to register
};

// Plain data, so that a host may read it from a package built by another
// compiler run: PlatformVersion comes first, and a host reads nothing else
// of a package whose version it does not share.
struct TPackageInfo {
  int PlatformVersion;
  int IdeVersion;  // the IDE version the package was built for
  const char* Name;
  const char* Description;
  const TPackageUnit* Units;
  int UnitCount;
};

using TPackageEntry = const TPackageInfo* (*)();
inline constexpr const char* PackageEntryName = "vclPackageInfo";
// The icon resource (ModuleResources.h) an IDE shows for a package, when it has one.
inline constexpr const char* PackageIconName = "PACKAGEICON";

}  // namespace vcl

#define VCL_PACKAGE_ENTRY(IdeVersion, Name, Description, Units)                                            \
  extern "C" __attribute__((visibility("default"))) const ::vcl::TPackageInfo* vclPackageInfo() {           \
    static const ::vcl::TPackageInfo info{::vcl::PlatformVersion, IdeVersion, Name, Description, Units,       \
                                          static_cast<int>(sizeof(Units) / sizeof((Units)[0]))};               \
    return &info;                                                                                          \
  }
