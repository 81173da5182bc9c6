/*
 * Designs one form in a window that is the form's designer hook: clicks, keys, mouse drags and
 * right clicks on the form arrive here. Presses and drags go to the TDesignSurface, which reports
 * back through OnChanged, OnSelected and OnCreate. The changes made here run inside a
 * TFormDesigner::TStep named as a person would name them, so each becomes one undo step. Changed
 * marks the form modified and then calls SelectionChanged, which resyncs the icons, repaints the
 * grab handles and tells OnSelectionChanged. Icons for components that are no control, and the
 * verbs menu, are owned by FParts rather than the form, and closing defers the designer's close to
 * the message loop.
 */
#include "host/DesignWindow.h"

#include <iterator>
#include <sstream>

#include "flow/vxWizardFlow.h"
#include "host/DesignClipboard.h"
#include "host/DesignControls.h"
#include "host/DialogParts.h"
#include "host/FlowCommand.h"
#include "host/TabOrderDialog.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace vx {

namespace {

// The size used when a probed control reports no width of its own.
constexpr int kDefaultWidth = 120, kDefaultHeight = 80;

// The size a control of the class has when it is made: what it gets when it
// is put on a form from the palette.
vcl::TSize DefaultSize(vcl::TClass ComponentClass) {
  // The probe has no owner and is destroyed when the call ends; only its Width and Height are
  // read. A class that is no control, or a control whose constructor leaves Width at 0, gets
  // 120×80.
  std::unique_ptr<vcl::TComponent> probe(ComponentClass->create(nullptr));
  if (auto* control = dynamic_cast<vcl::TControl*>(probe.get()); control && control->Width() > 0)
    return {control->Width(), control->Height()};
  return {kDefaultWidth, kDefaultHeight};
}

// Where a control created at a point goes: the nearest form or panel.
vcl::TWinControl* ContainerAt(vcl::TControl* Control) {
  // Walks up the parent chain from Control itself, so a button on a panel on the form gives the
  // panel, and a panel gives itself. Null when no form or panel is on the chain.
  for (vcl::TControl* c = Control; c; c = c->Parent())
    if (dynamic_cast<vcl::TCustomForm*>(c) || dynamic_cast<vcl::TPanel*>(c)) return static_cast<vcl::TWinControl*>(c);
  return nullptr;
}

// The form's client area is the form's coordinate space, so its origin is (0,0). Adding any other
// control's origin to a point in that control's client area gives the point in the form.
vcl::TPoint OriginInForm(const vcl::TControl* Control) {
  if (dynamic_cast<const vcl::TCustomForm*>(Control)) return {0, 0};
  return Control->ClientOriginInForm();
}

}  // namespace

// The box is 280×84 with three 75-wide buttons placed 81 apart from 22 (at 22, 103 and 184). Each
// button's ModalResult ends ShowModal with that result. Enter picks Yes and Escape picks Cancel.
// The box is destroyed when the call returns.
int AskYesNoCancel(const std::string& Title, const std::string& Question) {
  std::unique_ptr<vcl::TForm> box = NewDialog("Confirm", Title, 280, 84);
  auto* text = new vcl::TLabel(box.get());
  text->SetParent(box.get());
  text->SetCaption(Question);
  text->SetBounds(12, 14, 256, 16);
  const struct {
    const char* name;
    const char* caption;
    int result;
  } buttons[] = {{"YesButton", "&Yes", vcl::mrYes},
                 {"NoButton", "&No", vcl::mrNo},
                 {"CancelButton", "Cancel", vcl::mrCancel}};
  int left = 22;
  for (const auto& b : buttons) {
    auto* button = new vcl::TButton(box.get());
    button->SetName(b.name);
    button->SetParent(box.get());
    button->SetCaption(b.caption);
    button->SetBounds(left, 48, 75, 25);
    button->SetModalResult(b.result);
    button->SetDefault(b.result == vcl::mrYes);
    button->SetCancel(b.result == vcl::mrCancel);
    left += 81;
  }
  return box->ShowModal();
}

