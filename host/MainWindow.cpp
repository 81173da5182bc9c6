/*
 * Builds the host's main window: a menu, a palette strip, the list of project units and a list of
 * findings. It owns the design windows it opens and shares one property grid and one component
 * tree among them. FCurrent marks the design window in use, and Follow points the grid and tree at
 * that window's designer; each design window's selection and close callbacks call Follow. Findings
 * come either from a design window's flow report or from a build, and FReportLines maps each
 * wrapped list line back to its finding so that a click can open the page or unit it names. Run
 * pumps messages until the window closes.
 */
#include "host/MainWindow.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

#include <sys/wait.h>

#include "host/DialogParts.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Menus.h"

namespace vx {

namespace {

// Panels aligned alike stack in the order of their tops.
vcl::TPanel* AddPanel(vcl::TWinControl* Parent, const char* Name, vcl::TAlign Align, int Top, int Height) {
  auto* panel = new vcl::TPanel(vcl::GetParentForm(Parent));
  panel->SetName(Name);
  panel->SetParent(Parent);
  panel->SetBevelOuter(vcl::bvNone);
  panel->SetCaption("");
  // Bounds are set before the align, so the given Top decides the panel's place among those
  // aligned alike.
  panel->SetBounds(0, Top, Parent->ClientWidth(), Height);
  panel->SetAlign(Align);
  return panel;
}

// The experts of the "New" page as tiles; a click on one picks it.
class TNewItemsDialog {
public:
  // Places one tile per enabled expert of the "New" page, left to right from x = 8, each TileWidth
  // + 8 further on. Three tiles of width W leave x at 8 + 3(W + 8).
  explicit TNewItemsDialog(const vcl::TDesignRegistry& Registry) : FForm(new vcl::TForm(nullptr)) {
    FForm->SetName("NewItems");
    FForm->SetCaption("New Items");
    FForm->SetBorderStyle(vcl::bsDialog);
    FForm->Font()->SetName("Tahoma");
    FForm->SetPosition(vcl::poScreenCenter);
    int x = 8;
    for (const auto& expert : Registry.Experts()) {
      if (!vcl::SameText(expert->GetPage(), "New") || !expert->GetState().Contains(vcl::esEnabled)) continue;
      auto* tile = new TExpertTile(FForm.get(), expert->GetGlyph(), expert->GetName());
      tile->SetParent(FForm.get());
      tile->SetLeft(x);
      tile->SetTop(8);
      // The tag is taken before the push_back, so it equals the index the expert gets in FExperts,
      // which TileClick reads back.
      tile->SetTag(static_cast<std::int64_t>(FExperts.size()));
      tile->SetOnClick(vcl::TNotifyEvent(this, &TNewItemsDialog::TileClick));
      FExperts.push_back(expert.Get());
      x += TExpertTile::TileWidth + 8;
    }
    // At least 180 wide, so the Cancel button still fits when no expert qualifies and x stays 8.
    const int width = std::max(x, 180);
    FForm->SetClientWidth(width);
    FForm->SetClientHeight(TExpertTile::TileHeight + 52);
    auto* cancel = new vcl::TButton(FForm.get());
    cancel->SetName("CancelButton");
    cancel->SetParent(FForm.get());
    cancel->SetCaption("Cancel");
    // 75 wide at width - 83, so its right edge keeps 8 pixels from the form's edge, below the
    // tiles.
    cancel->SetBounds(width - 83, TExpertTile::TileHeight + 18, 75, 25);
    // Ends ShowModal with mrCancel, so Execute returns null.
    cancel->SetModalResult(vcl::mrCancel);
    cancel->SetCancel(true);
    // The first tile has the focus: Enter runs it, the arrows choose another.
    for (int i = 0; i < FForm->ControlCount(); ++i)
      if (auto* tile = dynamic_cast<TExpertTile*>(FForm->Controls(i))) {
        FForm->SetActiveControl(tile);
        break;
      }
  }

