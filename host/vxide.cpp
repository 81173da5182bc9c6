// vxide: the IDE stand-in on the command line. It loads a package as the IDE
// would, and works on the forms of a project folder through the package's
// experts and editors.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/FlowCommand.h"
#include "host/FormDesigner.h"
#include "host/PropertyText.h"
#include "host/MainWindow.h"
#include "host/Package.h"
#include "host/ProjectBuild.h"
#include "host/ProjectToolServices.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Display.h"
#include "runtime/vxVersion.h"

namespace {

// HelpText fills the {displays} slot and expects the text to contain one; only the first
// occurrence is replaced.
constexpr const char* Help = R"(Usage: vxide [OPTIONS] [COMMAND [ARGUMENTS]]

Loads a package as the IDE does (its entry, then the Register routine of every
unit that has one) and works on the forms of a project folder: units as
NAME.pas source and NAME.dfm form text, recorded in the folder's project.vxp.

Options:
  --package PATH   the package to load: exactly this file, never searched for
                   (default: vxwizards_D5.so beside vxide, else the installed
                   one, in LIBDIR/vxwizards beside vxide's BINDIR)
  --project DIR    the project folder (default: the current folder)
  --script FILE    run windows from a script instead of a person, printing a
                   transcript (docs/scripting.md; "-" reads standard input)
  --display NAME   the display to use: {displays}
                   (default: chosen)
  --grid PIXELS    the grid that dragged controls snap to in the designer
                   (default: 8; 0 for none; Alt while dragging ignores it)
  --help           show this text
  --version        show the version of vxide and its libraries

Without a command, vxide opens its main window (on the display, or run from
--script): File > New... lists the experts of the "New" page, the palette
and the project's units are there, and a unit's form opens in a designer.

Commands:
  design FORM                      design the form in a window, below the
                                   palette: a click selects (Shift+click adds,
                                   a drag spans a band), a drag or Ctrl+arrow
                                   moves, the handles or Shift+arrow resize, a
                                   right click lists the editor's commands
                                   and the window's (bring to front, send to
                                   back, align and same size to the first
                                   selected, Tab Order...), a double click
                                   runs its Edit, Delete deletes,
                                   Ctrl+Z undoes, Ctrl+Y redoes, Ctrl+C, Ctrl+X
                                   and Ctrl+V copy, cut and paste, and a class
                                   picked on the palette is created where the
                                   form is clicked or a rectangle dragged;
                                   closing asks to save a changed form, and
                                   saving a wizard form checks its page flow
  packages                         what the package says of itself: name,
                                   description, IDE version and units
  palette                          the palette pages and their components,
                                   and the component and property editors
  experts                          the experts the package registered
  new EXPERT                       run the expert of that name (or ID string),
                                   e.g. `new Wizard`; its dialog shows on the
                                   display or runs from --script, and the module
                                   it creates is written into the project
  verbs FORM COMPONENT             the commands of the component's editor,
                                   numbered from 0
  verb FORM COMPONENT INDEX        run the command of that number
  edit FORM COMPONENT PROPERTY     run the property's editor
  get FORM COMPONENT [PROPERTY]    the published properties and their values,
                                   sub-objects (Font.Name) on rows of their own
  set FORM COMPONENT PROPERTY VALUE
                                   set a property from text as it is typed (a
                                   bad value is refused, nothing saved)
  delete FORM COMPONENT            delete a component the form introduces,
                                   with the controls on it
  shot FORM FILE.png               save a picture of the designed form
                                   (needs a display that draws)
  flow FORM [--strict] [--dot FILE] [--png FILE] [--coverage FILE...]
                                   check the page flow of a wizard form (FORM
                                   may also be a .dfm path): one line per
                                   error or warning; exit code 1 on an error,
                                   or on a warning with --strict; --dot writes
                                   the graph as Graphviz DOT, --png renders it
                                   with Graphviz's dot when that is installed;
                                   --coverage reads what runs with --coverage
                                   recorded, lists the pages and links none
                                   took, marks them in the graph and prints
                                   the share covered
  build [PROJECT]                  build the program of a project made a C++
                                   program by the Application expert (`new
                                   Application`), with CMake in the project's
                                   build folder; PROJECT is its folder
                                   (default: --project); each error of the
                                   build as FILE:LINE: message on standard
                                   error, exit code 1 when it fails
  run [PROJECT] [ARGUMENT...]      build the program when it needs it and run
                                   it with the arguments (--display offscreen
                                   --script FILE, say; after `--` a first one
                                   may be any word); its exit code is vxide's

FORM is a form or unit name of the project; COMPONENT is a component of that
form or the form itself. A command that changes a form saves it: the form text
and, for every new component, a field of the form class in the unit.
Errors go to standard error and end vxide with exit code 1 (2 for a wrong
command line).
)";

