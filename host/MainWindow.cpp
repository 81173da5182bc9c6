#include "host/MainWindow.h"

#include <algorithm>

#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"

namespace vx {

namespace {

// The window's controls belong to its form, whoever owns the form.
vcl::TButton* AddButton(vcl::TWinControl* Parent, const char* Name, const char* Caption, vcl::TRect Bounds) {
  auto* button = new vcl::TButton(vcl::GetParentForm(Parent));
  button->SetName(Name);
  button->SetParent(Parent);
  button->SetCaption(Caption);
  button->SetBoundsRect(Bounds);
  return button;
}

// Panels aligned alike stack in the order of their tops.
vcl::TPanel* AddPanel(vcl::TWinControl* Parent, const char* Name, vcl::TAlign Align, int Top, int Height) {
  auto* panel = new vcl::TPanel(vcl::GetParentForm(Parent));
  panel->SetName(Name);
  panel->SetParent(Parent);
  panel->SetBevelOuter(vcl::bvNone);
  panel->SetCaption("");
  panel->SetBounds(0, Top, Parent->ClientWidth(), Height);
  panel->SetAlign(Align);
  return panel;
}

// The experts of the "New" page as tiles; a click on one picks it.
class TNewItemsDialog {
public:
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
      tile->SetTag(static_cast<std::int64_t>(FExperts.size()));
      tile->SetOnClick(vcl::TNotifyEvent(this, &TNewItemsDialog::TileClick));
      FExperts.push_back(expert.Get());
      x += TExpertTile::TileWidth + 8;
    }
    const int width = std::max(x, 180);
    FForm->SetClientWidth(width);
    FForm->SetClientHeight(TExpertTile::TileHeight + 52);
    auto* cancel = new vcl::TButton(FForm.get());
    cancel->SetName("CancelButton");
    cancel->SetParent(FForm.get());
    cancel->SetCaption("Cancel");
    cancel->SetBounds(width - 83, TExpertTile::TileHeight + 18, 75, 25);
    cancel->SetModalResult(vcl::mrCancel);
    cancel->SetCancel(true);
  }

  // The expert picked, or null.
  vcl::TIExpert* Execute() { return FForm->ShowModal() == vcl::mrOk ? FPicked : nullptr; }

private:
  void TileClick(vcl::TObject* Sender) {
    FPicked = FExperts[static_cast<std::size_t>(static_cast<vcl::TComponent*>(Sender)->Tag())];
    FForm->SetModalResult(vcl::mrOk);
  }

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
  vcl::TForm* form = FForm.get();
  form->SetName("vxide");
  form->SetCaption("vxide - " + Project.Folder().filename().string());
  form->Font()->SetName("Tahoma");
  form->SetBounds(0, 0, 480, 276);
  form->SetOnCloseQuery(vcl::TCloseQueryEvent(this, &TMainWindow::FormCloseQuery));

  // The menu bar: File drops its menu down; New... is the item used most.
  vcl::TPanel* bar = AddPanel(form, "MenuBar", vcl::alTop, 0, 30);
  vcl::TButton* file = AddButton(bar, "FileButton", "&File", vcl::Bounds(4, 3, 60, 24));
  auto* menu = new vcl::TPopupMenu(form);
  menu->SetName("FileMenu");
  const struct {
    const char* caption;
    void (TMainWindow::*handler)(vcl::TObject*);
  } items[] = {{"&New...", &TMainWindow::FileNewClick}, {"&Open form", &TMainWindow::OpenClick},
               {"E&xit", &TMainWindow::ExitClick}};
  for (const auto& entry : items) {
    auto* item = new vcl::TMenuItem(form);
    item->SetCaption(entry.caption);
    item->SetOnClick(vcl::TNotifyEvent(this, entry.handler));
    menu->Items()->Add(item);
  }
  file->SetPopupMenu(menu);
  file->SetOnClick(vcl::TNotifyEvent(this, &TMainWindow::FileClick));
  AddButton(bar, "NewButton", "&New...", vcl::Bounds(68, 3, 70, 24))
      ->SetOnClick(vcl::TNotifyEvent(this, &TMainWindow::FileNewClick));

  vcl::TPanel* palette = AddPanel(form, "Palette", vcl::alTop, 30, TPaletteStrip::Height);
  FPalette = std::make_unique<TPaletteStrip>(palette, Package.Registry(), Package.Module());