  // The expert picked, or null.
  vcl::TIExpert* Execute() { return FForm->ShowModal() == vcl::mrOk ? FPicked : nullptr; }

private:
  // Maps the tile back to its expert through its tag, then ends ShowModal with mrOk so that
  // Execute returns FPicked.
  void TileClick(vcl::TObject* Sender) {
    FPicked = FExperts[static_cast<std::size_t>(static_cast<vcl::TComponent*>(Sender)->Tag())];
    FForm->SetModalResult(vcl::mrOk);
  }

  // Frees the form, and with it the tiles and the button it owns, when the dialog goes out of
  // scope.
  std::unique_ptr<vcl::TForm> FForm;
  std::vector<vcl::TIExpert*> FExperts;
  vcl::TIExpert* FPicked = nullptr;
};

}  // namespace

TMainWindow::TMainWindow(TProject& Project, TProjectToolServices& Services, const TPackage& Package, std::ostream& Out)
    : FProject(Project),
      FServices(Services),
      FPackage(Package),
      FOut(Out),
      // The application's main form, as an IDE's own window is: a window that
      // a package makes with CreateForm (a page navigator) never becomes it,
      // so closing one never ends the host.
      FForm(vcl::Application->CreateForm<vcl::TForm>()) {
  // The menu, the layout and the unit list come first; the grid and the tree are made afterwards.
  vcl::TForm* form = FForm.get();
  form->SetName("vxide");
  form->SetCaption("vxide - " + Project.Folder().filename().string());
  form->Font()->SetName("Tahoma");
  form->SetBounds(0, 0, 480, 296);
  form->SetOnCloseQuery(vcl::TCloseQueryEvent(this, &TMainWindow::FormCloseQuery));
  BuildMenu();
  LayOut();
  FillUnits();

  FGridWindow = std::make_unique<TPropertyGrid>(Package.Registry());
  // An edit in the grid redraws the design window in use and refreshes the tree, keeping all three
  // in step.
  FGridWindow->OnChanged = [this] {
    if (TDesignWindow* current = Current()) current->Update();
    FTree->Refresh();
  };
  FTree = std::make_unique<TComponentTree>();
  // A pick in the tree redraws the design window and refreshes the grid, the mirror of the grid's
  // callback.
  FTree->OnSelected = [this] {
    if (TDesignWindow* current = Current()) current->Update();
    FGridWindow->Refresh();
  };

  // An expert may have just added the module, so the unit list is refilled before the designer
  // opens it.
  Services.OnShowForm = [this](const TModuleRecord& module) {
    FillUnits();
    OpenDesigner(module);
  };
  form->Show();
}

void TMainWindow::BuildMenu() {
  vcl::TForm* form = FForm.get();
  auto* menu = new vcl::TMainMenu(form);
  menu->SetName("MainMenu");
  using THandler = void (TMainWindow::*)(vcl::TObject*);
  // Entries without a shortcut keep scNone.
  struct TEntry {
    const char* caption;
    THandler handler;
    vcl::TShortCut shortCut = vcl::scNone;
  };
  const auto ctrl = [](char key) { return vcl::ShortCut(static_cast<vcl::TKeyCode>(key), {vcl::ssCtrl}); };
  const struct {
    const char* caption;
    std::vector<TEntry> items;
  } titles[] = {
      {"&File",
       {{"&New...", &TMainWindow::FileNewClick},
        {"&Open", &TMainWindow::OpenClick},
        {"&Save", &TMainWindow::SaveClick, ctrl('S')},
        {"Save &All", &TMainWindow::SaveAllClick},
        {"&Build", &TMainWindow::BuildClick},
        {"&Run", &TMainWindow::RunClick},
        {"&Close", &TMainWindow::CloseClick},
        {"E&xit", &TMainWindow::ExitClick}}},
      // The shortcuts are the design window's keys: it takes them itself.
      {"&Edit",
       {{"&Undo", &TMainWindow::EditClick, ctrl('Z')},
        {"&Redo", &TMainWindow::EditClick, ctrl('Y')},
        {"Cu&t", &TMainWindow::EditClick, ctrl('X')},
        {"&Copy", &TMainWindow::EditClick, ctrl('C')},
        {"&Paste", &TMainWindow::EditClick, ctrl('V')},
        {"&Delete", &TMainWindow::EditClick, vcl::ShortCut(vcl::VK_DELETE, {})},
        {"Select &All", &TMainWindow::EditClick, ctrl('A')}}},
      {"&View",
       {{"&Properties", &TMainWindow::ViewPropertiesClick},
        {"&Component tree", &TMainWindow::ViewTreeClick},
        {"Page &navigator", &TMainWindow::ViewNavigatorClick}}},
      {"&Help", {{"&About", &TMainWindow::AboutClick}}},
  };
  // Every item is owned by the form; the Edit entries all share EditClick, which tells them apart
  // by caption.
  for (const auto& title : titles) {
    auto* top = new vcl::TMenuItem(form);
    top->SetCaption(title.caption);
    menu->Items()->Add(top);
    for (const TEntry& entry : title.items) {
      auto* item = new vcl::TMenuItem(form);
      item->SetCaption(entry.caption);
      item->SetShortCut(entry.shortCut);
      item->SetOnClick(vcl::TNotifyEvent(this, entry.handler));
      top->Add(item);
    }
  }
  form->SetMenu(menu);
}

// The palette panel sits on top and the rest is placed by hand below it.
void TMainWindow::LayOut() {
  vcl::TForm* form = FForm.get();
  vcl::TPanel* palette = AddPanel(form, "Palette", vcl::alTop, 0, TPaletteStrip::Height);
  FPalette = std::make_unique<TPaletteStrip>(palette, FPackage.Registry(), FPackage.Module());
  // Anchored, not aligned: a larger window gives the lists the room, the
  // button keeps to the right edge and the findings to the bottom.
  const int top = TPaletteStrip::Height + 4, width = form->ClientWidth(), height = form->ClientHeight();
  const int reportHeight = 72;
  FUnits = new vcl::TListBox(form);
  FUnits->SetName("Units");
  FUnits->SetParent(form);
  // With client width w, the list spans x from 4 to w - 91, leaving 8 pixels before the button at
  // w - 83. Its bottom lies at height - reportHeight - 8, 4 pixels above the findings list.
  FUnits->SetBounds(4, top, width - 95, height - top - reportHeight - 8);
  // A double-click on a unit opens it, just as the Open button does.
  FUnits->SetOnDblClick(vcl::TNotifyEvent(this, &TMainWindow::OpenClick));
  FUnits->SetAnchors({vcl::akLeft, vcl::akTop, vcl::akRight, vcl::akBottom});
  vcl::TButton* open = AddButton(form, "OpenButton", "&Open", vcl::Bounds(width - 83, top, 75, 25));
  open->SetOnClick(vcl::TNotifyEvent(this, &TMainWindow::OpenClick));
  open->SetAnchors({vcl::akTop, vcl::akRight});
  FReport = new vcl::TListBox(form);
  FReport->SetName("FlowReport");
  FReport->SetParent(form);
  FReport->SetBounds(4, height - reportHeight - 4, width - 8, reportHeight);
  FReport->SetAnchors({vcl::akLeft, vcl::akRight, vcl::akBottom});
  FReport->SetOnClick(vcl::TNotifyEvent(this, &TMainWindow::ReportClick));
  // A change of width rewraps the findings to the new room.
  FReport->SetOnResize(vcl::TNotifyEvent(this, &TMainWindow::ReportResize));
}

// OnShowForm is cleared first so that the services cannot call into a window being destroyed.
// Follow(nullptr) then detaches the grid and tree from the designers before those are freed.
TMainWindow::~TMainWindow() {
  FServices.OnShowForm = nullptr;
  Follow(nullptr);
  FDesigners.clear();
  // Windows that close with a designed form (a page navigator a property
  // editor opened) free themselves from the message loop: let them.
  vcl::Application->ProcessMessages();
}

// A closed window stays in FDesigners until the next OpenDesigner prunes it, so FCurrent counts
// only while it is listed and open.
TDesignWindow* TMainWindow::Current() const {
  for (const auto& designer : FDesigners)
    if (designer.get() == FCurrent && !designer->Closed()) return FCurrent;
  return nullptr;
}

void TMainWindow::Follow(TDesignWindow* Window) {
  FCurrent = Window;
  // Guards calls made before the grid and tree exist; once the grid exists, the tree does too.
  if (!FGridWindow) return;
  FGridWindow->SetDesigner(Window ? &Window->Designer() : nullptr);
  FTree->SetDesigner(Window ? &Window->Designer() : nullptr);
}

// Row i shows FProject.Modules()[i]; OpenClick relies on this order.
void TMainWindow::FillUnits() {
  FUnits->Items()->Clear();
  for (const TModuleRecord& module : FProject.Modules())
    FUnits->Items()->Add(module.Form.empty() ? module.Unit : module.Unit + " (" + module.Form + ")");
}

TDesignWindow& TMainWindow::OpenDesigner(const TModuleRecord& Module) {
  // Closed windows are dropped first, so a closed unit reopens in a new window.
  std::erase_if(FDesigners, [](const auto& designer) { return designer->Closed(); });
  // A unit already open is brought forward and reused rather than opened twice.
  for (const auto& designer : FDesigners)
    if (designer->Module().Unit == Module.Unit) {
      Follow(designer.get());
      designer->Show();
      return *designer;
    }
  FDesigners.push_back(
      std::make_unique<TDesignWindow>(FProject, Module, FPackage.Registry(), FPackage.Module(), FPalette.get(), FOut));
  TDesignWindow& window = *FDesigners.back();
  // FGrid applies only when the window is made; SetGrid changes no open window.
  window.Surface().SetGrid(FGrid);
  window.OnFlowReport = [this](const std::vector<std::string>& lines) { ShowFlowReport(lines); };
  window.OnSelectionChanged = [this](TDesignWindow& changed) { Follow(&changed); };
  window.OnClosed = [this](TDesignWindow& closed) {
    // Closing another window leaves the current one as it is.
    if (FCurrent == &closed) Follow(nullptr);
  };
  Follow(&window);
  // Beside it the grid and the tree, shown first: the form designed is the
  // window in use.
  FGridWindow->Form()->Show();
  FTree->Form()->Show();
  // Below this window, as an IDE's forms lie below its palette, and right
  // of the grid.
  window.Show(FForm->BoundsRect().Bottom + 8, FGridWindow->Form()->BoundsRect().Right + 8);
  return window;
}

// Clears the build findings, so clicks on these lines search the form for names. Build sets
// FBuildFindings again after calling this.
void TMainWindow::ShowFlowReport(const std::vector<std::string>& Lines) {
  FFindings = Lines;
  FBuildFindings.clear();
  FillReport();
}

// Each finding whole: wrapped at spaces to the list's width, its further
// lines indented.
void TMainWindow::FillReport() {
  FReport->Items()->Clear();
  FReportLines.clear();
  // Leaves an 8-pixel margin inside the list.
  const int room = FReport->ClientWidth() - 8;
  auto fits = [&](const std::string& text) {
    const std::optional<vcl::TSize> size = vcl::TextExtent(*FReport->Font(), text);
    // When the font cannot be measured, each character counts as 6 pixels: a room of 200 fits 33
    // characters.
    return size ? size->cx <= room : static_cast<int>(text.size()) * 6 <= room;
  };
  // Each finding adds at least one list line, an empty one for an empty finding, and FReportLines
  // gets the finding's index for every line added.
  for (std::size_t finding = 0; finding < FFindings.size(); ++finding) {
    std::string line;
    std::istringstream words(FFindings[finding]);
    for (std::string word; words >> word;) {
      const std::string longer = line.empty() ? word : line + " " + word;
      // Breaks before a word that would overflow. A line holding only the indent takes its word
      // however long, so no line is left with the indent alone.
      if (!line.empty() && line != "    " && !fits(longer)) {
        FReport->Items()->Add(line);
        FReportLines.push_back(static_cast<int>(finding));
        // "Page A skips B" that overflows at "B" gives "Page A skips" and then "    B".
        line = "    " + word;
      } else {
        line = line == "    " ? line + word : longer;
      }
    }
    FReport->Items()->Add(line);
    FReportLines.push_back(static_cast<int>(finding));
  }
}

void TMainWindow::ReportResize(vcl::TObject*) {
  // Nothing to rewrap before any findings exist.
  if (!FFindings.empty()) FillReport();
}

// A finding names its page: the first word that is a control of the form.
void TMainWindow::ReportClick(vcl::TObject*) {
  const int index = FReport->ItemIndex();
  TDesignWindow* current = Current();
  // Guards clicks on no line and lines past the mapped ones.
  if (index < 0 || index >= static_cast<int>(FReportLines.size())) return;
  const int finding = FReportLines[static_cast<std::size_t>(index)];
  // A build finding opens its unit; otherwise a flow finding needs a design window to search.
  if (OpenBuildFinding(finding) || !current) return;
  std::string text = FFindings[static_cast<std::size_t>(finding)];
  // Punctuation becomes spaces, so "Page1.Next" yields the words "Page1" and "Next"; the first
  // word naming a control of the form selects it.
  for (char& c : text)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') c = ' ';
  std::istringstream words(text);
  for (std::string word; words >> word;)
    if (auto* control = dynamic_cast<vcl::TControl*>(current->Form()->FindComponent(word))) {
      current->Designer().SelectComponent(control);
      current->Form()->Show();
      current->SelectionChanged();
      return;
    }
}

void TMainWindow::FileNewClick(vcl::TObject*) {
  TNewItemsDialog dialog(FPackage.Registry());
  if (vcl::TIExpert* expert = dialog.Execute()) expert->Execute();
  // Refilled because the expert run may have added a unit.
  FillUnits();
}

void TMainWindow::OpenClick(vcl::TObject*) {
  const int index = FUnits->ItemIndex();
  // Raises EProjectError when no unit is selected or the unit has no form.
  if (index < 0) throw EProjectError("Choose a unit to open");
  const TModuleRecord& module = FProject.Modules()[static_cast<std::size_t>(index)];
  if (module.Form.empty()) throw EProjectError("The unit " + module.Unit + " has no form");
  OpenDesigner(module);
}

void TMainWindow::ExitClick(vcl::TObject*) { FForm->Close(); }

void TMainWindow::SaveClick(vcl::TObject*) {
  if (TDesignWindow* current = Current()) current->Save();
}

void TMainWindow::SaveAllClick(vcl::TObject*) {
  for (const auto& designer : FDesigners)
    if (!designer->Closed() && designer->Designer().IsModified()) designer->Save();
}

std::optional<std::filesystem::path> TMainWindow::Build() {
  // Saves every modified open form first, so that the build compiles what the designers show.
  SaveAllClick(nullptr);
  FOut << "Building " << FProject.Folder().string() << std::endl;
  TBuildResult result = BuildProject(FProject);
  std::vector<std::string> lines;
  for (const TBuildFinding& finding : result.Findings) lines.push_back(finding.Text());
  // Last, so that the findings keep the places of the build's own.
  if (result.Succeeded)
    lines.push_back("Built " + result.Program.string());
  else if (lines.empty())
    lines.push_back("The build failed; its output names no file and line (vxide build shows all of it)");
  for (const std::string& line : lines) FOut << line << '\n';
  ShowFlowReport(lines);
  // Must follow ShowFlowReport, which clears it; the build's findings keep indexes 0 to n-1 in the
  // list, and the success line comes after them.
  FBuildFindings = std::move(result.Findings);
  if (!result.Succeeded) return std::nullopt;
  return result.Program;
}

void TMainWindow::BuildClick(vcl::TObject*) { Build(); }

void TMainWindow::RunClick(vcl::TObject*) {
  // waitpid with WNOHANG returns 0 while a child still runs. It returns the pid once the child has
  // ended and -1 on error; both are non-zero and drop the entry.
  std::erase_if(FPrograms, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
  // A program is started only when the build succeeded.
  if (std::optional<std::filesystem::path> program = Build()) FPrograms.push_back(StartProgram(*program, {}));
}

bool TMainWindow::OpenBuildFinding(int Finding) {
  // Out of range when the findings came from a flow report, or when the line is the success line
  // after the build's findings.
  if (Finding < 0 || Finding >= static_cast<int>(FBuildFindings.size())) return false;
  const TModuleRecord* module = FProject.FindModule(FBuildFindings[static_cast<std::size_t>(Finding)].Unit());
  if (!module || module->Form.empty()) return false;
  OpenDesigner(*module).Form()->Show();
  return true;
}

void TMainWindow::CloseClick(vcl::TObject*) {
  if (TDesignWindow* current = Current()) current->CloseWindow();
}

void TMainWindow::EditClick(vcl::TObject* Sender) {
  TDesignWindow* current = Current();
  if (!current) return;
  // Strips the hotkey mark, so "Cu&t" matches "Cut". This table must name the same keys as the
  // shortcuts in BuildMenu.
  const std::string caption = vcl::StripHotkey(static_cast<vcl::TMenuItem*>(Sender)->Caption());
  const struct {
    const char* caption;
    vcl::TKeyCode key;
    vcl::TShiftState shift;
  } keys[] = {{"Undo", 'Z', {vcl::ssCtrl}}, {"Redo", 'Y', {vcl::ssCtrl}},       {"Cut", 'X', {vcl::ssCtrl}},
              {"Copy", 'C', {vcl::ssCtrl}}, {"Paste", 'V', {vcl::ssCtrl}},      {"Delete", vcl::VK_DELETE, {}},
              {"Select All", 'A', {vcl::ssCtrl}}};
  for (const auto& k : keys)
    if (caption == k.caption) current->DesignKey(k.key, k.shift);
}

void TMainWindow::ViewPropertiesClick(vcl::TObject*) {
  FGridWindow->Refresh();
  FGridWindow->Form()->Show();
}

void TMainWindow::ViewTreeClick(vcl::TObject*) {
  FTree->Refresh();
  FTree->Form()->Show();
}

// The navigator of the page list selected, else of the form's first.
void TMainWindow::ViewNavigatorClick(vcl::TObject*) {
  TDesignWindow* current = Current();
  // The page list class is looked up by name at run time and is absent when no package registered
  // it.
  const vcl::TClass listClass = vcl::GetClass("TvxWizardPageList");
  if (!current || !listClass) return ShowMessageBox("vxide", "Open a wizard's form to navigate its pages");
  vcl::TComponent* list = current->Designer().Selection();
  // The selection is used when it is a page list; otherwise the form's first component of that
  // class is used.
  if (!list || !list->ClassType()->InheritsFrom(listClass)) {
    list = nullptr;
    for (int i = 0; i < current->Form()->ComponentCount() && !list; ++i)
      if (current->Form()->Components(i)->ClassType()->InheritsFrom(listClass)) list = current->Form()->Components(i);
  }
  if (!list) return ShowMessageBox("vxide", "The form " + current->Module().Form + " has no page list");
  current->EditComponent(list);
}

void TMainWindow::AboutClick(vcl::TObject*) {
  ShowMessageBox("About vxide", "vxide, the form designer of Vexmora Wizards: design a wizard's pages, "
                                "check their flow and build it in C++.");
}

// Asks each design window in turn to close; the first refusal keeps the main window open, and
// windows asked before it have already closed.
void TMainWindow::FormCloseQuery(vcl::TObject*, bool& CanClose) {
  for (const auto& designer : FDesigners)
    if (!designer->CloseWindow()) {
      CanClose = false;
      return;
    }
}

void TMainWindow::Run(const std::function<bool()>& Done) {
  vcl::TApplication& app = *vcl::Application;
  // Stops when the window is hidden, when Done returns true or when the application terminates.
  // HandleMessage returning false means no input can arrive.
  while (FForm->Visible() && !(Done && Done()) && !app.Terminated())
    if (!app.HandleMessage())
      throw EProjectError("vxide shows its windows on a display: none is attached (give --script to run without one)");
  // Runs once the loop has ended, by whichever condition.
  app.Display().RunEnded(app);
}

}  // namespace vx