TDesignWindow::TDesignWindow(const TProject& Project, const TModuleRecord& Module,
                             const vcl::TDesignRegistry& Registry, vcl::HINSTANCE Package, TPaletteStrip* Palette,
                             std::ostream& Out)
    : FProject(Project),
      FModule(Module),
      FRegistry(Registry),
      FPackage(Package),
      FPalette(Palette),
      FOut(Out),
      FDesigner(new TFormDesigner(Project, Module)),
      FParts(std::make_unique<vcl::TComponent>(nullptr)) {
  // The menu is owned by FParts, not by the form, so it is never saved with the form and goes when
  // the window does.
  FVerbs = new vcl::TPopupMenu(FParts.get());
  // The surface shares the designer and FParts, so it is built after both, and its callbacks are
  // wired before anything can raise them.
  FSurface = std::make_unique<TDesignSurface>(*FDesigner, FParts.get(), Palette);
  FSurface->OnChanged = [this](const char* what) { Changed(what); };
  FSurface->OnSelected = [this] { SelectionChanged(); };
  FSurface->OnCreate = [this](vcl::TClass picked, vcl::TWinControl* parent, vcl::TRect rect) {
    return CreateAt(picked, parent, rect);
  };
  FDesigner->OnFormReplaced = [this](vcl::TCustomForm* old, vcl::TCustomForm* made) { FormReplaced(old, made); };
  // The icons are put on the form before it is hooked to this window and before the history
  // starts.
  SyncIcons();
  Form()->SetDesigner(this);
  FDesigner->StartHistory();
}

void TDesignWindow::Show(int MinTop, int MinLeft) {
  // Only pushes the form right or down: a form at Top 10 with MinTop 60 moves to 60, while one at
  // 200 stays where it is.
  if (Form()->Top() < MinTop) Form()->SetTop(MinTop);
  if (Form()->Left() < MinLeft) Form()->SetLeft(MinLeft);
  Form()->Show();
}

TDesignWindow::~TDesignWindow() {
  // The editors are dropped before the designer closes because they were created with it and edit
  // its components.
  FEditors.clear();
  FDesigner->Close();
}

vcl::TComponent* TDesignWindow::ComponentOf(vcl::TControl* Control) const {
  // An icon with no component stands for the form itself.
  if (auto* icon = dynamic_cast<TComponentIcon*>(Control)) return icon->Component() ? icon->Component() : Form();
  return Control;
}

vcl::TComponentEditor& TDesignWindow::EditorFor(vcl::TComponent* Component) {
  // Entries whose component was freed are dropped first, so a freed component's editor can never
  // be matched by a new component at the same address. The cached editor is returned if there is
  // one; otherwise the registry makes one, which is kept until the window closes or the form is
  // replaced.
  std::erase_if(FEditors, [](const auto& entry) { return !entry.first.Get(); });
  for (auto& [component, editor] : FEditors)
    if (component.Get() == Component) return *editor;
  FEditors.emplace_back(vcl::TComponentRef(Component), FRegistry.CreateComponentEditor(Component, FDesigner));
  return *FEditors.back().second;
}

bool TDesignWindow::IsSelected(const vcl::TControl* Control) const {
  // The form never shows grab handles. An icon shows them when the component it stands for is
  // selected.
  if (Control == Form()) return false;
  if (auto* icon = dynamic_cast<const TComponentIcon*>(Control)) return FDesigner->IsSelected(icon->Component());
  return FDesigner->IsSelected(Control);
}

void TDesignWindow::DesignMouseDown(vcl::TControl* Sender, vcl::TPoint InForm, vcl::TShiftState Shift) {
  // The surface handles the press, so the single click that follows the release must not be
  // handled a second time in DesignClick.
  FPressMadeClick = true;
  FSurface->MouseDown(Sender, ComponentOf(Sender), InForm, Shift);
}

void TDesignWindow::DesignMouseMove(vcl::TPoint InForm, vcl::TShiftState Shift) { FSurface->MouseMove(InForm, Shift); }