using EUsage = vx::ECommandLineError;

// The help text, naming the displays this build offers: "x11, terminal, offscreen or none".
std::string HelpText() {
  std::vector<std::string> names = vcl::DisplayBackendNames();
  // "none" is taken out wherever it falls and appended, so it always comes last; e.g. backends
  // {none, x11, offscreen} read "x11, offscreen or none".
  std::erase(names, "none");
  names.push_back("none");
  std::string displays;
  for (std::size_t i = 0; i < names.size(); ++i)
    displays += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  std::string text = Help;
  const std::string_view slot = "{displays}";
  text.replace(text.find(slot), slot.size(), displays);
  return text;
}

// Parsed options: valued ones are kept as raw text, and Command holds the first non-option
// argument with everything after it.
struct TOptions {
  std::string Package;
  std::string Project = ".";
  std::string Script;
  std::string Display;
  // Kept as text so that empty can mean "not given"; GridOf turns it into a number.
  std::string Grid;
  bool ShowHelp = false;
  bool ShowVersion = false;
  std::vector<std::string> Command;
};

int GridOf(const TOptions& Options) {
  // No --grid, or an empty one, gives the designer's default.
  if (Options.Grid.empty()) return vx::TDesignSurface::DefaultGrid;
  constexpr int kLargest = 100;
  // At most three characters, all digits, so stoi sees no sign and cannot overflow; e.g. "08"
  // gives 8, while "-1", "1000" and "150" are refused.
  const bool digits = Options.Grid.size() <= 3 && Options.Grid.find_first_not_of("0123456789") == std::string::npos;
  if (!digits || std::stoi(Options.Grid) > kLargest)
    throw EUsage("--grid takes a whole number of pixels from 0 to " + std::to_string(kLargest) + ", not '" +
                 Options.Grid + "'");
  return std::stoi(Options.Grid);
}

TOptions ParseOptions(int argc, char** argv) {
  TOptions options;
  const std::map<std::string, std::string TOptions::*> valued{{"--package", &TOptions::Package},
                                                               {"--project", &TOptions::Project},
                                                               {"--script", &TOptions::Script},
                                                               {"--display", &TOptions::Display},
                                                               {"--grid", &TOptions::Grid}};
  // i outlives the loop, so the arguments from the first non-option on become the command.
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options.ShowHelp = true;
    } else if (arg == "--version") {
      options.ShowVersion = true;
    } else if (auto option = valued.find(arg); option != valued.end()) {
      // The next argument is taken as the value whatever it looks like, so "--project --help" sets
      // Project to "--help".
      if (++i == argc) throw EUsage(arg + " needs a value");
      // Empty paths are refused for these three options; an empty --display or --grid is accepted
      // and reads as not given.
      if (argv[i][0] == '\0' && (arg == "--package" || arg == "--project" || arg == "--script"))
        throw EUsage(arg + " needs a path, not an empty string");
      options.*(option->second) = argv[i];
    } else if (arg.starts_with("--")) {
      throw EUsage("unknown option " + arg);
    } else {
      // Options after the command word are not parsed here; they stay in Command for that command
      // to read.
      break;
    }
  }
  options.Command.assign(argv + i, argv + argc);
  // Checking now makes a bad --grid a usage error (exit 2) even for commands that never use the
  // grid.
  if (!options.Grid.empty()) GridOf(options);  // refused before anything runs
  return options;
}

// Beside vxide in a build folder; in the package folder of the installation
// that vxide is part of (VX_IDE_PACKAGE_DIR, relative to it) otherwise.
std::string DefaultPackagePath() {
  std::error_code error;
  // /proc/self/exe is the Linux link to the running executable, so this gives vxide's own path
  // even when it was started through a symlink or PATH.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) throw vx::EPackageError("Cannot tell where vxide is, to find its package; give --package");
  const std::filesystem::path beside = self.parent_path() / "vxwizards_D5.so";
#ifdef VX_IDE_PACKAGE_DIR
  const std::filesystem::path installed = self.parent_path() / VX_IDE_PACKAGE_DIR / "vxwizards_D5.so";
  // The installed package is used only when there is none beside vxide and the installed one
  // exists; otherwise the path beside vxide is returned, whether or not a file is there.
  if (!std::filesystem::exists(beside, error) && std::filesystem::exists(installed, error))
    return installed.lexically_normal().string();
#endif
  return beside.string();
}

