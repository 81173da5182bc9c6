#pragma once
// A project folder: units as NAME.pas source and NAME.dfm form text pairs, and
// the project file that records, for each module created through the IDE,
// its form, the class its form inherits from, and whether it was added to
// the project.
//
// Nothing is ever written outside the folder: unit and form names must be
// identifiers, files are replaced through a temporary file in the folder (a
// link in the folder is replaced, never followed), and a refused request
// writes nothing.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"

namespace vx {

class EProjectError : public vcl::Exception {
  using Exception::Exception;
};

struct TModuleRecord {
  std::string Unit;
  std::string Form;      // empty for a unit without a form
  std::string Ancestor;  // the class the form inherits from
  bool InProject = false;
};

class TProject {
public:
  static constexpr const char* ProjectFileName = "project.vxp";

  // Raises EProjectError when Folder is no folder.
  explicit TProject(const std::filesystem::path& Folder);

  const std::filesystem::path& Folder() const { return FFolder; }
  const std::vector<TModuleRecord>& Modules() const { return FModules; }
  // The module of that unit or form name (any case), or null.
  const TModuleRecord* FindModule(const std::string& Name) const;

  // The lowest Unit1, Unit2, ... and Prefix1, Prefix2, ... that no unit,
  // form or file of the folder uses yet.
  std::string NewUnitName() const;
  std::string NewFormName(const std::string& Prefix) const;

  // Refuses (EProjectError) a name that is no identifier; `what` says what
  // the name is for ("unit", "form").
  static void CheckName(const std::string& Name, const std::string& what);
  std::filesystem::path SourcePath(const std::string& Unit) const;
  std::filesystem::path FormPath(const std::string& Unit) const;

  // Writes NAME.pas and, with a form, NAME.dfm, and records the module.
  // Raises EProjectError, writing nothing, for bad names or a unit or form
  // the project has already.
  void AddModule(const TModuleRecord& Module, const std::string& Source, const std::string& FormText);

  std::string ReadFile(const std::filesystem::path& Path) const;
  // Replaces the file of the folder through a temporary one, so that it is
  // either whole or unchanged.
  void WriteFile(const std::filesystem::path& Path, const std::string& Text) const;

private:
  void LoadProjectFile();
  void SaveProjectFile() const;
  std::vector<std::string> UsedNames() const;

  std::filesystem::path FFolder;
  std::vector<TModuleRecord> FModules;
};

}  // namespace vx
