#pragma once
// The IDE's tool services over a project folder: new module names, and
// modules created from the source and form an expert hands over.
#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "host/Project.h"
#include "platform/designtime/ToolServices.h"

namespace vx {

class TProjectToolServices : public vcl::TIToolServices {
public:
  // Out receives what the module interfaces open ("Opening ... in the ...").
  TProjectToolServices(TProject& Project, std::ostream& Out);

  bool GetNewModuleAndClassName(const std::string& Prefix, std::string& UnitIdent, std::string& ClassName,
                                std::string& FileName) override;
  // Writes the module into the project (TProject::AddModule) after checking
  // every input: a module file name without a folder, identifiers for the
  // unit and form, a form class to inherit from, the IDE's own file system,
  // and a form that reads and names the form it is said to be. Raises
  // EProjectError otherwise, with nothing written.
  vcl::TComPtr<vcl::TIModuleInterface> CreateModuleEx(const std::string& ModuleName, const std::string& FormName,
                                                      const std::string& AncestorClass,
                                                      const std::string& FileSystem,
                                                      vcl::TComPtr<vcl::IStream> Source,
                                                      vcl::TComPtr<vcl::IStream> Form,
                                                      vcl::TCreateModuleFlags CreateFlags) override;

  std::string GetProjectName() override { return FProject.Folder().string(); }
  int GetUnitCount() override { return static_cast<int>(FProject.Modules().size()); }
  std::string GetUnitName(int Index) override;
  // Refuses (EProjectError) a name with a folder part; says on Out what it wrote.
  bool CreateProjectFile(const std::string& FileName, const std::string& Text) override;

  // What opens a module's form; by default the form is only named on Out.
  std::function<void(const TModuleRecord&)> OnShowForm;

  // Open the module's source or form, each only once.
  bool OpenSource(const TModuleRecord& Module);
  bool OpenForm(const TModuleRecord& Module);

private:
  TProject& FProject;
  std::ostream& FOut;
  std::set<std::string> FOpened;
};

// Makes the tool services the IDE's (vcl::ToolServices) for its lifetime.
class TToolServicesScope {
public:
  explicit TToolServicesScope(vcl::TIToolServices& Services);
  ~TToolServicesScope();
  TToolServicesScope(const TToolServicesScope&) = delete;
  TToolServicesScope& operator=(const TToolServicesScope&) = delete;

private:
  vcl::TIToolServices* FPrevious;
};

}  // namespace vx
