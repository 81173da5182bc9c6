// libFuzzer entry for reading a project's record file: any input must read
// or raise EProjectError; records that read must be written back to a text
// that reads as the same records.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/Project.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<vx::TModuleRecord> modules;
  try {
    modules = vx::ParseProjectFile(text, "project.vxp");
  } catch (const vx::EProjectError&) {
    return 0;
  }
  const std::vector<vx::TModuleRecord> again = vx::ParseProjectFile(vx::ProjectFileText(modules), "project.vxp");
  if (again.size() != modules.size()) std::abort();
  for (std::size_t i = 0; i < modules.size(); ++i)
    if (again[i].Unit != modules[i].Unit || again[i].Form != modules[i].Form ||
        again[i].Ancestor != modules[i].Ancestor || again[i].InProject != modules[i].InProject)
      std::abort();
  return 0;
}