void ExpectArguments(const std::vector<std::string>& command, std::size_t count, const char* usage) {
  // count leaves out the command word, so "design FORM" passes 1 and needs two words in Command.
  if (command.size() != count + 1) throw EUsage(std::string("usage: vxide ") + usage);
}

// ---- what the package registered ----

std::string GlyphText(vcl::HICON glyph) {
  // A null glyph prints "none" instead of being dereferenced.
  if (!glyph) return "none";
  return std::to_string(glyph->Width()) + "x" + std::to_string(glyph->Height()) + " icon";
}

void ListPackage(const vx::TPackage& package) {
  std::cout << "Package " << package.Name() << "\n"
            << "  File: " << package.Path() << "\n"
            << "  Description: " << package.Description() << "\n"
            << "  IDE version: " << package.IdeVersion() << "\n"
            << "  Icon: " << GlyphText(package.Icon()) << "\n"
            << "  Units:\n";
  for (const vx::TPackageUnitInfo& unit : package.Units())
    std::cout << "    " << unit.Name << (unit.HasRegister ? " (Register)" : "") << "\n";
}

std::string PropertyTypeName(const vcl::TPropertyType& type) {
  // A property of object type is named by its class, not by its kind.
  if (type.ObjectClass) return type.ObjectClass->name;
  static const char* const kinds[] = {"Integer", "Boolean", "Enum",      "Set",   "String",
                                      "Float",   "Object",  "Reference", "Event", "Defined"};
  // The index is the numeric value of Kind, so this table's order must match the enumerators of
  // that kind.
  return kinds[static_cast<int>(type.Kind)];
}

void ListPalette(const vcl::TDesignRegistry& registry) {
  // The message for an empty palette is followed by the editor lists, which are printed either
  // way.
  if (registry.Palette().empty()) std::cout << "No components on the palette\n";
  for (const vcl::TPalettePage& page : registry.Palette()) {
    std::cout << "Page " << page.Name << "\n";
    for (vcl::TClass c : page.Classes) std::cout << "  " << c->name << "\n";
  }
  for (const auto& entry : registry.ComponentEditors())
    std::cout << "Component editor of " << entry.ComponentClass->name << ": " << entry.Editor.Class->name << "\n";
  for (const auto& entry : registry.PropertyEditors())
    std::cout << "Property editor of " << (entry.ComponentClass ? entry.ComponentClass->name : "any class") << "."
              << (entry.PropertyName.empty() ? "*" : entry.PropertyName) << " (" << PropertyTypeName(entry.PropertyType)
              << "): " << entry.Editor.Class->name << "\n";
}

std::string StyleName(vcl::TExpertStyle style) {
  switch (style) {
    case vcl::esStandard: return "standard";
    case vcl::esForm: return "form";
    case vcl::esProject: return "project";
    case vcl::esAddIn: return "add-in";
  }
  // Reached only for a value outside the four named styles.
  return "unknown";
}

void ListExperts(const vcl::TDesignRegistry& registry) {
  if (registry.Experts().empty()) std::cout << "No experts\n";
  for (const auto& expert : registry.Experts()) {
    const vcl::TExpertStates state = expert->GetState();
    std::cout << "Expert " << expert->GetName() << "\n"
              << "  ID: " << expert->GetIDString() << "\n"
              << "  Page: " << expert->GetPage() << "\n"
              << "  Style: " << StyleName(expert->GetStyle()) << "\n"
              << "  State: " << (state.Contains(vcl::esEnabled) ? "enabled" : "disabled")
              << (state.Contains(vcl::esChecked) ? ", checked" : "") << "\n"
              << "  Comment: " << expert->GetComment() << "\n"
              << "  Author: " << expert->GetAuthor() << "\n"
              << "  Menu text: " << expert->GetMenuText() << "\n"
              << "  Glyph: " << GlyphText(expert->GetGlyph()) << "\n";
  }
}

