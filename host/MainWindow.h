#pragma once
// The host's main window, as small as an IDE's can be: a "File" menu (New...,
// which lists the experts of the "New" page, and opening a unit's form), the
// component palette, the project's units, and the page flow report of the
// form saved last. Forms open in design windows of their own.
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "host/DesignWindow.h"
#include "host/Package.h"
#include "host/PaletteStrip.h"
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

private:
  // Drops the File menu down below its button.
  void FileClick(vcl::TObject* Sender);
  void ExitClick(vcl::TObject* Sender);
  void FormCloseQuery(vcl::TObject* Sender, bool& CanClose);
  void FillUnits();
  void ShowFlowReport(const std::vector<std::string>& Lines);

  TProject& FProject;
  TProjectToolServices& FServices;
  const TPackage& FPackage;
  std::ostream& FOut;
  std::unique_ptr<vcl::TForm> FForm;
  std::unique_ptr<TPaletteStrip> FPalette;
  vcl::TListBox* FUnits = nullptr;
  vcl::TListBox* FReport = nullptr;
  std::vector<std::unique_ptr<TDesignWindow>> FDesigners;
  int FGrid = TDesignSurface::DefaultGrid;
};

}  // namespace vx
