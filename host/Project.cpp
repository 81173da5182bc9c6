#include "host/Project.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "host/FormClassHeader.h"
#include "platform/core/SysUtils.h"

namespace vx {

namespace fs = std::filesystem;

TProject::TProject(const fs::path& Folder) {
  std::error_code error;
  if (!fs::is_directory(Folder, error)) throw EProjectError("The project folder " + Folder.string() + " does not exist");
  FFolder = fs::canonical(Folder);
  LoadProjectFile();
}

const TModuleRecord* TProject::FindModule(const std::string& Name) const {
  for (const TModuleRecord& module : FModules)
    if (vcl::SameText(module.Unit, Name) || (!module.Form.empty() && vcl::SameText(module.Form, Name))) return &module;
  return nullptr;
}

void TProject::CheckName(const std::string& Name, const std::string& what) {
  if (!vcl::IsValidIdent(Name)) throw EProjectError("'" + Name + "' is not a valid " + what + " name");
}

fs::path TProject::SourcePath(const std::string& Unit) const {
  CheckName(Unit, "unit");
  return FFolder / (Unit + ".pas");
}

fs::path TProject::FormPath(const std::string& Unit) const {
  CheckName(Unit, "unit");
  return FFolder / (Unit + ".dfm");
}

namespace {

// The root's name on the first line of a form text ("inherited vxWizard1: TvxWizard1").
std::string FormRootName(const std::string& Text) {
  static const std::regex header(R"(^\s*(?:object|inherited|inline)\s+(\w+)\s*:)", std::regex::icase);
  std::smatch match;
  return std::regex_search(Text, match, header) ? match[1].str() : std::string();
}

std::string NewName(const std::string& Prefix, const std::vector<std::string>& Used) {
  for (int n = 1;; ++n) {
    std::string name = Prefix + std::to_string(n);
    if (std::ranges::none_of(Used, [&](const std::string& u) { return vcl::SameText(u, name); })) return name;
  }
}

}  // namespace

std::vector<std::string> TProject::UsedNames() const {
  std::vector<std::string> used;
  for (const TModuleRecord& module : FModules) {
    used.push_back(module.Unit);
    if (!module.Form.empty()) used.push_back(module.Form);
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(FFolder)) {
    const std::string extension = vcl::LowerCase(entry.path().extension().string());
    if (extension != ".pas" && extension != ".dfm") continue;
    used.push_back(entry.path().stem().string());
    if (extension == ".dfm" && entry.is_regular_file()) used.push_back(FormRootName(ReadFile(entry.path())));
  }
  return used;
}

std::string TProject::NewUnitName() const { return NewName("Unit", UsedNames()); }

std::string TProject::NewFormName(const std::string& Prefix) const {
  return NewName(Prefix.empty() ? "Form" : Prefix, UsedNames());
}

void TProject::AddModule(const TModuleRecord& Module, const std::string& Source, const std::string& FormText) {
  const fs::path source = SourcePath(Module.Unit);
  const bool hasForm = !Module.Form.empty();
  if (hasForm) CheckName(Module.Form, "form");
  const std::vector<std::string> used = UsedNames();
  auto taken = [&](const std::string& name) {
    return std::ranges::any_of(used, [&](const std::string& u) { return vcl::SameText(u, name); });
  };
  if (taken(Module.Unit)) throw EProjectError("The project already has a unit or form named " + Module.Unit);
  if (hasForm && !vcl::SameText(Module.Form, Module.Unit) && taken(Module.Form))
    throw EProjectError("The project already has a unit or form named " + Module.Form);

  if (hasForm) WriteFile(FormPath(Module.Unit), FormText);
  try {
    WriteFile(source, Source);
    if (hasForm) WriteFormClassHeader(*this, Module, FormText);
    FModules.push_back(Module);
    SaveProjectFile();
  } catch (...) {
    std::error_code ignored;
    if (hasForm) fs::remove(FormPath(Module.Unit), ignored);
    if (hasForm) fs::remove(FormClassHeaderPath(*this, Module.Unit), ignored);
    fs::remove(source, ignored);
    if (!FModules.empty() && FModules.back().Unit == Module.Unit) FModules.pop_back();
    throw;
  }
}

std::string TProject::ReadFile(const fs::path& Path) const {
  std::ifstream in(Path, std::ios::binary);
  if (!in) throw EProjectError("Cannot read " + Path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void TProject::WriteFile(const fs::path& Path, const std::string& Text) const {
  if (Path.parent_path() != FFolder)
    throw EProjectError("Refusing to write " + Path.string() + ": it is outside the project folder " + FFolder.string());
  const fs::path temporary = FFolder / ("." + Path.filename().string() + ".tmp");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << Text;
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      throw EProjectError("Cannot write " + Path.string());
    }
  }
  std::error_code error;
  fs::rename(temporary, Path, error);
  if (error) {
    fs::remove(temporary, error);
    throw EProjectError("Cannot write " + Path.string() + ": " + error.message());
  }
}

// One line a module: unit, form ("-" for none), ancestor ("-" for none) and
// "added" or "not-added".
void TProject::LoadProjectFile() {
  const fs::path path = FFolder / ProjectFileName;
  if (!fs::exists(path)) return;
  std::istringstream lines(ReadFile(path));
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    TModuleRecord module;
    std::string added;
    if (!(fields >> module.Unit >> module.Form >> module.Ancestor >> added) || !vcl::IsValidIdent(module.Unit))
      throw EProjectError(path.string() + ":" + std::to_string(number) + ": not a module record");
    if (module.Form == "-") module.Form.clear();
    if (module.Ancestor == "-") module.Ancestor.clear();
    module.InProject = added == "added";
    FModules.push_back(module);
  }
}

void TProject::SaveProjectFile() const {
  std::string text = "# unit form ancestor added|not-added\n";
  for (const TModuleRecord& module : FModules)
    text += module.Unit + " " + (module.Form.empty() ? "-" : module.Form) + " " +
            (module.Ancestor.empty() ? "-" : module.Ancestor) + " " + (module.InProject ? "added" : "not-added") + "\n";
  WriteFile(FFolder / ProjectFileName, text);
}

}  // namespace vx