void RunExpert(const vcl::TDesignRegistry& registry, const std::string& name) {
  // A lookup by name comes first; only if it fails are the experts scanned for an ID string
  // matching regardless of case, and the first match wins.
  vcl::TIExpert* expert = registry.FindExpert(name);
  for (const auto& candidate : registry.Experts())
    if (!expert && vcl::SameText(candidate->GetIDString(), name)) expert = candidate.Get();
  if (!expert) throw vx::EProjectError("The package has no expert named " + name);
  // A disabled expert is refused before Execute runs.
  if (!expert->GetState().Contains(vcl::esEnabled)) throw vx::EProjectError("The expert " + name + " is disabled");
  expert->Execute();
}

// ---- designing a form ----

class TDesignSession {
public:
  // An unknown form throws here, before any designer is made; FModule holds its own copy of the
  // record.
  TDesignSession(const vx::TProject& project, const std::string& form) {
    const vx::TModuleRecord* module = project.FindModule(form);
    if (!module) throw vx::EProjectError("The project has no form named " + form);
    FModule = *module;
    FDesigner = vcl::TComPtr<vx::TFormDesigner>(new vx::TFormDesigner(project, *module));
  }
  // Windows that close with the form (a navigator of its page list) free
  // themselves from the message loop: let them.
  ~TDesignSession() {
    // Closing first and then pumping messages lets windows tied to the form free themselves while
    // the designer is still held.
    FDesigner->Close();
    vcl::Application->ProcessMessages();
  }
  TDesignSession(const TDesignSession&) = delete;
  TDesignSession& operator=(const TDesignSession&) = delete;

  vx::TFormDesigner& Designer() const { return *FDesigner; }
  vcl::TComPtr<vcl::IFormDesigner> Interface() const { return FDesigner; }

  // Windows the command opened (a navigator) take input while there is any
  // to take: a person at a display, or a script.
  void RunOpenWindows() const {
    // Any visible screen form other than the designed one counts as an open window.
    auto windowOpen = [this] {
      for (int i = 0; i < vcl::Screen->FormCount(); ++i)
        if (vcl::Screen->Forms(i) != FDesigner->Form() && vcl::Screen->Forms(i)->Visible()) return true;
      return false;
    };
    // The loop ends when no such window is left, the application is terminating, or HandleMessage
    // returns false.
    while (windowOpen() && !vcl::Application->Terminated() && vcl::Application->HandleMessage()) {
    }
  }

  void SaveIfModified() const {
    // An unchanged form is not written, so commands that only read leave the files as they were.
    if (!FDesigner->IsModified()) return;
    const std::string saved = FDesigner->Save();  // before "Saved" is printed: a save may fail
    std::cout << "Saved " << saved << "\n";
  }

private:
  vx::TModuleRecord FModule;
  vcl::TComPtr<vx::TFormDesigner> FDesigner;
};

void ListVerbs(const vcl::TDesignRegistry& registry, const TDesignSession& session, const std::string& component) {
  auto editor = registry.CreateComponentEditor(session.Designer().FindComponent(component), session.Interface());
  const int count = editor->GetVerbCount();
  if (count == 0) std::cout << "No commands\n";
  // Verbs are numbered from 0 in the editor's order, and these are the numbers the verb command
  // takes.
  for (int i = 0; i < count; ++i) std::cout << i << " " << editor->GetVerb(i) << "\n";
}

void RunVerb(const vcl::TDesignRegistry& registry, const TDesignSession& session, const std::string& component,
             const std::string& index) {
  auto editor = registry.CreateComponentEditor(session.Designer().FindComponent(component), session.Interface());
  editor->ExecuteVerb(vcl::StrToInt(index));
  // Windows the verb opened run to their end before the save, so what they change is saved too.
  session.RunOpenWindows();
  // The editor is destroyed before the save rather than at the end of the function.
  editor.reset();
  session.SaveIfModified();
}

void EditProperty(const vcl::TDesignRegistry& registry, const TDesignSession& session, const std::string& component,
                  const std::string& property) {
  auto editor =
      registry.CreatePropertyEditor(session.Designer().FindComponent(component), property, session.Interface());
  editor->Edit();
  session.RunOpenWindows();
  // Printed after the windows close, so the value shows what editing changed.
  std::cout << editor->GetName() << " = " << editor->GetValue() << "\n";
  editor.reset();
  session.SaveIfModified();
}

void GetProperties(const vcl::TDesignRegistry& registry, const TDesignSession& session,
                   const std::vector<std::string>& command) {
  vcl::TComponent& component = *session.Designer().FindComponent(command[2]);
  // A fourth word asks for one property, which may be dotted (Font.Name); three words list every
  // row.
  if (command.size() == 4) {
    std::cout << vx::PropertyText(component, command[3], registry, session.Interface()) << "\n";
    return;
  }
  for (const vx::TPropertyRow& row : vx::PropertyRows(component, registry, session.Interface()))
    std::cout << row.Name << " = " << row.Value << "\n";
}