void TDesignWindow::DesignMouseUp(vcl::TPoint InForm, vcl::TShiftState Shift) {
  {
    // The step takes the name of the gesture before MouseUp ends it, so the move, resize, band or
    // creation being finished becomes one undo step. The braces close the step before the flag is
    // cleared.
    TFormDesigner::TStep step(*FDesigner, FSurface->GestureName());
    FSurface->MouseUp(InForm, Shift);
  }
  // The click a display sends behind the release is queued before this.
  vcl::Application->PostMessage(FParts.get(), [this] { FPressMadeClick = false; });
}

void TDesignWindow::Changed(const char* /*What*/) {
  // What is ignored here: every change marks the form modified and refreshes the same way.
  FDesigner->Modified();
  SelectionChanged();
}

void TDesignWindow::SelectionChanged() {
  Update();
  if (OnSelectionChanged) OnSelectionChanged(*this);
}

void TDesignWindow::Update() {
  // SyncIcons checks for a closed form on its own, so it can run before the check below.
  SyncIcons();
  if (!Form()) return;
  // The grab handles lie inside the controls they mark: the controls marked
  // before and those marked now are repainted, not the whole form.
  for (const vcl::TComponentRef& marked : FMarked)
    if (auto* control = dynamic_cast<vcl::TControl*>(marked.Get())) control->Invalidate();
  FMarked.clear();
  for (vcl::TComponent* component : FDesigner->Selections())
    if (auto* control = dynamic_cast<vcl::TControl*>(component); control && control != Form()) {
      control->Invalidate();
      FMarked.emplace_back(control);
    }
}

void TDesignWindow::EditComponent(vcl::TComponent* Component) {
  // The editor's Edit, with the selection set before it, forms one undo step named "Edit".
  TFormDesigner::TStep step(*FDesigner, "Edit");
  FDesigner->SelectComponent(Component);
  EditorFor(Component).Edit();
  SelectionChanged();
}

void TDesignWindow::SelectAll() {
  std::vector<vcl::TComponent*> all;
  // The selection is replaced, not extended, by every component the form owns, controls and
  // non-controls alike.
  for (int i = 0; i < Form()->ComponentCount(); ++i) all.push_back(Form()->Components(i));
  FDesigner->SetSelections(all);
  SelectionChanged();
}

void TDesignWindow::DesignClick(vcl::TControl* Sender, vcl::TPoint Pos, bool Double) {
  // std::exchange clears the flag, so only the one click after a press is dropped; double clicks
  // always pass. A single click with a palette pick creates a component; otherwise it selects, and
  // a double click also runs the editor's Edit.
  if (!Double && std::exchange(FPressMadeClick, false)) return;
  TFormDesigner::TStep step(*FDesigner, Double ? "Edit" : "Create");
  if (!Double && FPalette && FPalette->Picked()) return CreatePicked(Sender, Pos);
  vcl::TComponent* component = ComponentOf(Sender);
  FDesigner->SelectComponent(component);
  if (Double) EditorFor(component).Edit();
  SelectionChanged();
}

void TDesignWindow::CreatePicked(vcl::TControl* Sender, vcl::TPoint Pos) {
  const vcl::TClass picked = FPalette->Picked();
  // The pick is cleared before creating, so the next click selects instead of creating again.
  FPalette->ClearPick();
  const vcl::TPoint senderOrigin = OriginInForm(Sender);
  const vcl::TPoint inForm{senderOrigin.X + Pos.X, senderOrigin.Y + Pos.Y};
  // Example: a panel whose client origin in the form is (40,30), clicked at (10,5), gives (50,35)
  // in the form. The panel is its own container, so the Rect is (10,5) with size 0 and gets the
  // default size. A click on an icon puts the new component on the form.
  vcl::TWinControl* parent = ContainerAt(dynamic_cast<TComponentIcon*>(Sender) ? Form() : Sender);
  const vcl::TPoint origin = OriginInForm(parent);
  FDesigner->SelectComponent(CreateAt(picked, parent, vcl::Bounds(inForm.X - origin.X, inForm.Y - origin.Y, 0, 0)));
  SelectionChanged();
}