  FReport = new vcl::TListBox(form);
  FReport->SetName("FlowReport");
  FReport->SetParent(form);
  FReport->SetHeight(64);
  FReport->SetAlign(vcl::alBottom);

  vcl::TPanel* units = AddPanel(form, "UnitsPanel", vcl::alClient, 30 + TPaletteStrip::Height, 0);
  FUnits = new vcl::TListBox(form);
  FUnits->SetName("Units");
  FUnits->SetParent(units);
  FUnits->SetBounds(4, 4, 360, std::max(units->ClientHeight() - 8, 40));
  FUnits->SetOnDblClick(vcl::TNotifyEvent(this, &TMainWindow::OpenClick));
  // A larger window gives the list the room: the button keeps to its right.
  FUnits->SetAnchors({vcl::akLeft, vcl::akTop, vcl::akRight, vcl::akBottom});
  vcl::TButton* open = AddButton(units, "OpenButton", "&Open", vcl::Bounds(372, 4, 75, 25));
  open->SetOnClick(vcl::TNotifyEvent(this, &TMainWindow::OpenClick));
  open->SetAnchors({vcl::akTop, vcl::akRight});
  FillUnits();

  Services.OnShowForm = [this](const TModuleRecord& module) {
    FillUnits();
    OpenDesigner(module);
  };
  form->Show();
}

TMainWindow::~TMainWindow() {
  FServices.OnShowForm = nullptr;
  FDesigners.clear();
}

void TMainWindow::FillUnits() {
  FUnits->Items()->Clear();
  for (const TModuleRecord& module : FProject.Modules())
    FUnits->Items()->Add(module.Form.empty() ? module.Unit : module.Unit + " (" + module.Form + ")");
}

TDesignWindow& TMainWindow::OpenDesigner(const TModuleRecord& Module) {
  std::erase_if(FDesigners, [](const auto& designer) { return designer->Closed(); });
  for (const auto& designer : FDesigners)
    if (designer->Module().Unit == Module.Unit) {
      designer->Show();
      return *designer;
    }
  FDesigners.push_back(
      std::make_unique<TDesignWindow>(FProject, Module, FPackage.Registry(), FPackage.Module(), FPalette.get(), FOut));
  FDesigners.back()->Surface().SetGrid(FGrid);
  // Below this window, as an IDE's forms lie below its palette.
  FDesigners.back()->Show(FForm->BoundsRect().Bottom + 8);
  FDesigners.back()->OnFlowReport = [this](const std::vector<std::string>& lines) { ShowFlowReport(lines); };
  return *FDesigners.back();
}

void TMainWindow::ShowFlowReport(const std::vector<std::string>& Lines) {
  FReport->Items()->Clear();
  for (const std::string& line : Lines) FReport->Items()->Add(line);
}

void TMainWindow::FileNewClick(vcl::TObject*) {
  TNewItemsDialog dialog(FPackage.Registry());
  if (vcl::TIExpert* expert = dialog.Execute()) expert->Execute();
  FillUnits();
}

void TMainWindow::OpenClick(vcl::TObject*) {
  const int index = FUnits->ItemIndex();
  if (index < 0) throw EProjectError("Choose a unit to open");
  const TModuleRecord& module = FProject.Modules()[static_cast<std::size_t>(index)];
  if (module.Form.empty()) throw EProjectError("The unit " + module.Unit + " has no form");
  OpenDesigner(module);
}

void TMainWindow::FileClick(vcl::TObject* Sender) {
  auto* file = static_cast<vcl::TControl*>(Sender);
  const vcl::TPoint origin = file->Parent()->ClientOriginInForm();
  vcl::Application->Display().ShowPopupMenu(*file, {origin.X + file->Left(), origin.Y + file->Top() + file->Height()});
}

void TMainWindow::ExitClick(vcl::TObject*) { FForm->Close(); }

void TMainWindow::FormCloseQuery(vcl::TObject*, bool& CanClose) {
  for (const auto& designer : FDesigners)
    if (!designer->CloseWindow()) {
      CanClose = false;
      return;
    }
}

void TMainWindow::Run(const std::function<bool()>& Done) {
  vcl::TApplication& app = *vcl::Application;
  while (FForm->Visible() && !(Done && Done()) && !app.Terminated())
    if (!app.HandleMessage())
      throw EProjectError("vxide shows its windows on a display: none is attached (give --script to run without one)");
  app.Display().RunEnded(app);
}

}  // namespace vx