void SetProperty(const TDesignSession& session, const std::string& component, const std::string& property,
                 const std::string& value) {
  // When the text does not fit, SetPropertyText raises and changes nothing, so SaveIfModified is
  // never reached.
  vx::SetPropertyText(*session.Designer().FindComponent(component), property, value, session.Interface());
  session.SaveIfModified();
}

void DeleteComponent(const TDesignSession& session, const std::string& component) {
  // This is the session's own designer, so the deletion marks the form modified for the save that
  // follows.
  session.Designer().DeleteComponent(session.Designer().FindComponent(component));
  session.SaveIfModified();
}

// The form in a design window beside the main window, until the design
// window closes.
void DesignForm(vx::TProject& project, vx::TProjectToolServices& services, const vx::TPackage& package,
                const std::string& form, int grid) {
  // Checked before the main window is built, so an unknown form fails without opening anything.
  const vx::TModuleRecord* module = project.FindModule(form);
  if (!module) throw vx::EProjectError("The project has no form named " + form);
  vx::TMainWindow window(project, services, package, std::cout);
  window.SetGrid(grid);
  vx::TDesignWindow& designer = window.OpenDesigner(*module);
  // The main window's loop runs until the design window reports it has closed.
  window.Run([&designer] { return designer.Closed(); });
}

// ---- building the project's program ----

// Builds the project, listing the build's errors on standard error; the
// program built, or nothing when the build failed.
std::optional<std::filesystem::path> BuildProgram(const vx::TProject& project) {
  const vx::TBuildResult result = vx::BuildProject(project);
  // On success the built program's path is returned; the findings are printed only on failure.
  if (result.Succeeded) return result.Program;
  std::cerr << "vxide: the build of " << project.Folder().string() << " failed\n";
  for (const vx::TBuildFinding& finding : result.Findings) std::cerr << finding.Text() << "\n";
  // Nothing at a file and line: what the build said is all there is.
  if (result.Findings.empty()) std::cerr << result.Output;
  return std::nullopt;
}

// build [PROJECT] and run [PROJECT] [ARGUMENT...]: no package, no windows.
int BuildOrRun(const TOptions& options) {
  std::vector<std::string> rest(options.Command.begin() + 1, options.Command.end());
  std::string folder = options.Project;
  // A first argument not starting with "-" is the project folder; e.g. "run app -x" runs folder
  // app with "-x", while "run -x" uses --project.
  if (!rest.empty() && !rest.front().starts_with("-")) {
    folder = rest.front();
    rest.erase(rest.begin());
  }
  // A leading "--" is dropped, so "run -- app" passes "app" to the program instead of taking it as
  // a folder.
  if (!rest.empty() && rest.front() == "--") rest.erase(rest.begin());
  const bool run = options.Command[0] == "run";
  // build takes nothing beyond the optional folder.
  if (!run && !rest.empty()) throw EUsage("usage: vxide build [PROJECT]");
  vx::TProject project(folder);
  const std::optional<std::filesystem::path> program = BuildProgram(project);
  // A failed build exits with 1, its findings already on standard error.
  if (!program) return 1;
  if (!run) {
    std::cout << "Built " << program->string() << "\n";
    return 0;
  }
  // The program's own exit code becomes vxide's.
  return vx::RunProgram(*program, rest);
}