vcl::TComponent* TDesignWindow::CreateAt(vcl::TClass ComponentClass, vcl::TWinControl* Parent, vcl::TRect Rect) {
  vcl::TComponent* created = nullptr;
  if (ComponentClass->InheritsFrom(vcl::TControl::StaticClass())) {
    // An empty Rect keeps its top-left corner and takes the class's DefaultSize.
    if (Rect.Width() <= 0 || Rect.Height() <= 0) {
      const vcl::TSize size = DefaultSize(ComponentClass);
      Rect = vcl::Bounds(Rect.Left, Rect.Top, size.cx, size.cy);
    }
    created = FDesigner->CreateComponent(ComponentClass, Parent, Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
  } else {
    // A non-control has no parent, so its place is converted to form coordinates with a size of 0:
    // a panel at (40,30) and Rect.Left 10 give 50.
    const vcl::TPoint origin = OriginInForm(Parent);
    created = FDesigner->CreateComponent(ComponentClass, nullptr, origin.X + Rect.Left, origin.Y + Rect.Top, 0, 0);
  }
  Changed("Create");
  return created;
}

void TDesignWindow::DeleteSelection() {
  // A TComponentRef turns null when its component is freed, which is why the loop below tests Get
  // before deleting.
  std::vector<vcl::TComponentRef> doomed;
  for (vcl::TComponent* component : FDesigner->Selections())
    if (component != Form()) doomed.emplace_back(component);
  if (doomed.empty()) return;
  // A component on one deleted before goes with it.
  for (const vcl::TComponentRef& ref : doomed)
    if (vcl::TComponent* component = ref.Get()) FDesigner->DeleteComponent(component);
  // Clears the selection so it holds no pointer to a deleted component.
  FDesigner->SelectComponent(nullptr);
  Changed("Delete");
}

void TDesignWindow::DesignKey(vcl::TKeyCode Key, vcl::TShiftState Shift) {
  // Modifiers must match exactly: Ctrl+Shift+C does not copy. Undo is Ctrl+Z; redo is Ctrl+Y or
  // Ctrl+Shift+Z.
  const bool ctrl = Shift == vcl::TShiftState{vcl::ssCtrl}, ctrlShift = Shift == vcl::TShiftState{vcl::ssCtrl, vcl::ssShift};
  if ((Key == 'Z' && ctrl) || ((Key == 'Y' && ctrl) || (Key == 'Z' && ctrlShift))) return UndoOrRedo(Key == 'Z' && ctrl);
  if (ctrl && Key == 'C') return CopySelection();
  if (ctrl && Key == 'S') return Save();
  if (ctrl && Key == 'A') return SelectAll();
  // Undo, copy, save and select-all return above, outside any step. Every other key runs in one
  // step: Delete, Cut, Paste, "Size" for any Shift combination and "Move" otherwise. The step is
  // opened even for a key the surface ignores.
  TFormDesigner::TStep step(*FDesigner, Key == vcl::VK_DELETE ? "Delete"
                                        : ctrl && Key == 'X'  ? "Cut"
                                        : ctrl && Key == 'V'  ? "Paste"
                                        : Shift.Contains(vcl::ssShift) ? "Size"
                                                                       : "Move");
  // Delete works only with no modifier held.
  if (Key == vcl::VK_DELETE && Shift.Empty()) return DeleteSelection();
  if (ctrl && Key == 'X') {
    CopySelection();
    return DeleteSelection();
  }
  if (ctrl && Key == 'V') return Paste();
  FSurface->Key(Key, Shift);
}

void TDesignWindow::CopySelection() {
  const std::string text = ComponentsToText(*Form(), FDesigner->Selections());
  // The clipboard keeps its old content when the selection gives no text.
  if (!text.empty()) vcl::Clipboard().SetAsText(text);
}

void TDesignWindow::Paste() {
  // Into the container selected, else beside the control selected.
  vcl::TWinControl* parent = Form();
  if (auto* control = dynamic_cast<vcl::TControl*>(FDesigner->Selection()); control && control != Form())
    parent = IsContainer(control) ? static_cast<vcl::TWinControl*>(control) : ContainerAt(control->Parent());
  const std::vector<vcl::TComponent*> pasted = PasteComponents(*Form(), *parent, vcl::Clipboard().AsText());
  FDesigner->SetSelections(pasted);
  Changed("Paste");
}

void TDesignWindow::UndoOrRedo(bool Undo) {
  // Refreshes only when an undo or redo was actually done.
  if (Undo ? FDesigner->Undo() : FDesigner->Redo()) SelectionChanged();
}

void TDesignWindow::FormReplaced(vcl::TCustomForm* Old, vcl::TCustomForm* New) {
  FSurface->FormReplaced();
  // The surface forgets the old form's controls before anything else changes.
  FEditors.clear();  // they edit the components of the old form
  // The icons stand on the old form: they go with it and come anew.
  for (int i = FParts->ComponentCount() - 1; i >= 0; --i)
    if (auto* icon = dynamic_cast<TComponentIcon*>(FParts->Components(i))) delete icon;
  // The new form takes the old one's bounds, the hook, its visibility and its activation, in that
  // order, and the old form is unhooked.
  New->SetBounds(Old->Left(), Old->Top(), Old->Width(), Old->Height());
  New->SetDesigner(this);
  Old->SetDesigner(nullptr);
  if (Old->Visible()) New->Show();
  if (Old->Active()) New->Activate();
}

vcl::TPopupMenu* TDesignWindow::DesignPopupMenu(vcl::TControl* Sender) {
  vcl::TComponent* component = ComponentOf(Sender);
  // A right click in a multiple selection keeps it, for the arrange commands.
  if (!FDesigner->IsSelected(component)) {
    FDesigner->SelectComponent(component);
    SelectionChanged();
  }
  vcl::TComponentEditor& editor = EditorFor(component);
  const int count = editor.GetVerbCount();
  // The verbs, a line, the arrange commands, a line and the tab order.
  const int items = count + (count > 0) + static_cast<int>(std::size(kArrangeCommands)) + 2;
  // Asked again for the same component (a display asks when the menu opens
  // and when an item is chosen), the menu stays as it is.
  if (FVerbsComponent.Get() == component && FVerbs->Items()->Count() == items) return FVerbs;
  FVerbs->Items()->Clear();
  for (int i = 0; i < count; ++i) {
    auto* item = new vcl::TMenuItem(FParts.get());
    item->SetCaption(editor.GetVerb(i));
    // The tag carries the verb index that VerbClick passes to ExecuteVerb.
    item->SetTag(i);
    item->SetOnClick(vcl::TNotifyEvent(this, &TDesignWindow::VerbClick));
    FVerbs->Items()->Add(item);
  }
  AddLayoutItems();
  FVerbsComponent = vcl::TComponentRef(component);
  return FVerbs;
}

void TDesignWindow::AddLayoutItems() {
  auto add = [this](const std::string& caption, vcl::TNotifyEvent onClick, int tag) {
    auto* item = new vcl::TMenuItem(FParts.get());
    item->SetCaption(caption);
    item->SetTag(tag);
    item->SetOnClick(onClick);
    FVerbs->Items()->Add(item);
  };
  // A separator only when verbs precede it. Separators have no handler.
  if (FVerbs->Items()->Count() > 0) add("-", {}, 0);
  for (TArrange what : kArrangeCommands)
    add(ArrangeCaption(what), vcl::TNotifyEvent(this, &TDesignWindow::ArrangeClick), static_cast<int>(what));
  add("-", {}, 0);
  add("Tab &Order...", vcl::TNotifyEvent(this, &TDesignWindow::TabOrderClick), 0);
}

void TDesignWindow::ArrangeClick(vcl::TObject* Sender) {
  // Relies on the tag that AddLayoutItems gave the item.
  const auto what = static_cast<TArrange>(static_cast<vcl::TMenuItem*>(Sender)->Tag());
  TFormDesigner::TStep step(*FDesigner, ArrangeStepName(what));
  FSurface->Arrange(what);
}

void TDesignWindow::TabOrderClick(vcl::TObject*) {
  // The container selected, else the one the control selected lies on.
  auto* control = dynamic_cast<vcl::TControl*>(FDesigner->Selection());
  // A selection that is no control, such as a non-visual component, falls back to the form.
  if (!control) control = Form();
  auto* container = IsContainer(control) ? static_cast<vcl::TWinControl*>(control) : control->Parent();
  // Null for a control that is not a container and has no parent.
  if (!container) return;
  TFormDesigner::TStep step(*FDesigner, "Tab Order");
  // Marks the form changed only when the dialog is confirmed.
  if (TTabOrderDialog(*container).Execute()) Changed("Tab Order");
}

void TDesignWindow::VerbClick(vcl::TObject* Sender) {
  // Uses the component the menu was built for, not the current selection, and does nothing if that
  // component has been freed.
  vcl::TComponent* component = FVerbsComponent.Get();
  if (!component) return;
  TFormDesigner::TStep step(*FDesigner, static_cast<vcl::TMenuItem*>(Sender)->Caption());
  EditorFor(component).ExecuteVerb(static_cast<int>(static_cast<vcl::TMenuItem*>(Sender)->Tag()));
  SelectionChanged();
}

void TDesignWindow::SyncIcons() {
  vcl::TCustomForm* form = Form();
  if (!form) return;
  std::vector<TComponentIcon*> icons;
  // The icons are collected first because deleting while indexing FParts' components would shift
  // the indexes.
  for (int i = 0; i < FParts->ComponentCount(); ++i)
    if (auto* icon = dynamic_cast<TComponentIcon*>(FParts->Components(i))) icons.push_back(icon);
  for (TComponentIcon* icon : icons)
    if (!icon->Component() || icon->Component()->Name() != icon->Name()) delete icon;
  for (int i = 0; i < form->ComponentCount(); ++i) {
    vcl::TComponent* component = form->Components(i);
    // Controls draw themselves; only non-controls that have no icon of their name get one, owned
    // by FParts and parented on the form.
    if (dynamic_cast<vcl::TControl*>(component) || FParts->FindComponent(component->Name())) continue;
    auto* icon = new TComponentIcon(FParts.get(), component, PaletteGlyph(FPackage, component->ClassType()));
    icon->SetName(component->Name());
    icon->SetParent(form);
  }
}

void TDesignWindow::Save() {
  const std::string saved = FDesigner->Save();  // no "Saved" for a save that fails
  FOut << "Saved " << saved << "\n";
  // Rereads the form file as saved and parses it for a wizard page flow.
  const std::string bytes = FProject.ReadFile(FProject.FormPath(FModule.Unit));
  TWizardFlow flow;
  try {
    flow = ReadWizardFlow(ReadFormDescription({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
  } catch (const EWizardFlowError&) {
    // Nothing is printed after "Saved" here, and OnFlowReport is not called.
    return;  // no wizard: no flow to check
  }
  std::ostringstream report;
  // The report goes to Out whole and to OnFlowReport split into lines.
  WriteFlowReport(flow, CheckWizardFlow(flow), report);
  FOut << report.str();
  std::vector<std::string> lines;
  std::istringstream in(report.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (OnFlowReport) OnFlowReport(lines);
}

bool TDesignWindow::CloseWindow() {
  // Calling this again while a close is pending, for example from DesignClose as the form hides,
  // just reports success.
  if (Closed() || FClosing) return true;
  if (FDesigner->IsModified()) {
    const int answer = AskYesNoCancel("vxide", "Save changes to " + FModule.Form + "?");
    // Cancel, or closing the dialog, aborts and keeps the window open.
    if (answer != vcl::mrYes && answer != vcl::mrNo) return false;
    if (answer == vcl::mrYes) Save();
  }
  FClosing = true;
  Form()->Hide();
  // The form goes from the message loop: this may run inside its own Close.
  vcl::Application->PostMessage(FParts.get(), [this] {
    // The same order as the destructor: the editors go before the designer closes.
    FEditors.clear();
    FDesigner->Close();
    if (OnClosed) OnClosed(*this);
  });
  return true;
}

}  // namespace vx
