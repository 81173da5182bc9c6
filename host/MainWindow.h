#pragma once
// The host's main window, laid out as a desktop tool's: a menu bar (File,
// Edit, View, Help), the component palette below it, the project's units and
// the findings (the page flow checks of the form saved last, or the errors
// of the last build), which stretch with the window. Forms open in design windows of their own, with the property grid
// and the component tree beside them; the Edit menu works on the design
// window used last.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "host/ComponentTree.h"
#include "host/DesignWindow.h"
#include "host/Package.h"
#include "host/PaletteStrip.h"
#include "host/ProjectBuild.h"
#include "host/PropertyGrid.h"
#include "host/ProjectToolServices.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

namespace vx {

class TMainWindow {
public:
  // Shows the window. Modules that an expert asks to show open in the designer.
  TMainWindow(TProject& Project, TProjectToolServices& Services, const TPackage& Package, std::ostream& Out);
  ~TMainWindow();
  TMainWindow(const TMainWindow&) = delete;
  TMainWindow& operator=(const TMainWindow&) = delete;

  vcl::TForm* Form() const { return FForm.get(); }
  // The module's form in its design window (the one open already, if any).
  TDesignWindow& OpenDesigner(const TModuleRecord& Module);
  // The grid of the design windows opened from here on (TDesignSurface).
  void SetGrid(int Pixels) { FGrid = Pixels; }
  // Handles input until Done says so, the window closes or the application
  // ends; raises EProjectError when no input can come (no display, no script).
  void Run(const std::function<bool()>& Done = nullptr);

  // The New Items dialog: the experts of the "New" page with their glyphs;
  // runs the one picked.
  void FileNewClick(vcl::TObject* Sender);
  // Opens the form of the unit selected in the list.
  void OpenClick(vcl::TObject* Sender);

  TPropertyGrid& PropertyGrid() const { return *FGridWindow; }
  TComponentTree& ComponentTree() const { return *FTree; }
  // The design window the Edit menu works on: the one used last, or null.
  TDesignWindow* Current() const;

private:
  void BuildMenu();
  void LayOut();
  void SaveClick(vcl::TObject* Sender);
  void SaveAllClick(vcl::TObject* Sender);
  void BuildClick(vcl::TObject* Sender);
  void RunClick(vcl::TObject* Sender);
  // Saves what is open, builds the project's program and lists the build's
  // errors in the findings: the program, once it built.
  std::optional<std::filesystem::path> Build();
  // Opens the form of the unit a build finding is in; false for another finding.
  bool OpenBuildFinding(int Finding);
  void CloseClick(vcl::TObject* Sender);
  void ExitClick(vcl::TObject* Sender);
  // The Edit menu: the key the design window takes for it.
  void EditClick(vcl::TObject* Sender);
  void ViewPropertiesClick(vcl::TObject* Sender);
  void ViewTreeClick(vcl::TObject* Sender);
  void ViewNavigatorClick(vcl::TObject* Sender);
  void AboutClick(vcl::TObject* Sender);
  void ReportClick(vcl::TObject* Sender);
  void ReportResize(vcl::TObject* Sender);
  // The grid and the tree show the design window's form.
  void Follow(TDesignWindow* Window);
  void FormCloseQuery(vcl::TObject* Sender, bool& CanClose);
  void FillUnits();
  void ShowFlowReport(const std::vector<std::string>& Lines);
  void FillReport();

  TProject& FProject;
  TProjectToolServices& FServices;
  const TPackage& FPackage;
  std::ostream& FOut;
  std::unique_ptr<vcl::TForm> FForm;
  std::unique_ptr<TPaletteStrip> FPalette;
  vcl::TListBox* FUnits = nullptr;
  vcl::TListBox* FReport = nullptr;
  std::vector<std::string> FFindings;
  std::vector<int> FReportLines;  // the finding of each line of the list
  std::vector<TBuildFinding> FBuildFindings;  // the findings, when a build gave them
  std::vector<int> FPrograms;  // the processes File > Run started, reaped as they end
  std::unique_ptr<TPropertyGrid> FGridWindow;
  std::unique_ptr<TComponentTree> FTree;
  std::vector<std::unique_ptr<TDesignWindow>> FDesigners;
  TDesignWindow* FCurrent = nullptr;
  int FGrid = TDesignSurface::DefaultGrid;
};

}  // namespace vx