int Run(const TOptions& options) {
  const std::vector<std::string>& command = options.Command;
  // build and run return before the application is initialised or any package is loaded.
  if (!command.empty() && (command[0] == "build" || command[0] == "run")) return BuildOrRun(options);

  // Only --script and --display are passed on, as the application's own command line with "vxide"
  // as its first word.
  std::vector<const char*> applicationArgs{"vxide"};
  // These c_str pointers point into options, which lives until Run returns.
  if (!options.Script.empty()) applicationArgs.insert(applicationArgs.end(), {"--script", options.Script.c_str()});
  if (!options.Display.empty()) applicationArgs.insert(applicationArgs.end(), {"--display", options.Display.c_str()});
  vcl::Application->Initialize(static_cast<int>(applicationArgs.size()), applicationArgs.data());

  // Without --package the default path is worked out here; Register then runs before the registry
  // is read.
  vx::TPackage package(options.Package.empty() ? DefaultPackagePath() : options.Package);
  package.Register();
  const vcl::TDesignRegistry& registry = package.Registry();
  vx::TProject project(options.Project);
  // A recovery note is printed on standard error and the command still goes ahead.
  if (!project.RecoveryNote().empty()) std::cerr << "vxide: " << project.RecoveryNote() << "\n";
  vx::TProjectToolServices services(project, std::cout);
  // Declared after services and held for the rest of Run, so it covers every command below.
  vx::TToolServicesScope servicesScope(services);

  // With no command the main window runs, and its result is the application's exit code.
  if (command.empty()) {
    vx::TMainWindow window(project, services, package, std::cout);
    window.SetGrid(GridOf(options));
    window.Run();
    return vcl::Application->ExitCode();
  }
  const std::string& name = command[0];
  if (name == "design") {
    ExpectArguments(command, 1, "design FORM");
    DesignForm(project, services, package, command[1], GridOf(options));
    return vcl::Application->ExitCode();
  } else if (name == "packages") {
    ExpectArguments(command, 0, "packages");
    ListPackage(package);
  } else if (name == "palette") {
    ExpectArguments(command, 0, "palette");
    ListPalette(registry);
  } else if (name == "experts") {
    ExpectArguments(command, 0, "experts");
    ListExperts(registry);
  } else if (name == "new") {
    ExpectArguments(command, 1, "new EXPERT");
    RunExpert(registry, command[1]);
  } else if (name == "verbs") {
    ExpectArguments(command, 2, "verbs FORM COMPONENT");
    // Each TDesignSession here is a temporary that lives to the end of the statement, so its
    // destructor closes the designer after the command has finished.
    ListVerbs(registry, TDesignSession(project, command[1]), command[2]);
  } else if (name == "verb") {
    ExpectArguments(command, 3, "verb FORM COMPONENT INDEX");
    RunVerb(registry, TDesignSession(project, command[1]), command[2], command[3]);
  } else if (name == "edit") {
    ExpectArguments(command, 3, "edit FORM COMPONENT PROPERTY");
    EditProperty(registry, TDesignSession(project, command[1]), command[2], command[3]);
  } else if (name == "get") {
    // get takes two or three arguments after its name, so ExpectArguments cannot be used.
    if (command.size() != 3 && command.size() != 4) throw EUsage("usage: vxide get FORM COMPONENT [PROPERTY]");
    GetProperties(registry, TDesignSession(project, command[1]), command);
  } else if (name == "set") {
    ExpectArguments(command, 4, "set FORM COMPONENT PROPERTY VALUE");
    SetProperty(TDesignSession(project, command[1]), command[2], command[3], command[4]);
  } else if (name == "delete") {
    ExpectArguments(command, 2, "delete FORM COMPONENT");
    DeleteComponent(TDesignSession(project, command[1]), command[2]);
  } else if (name == "shot") {
    ExpectArguments(command, 2, "shot FORM FILE.png");
    TDesignSession session(project, command[1]);
    // This lookup succeeds, since the session's constructor has already thrown for an unknown
    // form.
    const vx::TModuleRecord& module = *project.FindModule(command[1]);
    // The picture may not be written over the form text, the unit source, the project file or the
    // package itself.
    vx::RefuseOutputOverInput(command[2], {project.FormPath(module.Unit), project.SourcePath(module.Unit),
                                           project.Folder() / vx::TProject::ProjectFileName, package.Path()});
    vcl::Application->Display().SaveShot(*session.Designer().Form(), command[2]);
  } else if (name == "flow") {
    // flow reads its own arguments (--strict, --dot and the rest), and its result is the exit
    // code.
    return vx::RunFlowCommand(project, {command.begin() + 1, command.end()}, std::cout);
  } else {
    throw EUsage("unknown command " + name + " (vxide --help lists them)");
  }
  // Every other command that returns normally exits with 0.
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const TOptions options = ParseOptions(argc, argv);
    // --help is checked before --version, and neither runs a command.
    if (options.ShowHelp) {
      std::cout << HelpText();
      return 0;
    }
    if (options.ShowVersion) {
      std::cout << "vxide " << VX_VERSION << "\n";
      return 0;
    }
    return Run(options);
  } catch (const EUsage& e) {
    std::cerr << "vxide: " << e.Message() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "vxide: " << e.what() << "\n";
    return 1;
  }
}
