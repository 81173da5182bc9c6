#pragma once
// A package loaded as the IDE loads one: the shared library at exactly the
// path given, checked against the running platform, its entry read, and the
// Register routines of its units run into a registry of its own.
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/designtime/ModuleResources.h"
#include "platform/designtime/Registration.h"

namespace vx {

class EPackageError : public vcl::Exception {
  using Exception::Exception;
};

struct TPackageUnitInfo {
  std::string Name;
  bool HasRegister = false;
};

class TPackage {
public:
  // Loads the library at Path (a relative path is taken from the current
  // folder, never searched for) and reads its entry. Raises EPackageError
  // when the library cannot be loaded, has no package entry, or was built
  // against another platform version.
  explicit TPackage(const std::string& Path);
  // Gives up what the package registered. The library stays mapped: its
  // classes stay in the process's class registry.
  ~TPackage();
  TPackage(const TPackage&) = delete;
  TPackage& operator=(const TPackage&) = delete;

  // Calls the Register routine of every unit that has one, in the package's
  // order of units. When one raises, EPackageError names the unit and
  // nothing the package registered is kept.
  void Register();

  const std::string& Path() const { return FPath; }
  const std::string& Name() const { return FName; }
  const std::string& Description() const { return FDescription; }
  int IdeVersion() const { return FIdeVersion; }
  // The loaded library, for its resources.
  vcl::HINSTANCE Module() const { return FModule; }
  // The package's icon, or null when it has none.
  vcl::HICON Icon() const;
  const std::vector<TPackageUnitInfo>& Units() const { return FUnits; }
  const vcl::TDesignRegistry& Registry() const { return FRegistry; }

private:
  std::string FPath;
  void* FHandle = nullptr;
  vcl::HINSTANCE FModule = nullptr;
  std::string FName;
  std::string FDescription;
  int FIdeVersion = 0;
  std::vector<TPackageUnitInfo> FUnits;
  std::vector<void (*)()> FRegisterProcs;  // beside FUnits, null where a unit has none
  vcl::TDesignRegistry FRegistry;
};

}  // namespace vx
