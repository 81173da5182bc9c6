/*
 * Makes the open project a program. Execute reads each unit's header through ReadFormClassHeader
 * into a TApplicationUnit, then writes CMakeLists.txt, a main.cpp for the first unit, and a
 * handlers file per unit through the IDE's tool services. The helpers only build strings. All
 * units are read before main.cpp is written because IsWizardClass follows their bases to decide
 * what main does.
 */
#include "expert/vxApplicationExpert.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/core/Exceptions.h"
#include "platform/core/Reflection.h"
#include "platform/designtime/ModuleResources.h"
#include "platform/designtime/ToolServices.h"
#include "platform/ui/Controls.h"

namespace vx {

using namespace vcl;

namespace {

// Strips spaces, tabs and carriage returns at both ends: " x \r" gives "x", and an all-blank line
// gives the empty string.
std::string Trimmed(const std::string& Text) {
  const auto first = Text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return Text.substr(first, Text.find_last_not_of(" \t\r") - first + 1);
}

// Only the last "::" counts: "vx::TvxWizard" gives "TvxWizard".
std::string WithoutNamespace(const std::string& Class) {
  const auto colons = Class.rfind("::");
  return colons == std::string::npos ? Class : Class.substr(colons + 2);
}

// "void Button1Click(vcl::TObject* Sender)" as a definition of Class's member.
std::string HandlerDefinition(const std::string& Class, const std::string& Declaration) {
  const auto open = Declaration.find('(');
  // The name starts after the last space before '('. For "bool
  // NamePageValidate(vx::TvxCustomWizardPage* Page, std::string& Reason)" the result type is
  // "bool", giving "bool TSetupWizard::NamePageValidate(...) { return true; }".
  auto nameStart = Declaration.rfind(' ', open);
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  const std::string result = Trimmed(Declaration.substr(0, nameStart));
  std::string text = Declaration.substr(0, nameStart) + Class + "::" + Declaration.substr(nameStart) + " {";
  // A handler that answers (a page's OnValidate) lets things go on.
  if (result == "bool")
    text += " return true; ";
  else if (result != "void")
    text += " return {}; ";
  // A void handler gets an empty body.
  return text + "}\n";
}

std::string ReadText(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  // A header that cannot be opened reads as empty, which ReadFormClassHeader turns into no unit.
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::optional<TApplicationUnit> ReadFormClassHeader(const std::string& Unit, const std::string& Header) {
  TApplicationUnit unit{Unit, {}, {}, {}};
  std::istringstream in(Header);
  bool handlers = false;
  for (std::string line; std::getline(in, line);) {
    const std::string text = Trimmed(line);
    // An empty ClassName means the class line has not been found yet; after it, only the handler
    // section is read.
    if (unit.ClassName.empty()) {
      // class TvxWizard1 : public vx::TvxWizard {
      std::istringstream words(text);
      std::string keyword, name, colon, access, base;
      // The line's first five words must be "class NAME : public BASE". "class TvxWizard1 : public
      // vx::TvxWizard {" gives TvxWizard1 with base vx::TvxWizard.
      if (words >> keyword >> name >> colon >> access >> base && keyword == "class" && colon == ":" &&
          access == "public") {
        unit.ClassName = name;
        unit.Base = base;
      }
    } else if (text == "// The handlers the form names.") {
      handlers = true;
    } else if (handlers) {
      const auto end = text.find(");");
      // Each later line up to ");" is one declaration, stored without the semicolon. The first
      // line without ");", such as a blank line or the closing brace, ends the reading.
      if (end == std::string::npos) break;
      unit.Handlers.push_back(text.substr(0, end + 1));
    }
  }
  if (unit.ClassName.empty()) return std::nullopt;
  return unit;
}

bool IsWizardClass(const std::string& Class, const std::vector<TApplicationUnit>& Units) {
  std::string name = WithoutNamespace(Class);
  // A form of the project may derive from another one; the chain is short.
  for (std::size_t step = 0; step <= Units.size(); ++step) {
    if (name == "TvxWizard") return true;
    // A registered class is decided by its parent chain alone; the units are not consulted
    // further.
    if (const TClass registered = GetClass(name)) {
      for (TClass c = registered; c; c = c->parent)
        if (std::string(c->name) == "TvxWizard") return true;
      return false;
    }
    const TApplicationUnit* unit = nullptr;
    for (const TApplicationUnit& candidate : Units)
      if (candidate.ClassName == name) unit = &candidate;
    // A base that is neither registered nor a project form is not a wizard.
    if (!unit) return false;
    name = WithoutNamespace(unit->Base);
  }
  return false;
}

std::string ProgramNameOf(const std::string& Folder) {
  std::string folder = Folder;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::string name = folder.substr(folder.rfind('/') == std::string::npos ? 0 : folder.rfind('/') + 1);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') c = '_';
  // Names CMake keeps for targets of its own.
  for (const char* reserved : {"", "all", "clean", "help", "install", "test", "package", "edit_cache", "rebuild_cache"})
    if (name == reserved) return name.empty() ? "program" : name + "-program";
  return name;
}

// The globs take every .cpp and .dfm of the folder, so later forms join without editing the file.
// VX_SOURCE_DIR wins over the installed package, and find_package is skipped when vx::runtime
// already exists. vx-program.txt records where the built program is.
std::string ApplicationCMakeText(const std::string& Program) {
  return "# The program " + Program + ", made by the Application expert: every form of this\n"
         "# folder (NAME.dfm, its class from NAME.pas) with the handlers in NAME.cpp, and\n"
         "# main.cpp. `vxide build` builds it in build/, `vxide run` starts it; by hand:\n"
         "#   cmake -S . -B build -DCMAKE_PREFIX_PATH=<where vx is installed>\n"
         "#   cmake --build build && build/" + Program + "\n"
         "# or, with a vx source tree in place of the installed package:\n"
         "#   cmake -S . -B build -DVX_SOURCE_DIR=<the vx source tree>\n"
         "cmake_minimum_required(VERSION 3.25)\n"
         "project(" + Program + " LANGUAGES CXX)\n"
         "\n"
         "set(CMAKE_CXX_STANDARD 20)\n"
         "set(CMAKE_CXX_STANDARD_REQUIRED ON)\n"
         "set(VX_SOURCE_DIR \"\" CACHE PATH \"A vx source tree to build with, in place of the installed package\")\n"
         "if(VX_SOURCE_DIR)\n"
         "  add_subdirectory(${VX_SOURCE_DIR} vx EXCLUDE_FROM_ALL)\n"
         "elseif(NOT TARGET vx::runtime)\n"
         "  find_package(vx CONFIG REQUIRED)\n"
         "endif()\n"
         "\n"
         "file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)\n"
         "file(GLOB forms CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.dfm)\n"
         "add_executable(" + Program + " ${sources})\n"
         "target_link_libraries(" + Program + " PRIVATE vx::runtime)\n"
         "vx_add_forms(" + Program + " ${forms})\n"
         "vx_add_form_classes(" + Program + " ${forms})\n"
         "# Where vxide run finds the program.\n"
         "file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/vx-program.txt CONTENT $<TARGET_FILE:" + Program + ">)\n";
}

std::string ApplicationMainText(const std::string& Program, const TApplicationUnit& Main, bool Wizard) {
  const std::string& c = Main.ClassName;
  std::string text = "// " + Program + ": " +
                     (Wizard ? "runs the wizard " + c + " (" + Main.Unit + ".dfm) and says how it ended.\n"
                             : "shows the form " + c + " (" + Main.Unit + ".dfm) until it is closed.\n") +
                     "// Made by the Application expert; yours to change. Runs with --script FILE\n"
                     "// and --display NAME too, as every program of the platform does.\n"
                     "#include <iostream>\n";
  // <memory> is needed only for the wizard's unique_ptr.
  if (Wizard) text += "#include <memory>\n";
  text += "\n#include \"" + Main.Unit + ".h\"\n#include \"platform/ui/Application.h\"\n\n"
          "int main(int argc, char** argv) {\n"
          "  using vcl::Application;\n"
          "  try {\n"
          "    Application->Initialize(argc, argv);\n";
  // A wizard runs modally through Start and prints how it ended; any other form is created as the
  // main form and runs the message loop.
  if (Wizard)
    text += "    std::unique_ptr<" + c + "> wizard(vcl::TCustomForm::Create<" + c + ">(nullptr));\n"
            "    const int result = wizard->Start(nullptr);\n"
            "    std::cout << (result == vcl::mrOk ? \"Finished\" : \"Cancelled\") << '\\n';\n";
  else
    text += "    " + c + "* form = nullptr;\n"
            "    Application->CreateForm(form);\n"
            "    Application->Run();\n";
  text += "    return Application->ExitCode();  // 1 when a script line failed\n"
          "  } catch (const std::exception& e) {\n"
          "    std::cerr << \"" + Program + ": \" << e.what() << '\\n';\n"
          "    return 1;\n"
          "  }\n"
          "}\n";
  return text;
}

std::string UnitHandlersText(const TApplicationUnit& Unit) {
  std::string text = "// The handlers of " + Unit.ClassName + ". Its class, with a field for each component of\n// " +
                     Unit.Unit + ".dfm and these handlers declared, is written from the form (" + Unit.Unit +
                     ".h).\n#include \"" + Unit.Unit + ".h\"\n";
  // The blank line comes only when definitions follow.
  if (!Unit.Handlers.empty()) text += "\n";
  for (const std::string& handler : Unit.Handlers) text += HandlerDefinition(Unit.ClassName, handler);
  return text;
}

HICON TvxApplicationExpert::GetGlyph() { return LoadIcon(HInstance(), "vxWizardsExpert"); }

void TvxApplicationExpert::Execute() {
  // ToolServices is null outside the IDE.
  if (!ToolServices) throw EInvalidOperation("The application expert runs only inside the IDE: there are no tool services");
  // The project name is used as the folder path of the headers.
  const std::string folder = ToolServices->GetProjectName();
  if (folder.empty()) throw EInvalidOperation("The application expert needs an open project");
  std::vector<TApplicationUnit> units;
  for (int i = 0; i < ToolServices->GetUnitCount(); ++i) {
    const std::string name = ToolServices->GetUnitName(i);
    // Units whose header is missing or declares no form class are skipped.
    if (auto unit = ReadFormClassHeader(name, ReadText(folder + "/" + name + ".h"))) units.push_back(*unit);
  }
  if (units.empty())
    throw Exception("The project has no form to make a program of: add one first (the Wizard expert makes a wizard)");
  const std::string program = ProgramNameOf(folder);
  ToolServices->CreateProjectFile("CMakeLists.txt", ApplicationCMakeText(program));
  ToolServices->CreateProjectFile("main.cpp",
                                  ApplicationMainText(program, units.front(), IsWizardClass(units.front().ClassName, units)));
  for (const TApplicationUnit& unit : units) ToolServices->CreateProjectFile(unit.Unit + ".cpp", UnitHandlersText(unit));
}

}  // namespace vx
