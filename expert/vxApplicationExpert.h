#pragma once
// The application expert, "Application" on the IDE's "New" page: makes the
// open project a C++ program. It writes what the project lacks of
//   CMakeLists.txt  building the program from every form of the folder, with
//                   the installed vx package or the source tree that the
//                   cache variable VX_SOURCE_DIR names;
//   main.cpp        showing the project's first form, or running it when it
//                   is a wizard;
//   NAME.cpp        per unit with a form, defining the handlers the form
//                   names, empty (the unit's C++ source for its handlers).
// Files already there are left as they are: they may hold the developer's code.
#include <optional>
#include <string>
#include <vector>

#include "platform/designtime/Experts.h"

namespace vx {

// A unit's form class, as the header the IDE keeps beside the unit (NAME.h,
// written by formgen) declares it.
struct TApplicationUnit {
  std::string Unit;
  std::string ClassName;
  std::string Base;  // as the header names it: vx::TvxWizard, TForm1
  // The handlers' declarations without the closing semicolon:
  // "void Button1Click(vcl::TObject* Sender)".
  std::vector<std::string> Handlers;
};

// Null for a header that declares no form class (one that stops the build
// with #error, for a form formgen refuses).
std::optional<TApplicationUnit> ReadFormClassHeader(const std::string& Unit, const std::string& Header);

// Whether Class is TvxWizard or derives from it, through the registered
// classes or the form classes of Units.
bool IsWizardClass(const std::string& Class, const std::vector<TApplicationUnit>& Units);

// The program's name, from the project folder's: what CMake takes as a
// target name (letters, digits, '_' and '-'; others become '_').
std::string ProgramNameOf(const std::string& Folder);

std::string ApplicationCMakeText(const std::string& Program);
std::string ApplicationMainText(const std::string& Program, const TApplicationUnit& Main, bool Wizard);
std::string UnitHandlersText(const TApplicationUnit& Unit);

class TvxApplicationExpert : public vcl::TIExpert {
public:
  std::string GetName() override { return "Application"; }
  std::string GetAuthor() override { return "Vexmora Wizards team, Vexmora"; }
  std::string GetComment() override { return "Makes the project a C++ program"; }
  std::string GetPage() override { return "New"; }
  vcl::HICON GetGlyph() override;
  vcl::TExpertStyle GetStyle() override { return vcl::esProject; }
  vcl::TExpertStates GetState() override { return {vcl::esEnabled}; }
  std::string GetIDString() override { return "Vexmora.vxApplicationExpert"; }
  std::string GetMenuText() override { return ""; }
  // Writes the files through the IDE's tool services. Raises
  // EInvalidOperation outside an IDE or without a project, and Exception
  // for a project without a form.
  void Execute() override;
};

}  // namespace vx
