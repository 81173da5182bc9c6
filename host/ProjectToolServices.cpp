/*
 * Serves an expert's tool-service requests against one TProject. New unit and form names come from
 * the project, and CreateModuleEx checks a module's name, file system, source, form class and form
 * text before handing them to TProject::AddModule. A form that arrives in binary or resource
 * notation is converted to text first, so only form text is stored. Opening a source or form is
 * only announced on Out, or handed to OnShowForm for forms; FOpened makes each file open at most
 * once per services object. TToolServicesScope installs an object as vcl::ToolServices and
 * restores the previous one when it ends.
 */
#include "host/ProjectToolServices.h"

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/FormConvert.h"
#include "platform/core/FormText.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Forms.h"

namespace vx {

namespace {

// The interface keeps a reference to the services, so the services must outlive every interface
// they hand out; the module record is a copy of its own.
class TModuleInterface : public vcl::TInterfacedObject<vcl::TIModuleInterface> {
public:
  TModuleInterface(TProjectToolServices& Services, TModuleRecord Module)
      : FServices(Services), FModule(std::move(Module)) {}
  bool ShowSource() override { return FServices.OpenSource(FModule); }
  bool ShowForm() override { return FServices.OpenForm(FModule); }

private:
  TProjectToolServices& FServices;
  TModuleRecord FModule;
};

std::string ReadWhole(vcl::IStream& Stream) {
  std::string bytes;
  char buffer[4096];
  while (std::size_t count = Stream.Read(buffer, sizeof buffer)) bytes.append(buffer, count);
  return bytes;
}

// The form's text notation, whichever notation the form came in.
std::string FormText(const std::string& Bytes) {
  // Bytes that carry neither signature are returned unchanged as text; CreateModuleEx parses them
  // afterwards, so text that does not read still fails there.
  const bool binary = Bytes.starts_with("TPF0");
  const bool resource = Bytes.size() >= 2 && static_cast<std::uint8_t>(Bytes[0]) == 0xFF && Bytes[1] == 0x0A;
  if (!binary && !resource) return Bytes;
  vcl::TMemoryStream input, output;
  input.LoadFromString(Bytes);
  if (binary)
    vcl::ObjectBinaryToText(input, output);
  else
    vcl::ObjectResourceToText(input, output);
  return output.DataString();
}

// The unit of a module file name: "vxWizard1.pas" or "vxWizard1", in the project folder.
std::string UnitOfModuleName(const std::string& ModuleName) {
  // Folder parts are refused before the name check, so the message says why the name cannot be
  // used.
  if (ModuleName.find_first_of("/\\") != std::string::npos || ModuleName == "." || ModuleName == "..")
    throw EProjectError("Refusing to create module " + ModuleName + ": it would be written outside the project folder");
  std::string unit = ModuleName;
  // The .pas suffix is stripped in any case ("A.PAS" gives "A"). A name that is only ".pas" keeps
  // its suffix and is then refused by CheckName.
  if (unit.size() > 4 && vcl::SameText(unit.substr(unit.size() - 4), ".pas")) unit.resize(unit.size() - 4);
  TProject::CheckName(unit, "unit");
  return unit;
}

}  // namespace

TProjectToolServices::TProjectToolServices(TProject& Project, std::ostream& Out) : FProject(Project), FOut(Out) {}

bool TProjectToolServices::GetNewModuleAndClassName(const std::string& Prefix, std::string& UnitIdent,
                                                    std::string& ClassName, std::string& FileName) {
  // These names are not reserved: until a module is added, another call gives the same names.
  UnitIdent = FProject.NewUnitName();
  ClassName = FProject.NewFormName(Prefix);
  FileName = FProject.SourcePath(UnitIdent).string();
  return true;
}

vcl::TComPtr<vcl::TIModuleInterface> TProjectToolServices::CreateModuleEx(
    const std::string& ModuleName, const std::string& FormName, const std::string& AncestorClass,
    const std::string& FileSystem, vcl::TComPtr<vcl::IStream> Source, vcl::TComPtr<vcl::IStream> Form,
    vcl::TCreateModuleFlags CreateFlags) {
  // Every check runs before AddModule, which itself refuses a duplicate unit or form without
  // writing anything.
  const std::string unit = UnitOfModuleName(ModuleName);
  // Only the empty name, meaning the IDE's own file system, is accepted.
  if (!FileSystem.empty()) throw EProjectError("Unknown file system '" + FileSystem + "'");
  if (!Source) throw EProjectError("Cannot create module " + unit + ": no source was given");
  // Form and Ancestor stay empty unless a form stream is given; without a form, FormName and
  // AncestorClass are ignored.
  TModuleRecord module{unit, {}, {}, CreateFlags.Contains(vcl::cmAddToProject)};
  std::string formText;
  if (Form) {
    TProject::CheckName(FormName, "form");
    module.Form = FormName;
    module.Ancestor = AncestorClass.empty() ? "TForm" : AncestorClass;
    vcl::TClass ancestor = vcl::GetClass(module.Ancestor);
    // The ancestor must be a class registered under that name that descends from TCustomForm.
    if (!ancestor || !ancestor->InheritsFrom(vcl::TCustomForm::StaticClass()))
      throw EProjectError("Cannot create module " + unit + ": " + module.Ancestor + " is no form class the IDE knows");
    formText = FormText(ReadWhole(*Form));
    const vcl::TFormObject root = vcl::ParseFormText(formText);
    // The form text's root object must carry FormName, compared in any case, so the stored form
    // matches the record.
    if (!vcl::SameText(root.name, FormName))
      throw EProjectError("Cannot create module " + unit + ": its form text describes '" + root.name + "', not " +
                          FormName);
  }
  // The source stream is read only here, after every form check has passed.
  FProject.AddModule(module, ReadWhole(*Source), formText);

  if (CreateFlags.Contains(vcl::cmShowSource)) OpenSource(module);
  // Opening happens only after the files are written; cmShowForm on a module without a form does
  // nothing.
  if (CreateFlags.Contains(vcl::cmShowForm)) OpenForm(module);
  return vcl::MakeInterfaced<TModuleInterface>(*this, module);
}

std::string TProjectToolServices::GetUnitName(int Index) {
  // An index out of range raises instead of returning an empty name.
  if (Index < 0 || Index >= GetUnitCount()) throw EProjectError("No unit of index " + std::to_string(Index));
  return FProject.Modules()[Index].Unit;
}

bool TProjectToolServices::CreateProjectFile(const std::string& FileName, const std::string& Text) {
  // Only a folder part is refused here; the name is not required to be an identifier.
  if (FileName.empty() || FileName.find_first_of("/\\") != std::string::npos || FileName == "." || FileName == "..")
    throw EProjectError("Refusing to create the file '" + FileName + "': it would be written outside the project folder");
  const std::filesystem::path path = FProject.Folder() / FileName;
  std::error_code error;
  // Any existing entry, including a link whose target is missing, is left untouched, and the call
  // returns false.
  if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) return false;
  FProject.WriteFile(path, Text);
  FOut << "Wrote " << FileName << "\n";
  return true;
}

bool TProjectToolServices::OpenSource(const TModuleRecord& Module) {
  const std::string file = Module.Unit + ".pas";
  // The call returns true even when the file was already open and nothing is printed.
  if (FOpened.insert(file).second) FOut << "Opening " << file << " in the source editor\n";
  return true;
}

bool TProjectToolServices::OpenForm(const TModuleRecord& Module) {
  // A module without a form has nothing to open and reports false.
  if (Module.Form.empty()) return false;
  const std::string file = Module.Unit + ".dfm";
  // A form already opened is not handed to OnShowForm again.
  if (!FOpened.insert(file).second) return true;
  if (OnShowForm)
    OnShowForm(Module);
  else
    FOut << "Opening " << file << " in the form designer\n";
  return true;
}

// Scopes must end in the reverse order of their creation, or a later destructor restores services
// that are no longer current.
TToolServicesScope::TToolServicesScope(vcl::TIToolServices& Services) : FPrevious(vcl::ToolServices) {
  vcl::ToolServices = &Services;
}

TToolServicesScope::~TToolServicesScope() { vcl::ToolServices = FPrevious; }

}  // namespace vx
