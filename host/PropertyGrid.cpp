/*
 * Turns the published properties and events of the designer's selection into rows and shows them
 * in a two-tab window; its row control paints through a registered look. GridRows builds each
 * component's rows with ComponentRows and keeps only the rows that every selected component has,
 * edited the same way. It blanks the value of a shared row whose values differ and hides the parts
 * of groups that are not in the open set. TPropertyGrid rebuilds both tabs from its TFormDesigner
 * and moves one shared edit box, combo box or "..." button over the selected row's value. It
 * applies a typed or picked value to every selected component in one designer step, then
 * refreshes. Groups open and close through OnToggle, which flips a name in FOpen and rebuilds the
 * rows.
 */
#include "host/PropertyGrid.h"

#include <algorithm>
#include <map>

#include "host/DialogParts.h"
#include "host/PropertyText.h"
#include "platform/core/Lists.h"
#include "platform/core/SysUtils.h"
#include "platform/designtime/Editors.h"
#include "platform/display/Looks.h"
#include "platform/display/ScrollBarLook.h"
#include "platform/ui/Application.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Script.h"

namespace vx {

VCL_PUBLISHED(TPropertyRows) {}

namespace {

// The pixels each level of depth indents a row; painting and the group box's hit test both use it.
constexpr int kIndent = 10;

bool IsGroupValue(const vcl::TPropTarget& Target) {
  // A group value is an object that is neither a component nor a string list and has published
  // properties of its own. An empty object value is no group.
  if (const auto* sub = dynamic_cast<const vcl::TObjectProp*>(Target.prop))
    if (vcl::TPersistent* value = sub->GetObject(*Target.object); value && !dynamic_cast<vcl::TComponent*>(value))
      return !dynamic_cast<vcl::TStringList*>(value) && !value->ClassType()->Published().Properties().empty();
  return false;
}

bool IsStrings(const vcl::TPropTarget& Target) {
  if (const auto* sub = dynamic_cast<const vcl::TObjectProp*>(Target.prop))
    return dynamic_cast<vcl::TStringList*>(sub->GetObject(*Target.object)) != nullptr;
  return false;
}

// The elements of a set's text: [akLeft,akTop].
std::vector<std::string> SetElements(const std::string& Text) {
  std::vector<std::string> elements;
  std::string item;
  for (char c : Text) {
    if (c == '[' || c == ']' || c == ' ') continue;
    if (c == ',') {
      if (!item.empty()) elements.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  if (!item.empty()) elements.push_back(item);
  return elements;
}

// The names of the handlers the form binds to events of the type, sorted.
std::vector<std::string> HandlersOfType(vcl::TCustomForm& Form, const std::type_info& Type) {
  // Handlers are gathered from the form and every component it owns. The set keeps each name once,
  // sorted, and unbound events, whose text is empty, are skipped.
  std::set<std::string> names;
  auto collect = [&](vcl::TComponent& component) {
    for (const vcl::TPropInfo* prop : component.ClassType()->Published().Properties())
      if (const auto* event = dynamic_cast<const vcl::TEventProp*>(prop); event && event->EventType() == Type)
        if (const vcl::TFormValue value = event->Get(component); !value.text.empty()) names.insert(value.text);
  };
  collect(Form);
  for (int i = 0; i < Form.ComponentCount(); ++i) collect(*Form.Components(i));
  return {names.begin(), names.end()};
}

// What editing the row takes, and what it offers to pick.
void DescribeRow(TGridRow& Row, vcl::TComponent& Component, const vcl::TPropTarget& Target,
                 const vcl::TDesignRegistry& Registry, vcl::TComPtr<vcl::IFormDesigner> Designer) {
  const vcl::TPropInfo& prop = *Target.prop;
  // The order of the checks decides the edit. A registered editor wins, but only for depth-0 rows,
  // since the registry is asked by the component and the row's name; then come events, references,
  // string lists, groups, value kinds and colours.
  if (Row.Depth == 0) {
    auto editor = Registry.CreatePropertyEditor(&Component, Row.Name, Designer);
    // An editor of exactly the base TPropertyEditor class means nothing more specific is
    // registered for the property.
    if (editor->ClassType() != vcl::TPropertyEditor::StaticClass()) {
      Row.Edit = TRowEdit::Editor;
      return;
    }
  }
  if (const auto* event = dynamic_cast<const vcl::TEventProp*>(&prop)) {
    // A combo lets a new handler name be typed as well as an existing one picked.
    Row.Edit = TRowEdit::Combo;
    Row.Choices = HandlersOfType(*Designer->Form(), event->EventType());
    return;
  }
  if (const auto* reference = dynamic_cast<const vcl::TReferenceProp*>(&prop)) {
    Row.Edit = TRowEdit::List;
    // The empty first choice clears the reference; the form itself is offered when its class fits.
    Row.Choices.push_back("");
    vcl::TCustomForm& form = *Designer->Form();
    if (form.ClassType()->InheritsFrom(reference->RefClass())) Row.Choices.push_back(form.Name());
    for (int i = 0; i < form.ComponentCount(); ++i)
      if (vcl::TComponent* c = form.Components(i); c->ClassType()->InheritsFrom(reference->RefClass()))
        Row.Choices.push_back(c->Name());
    return;
  }
  if (IsStrings(Target)) {
    Row.Edit = TRowEdit::Dialog;
    return;
  }
  if (IsGroupValue(Target)) {
    Row.Edit = TRowEdit::Group;
    return;
  }
  switch (prop.Kind()) {
    case vcl::TPropKind::Boolean:
      Row.Edit = TRowEdit::List;
      Row.Choices = {"False", "True"};
      return;
    case vcl::TPropKind::Enum:
      Row.Edit = TRowEdit::List;
      if (prop.ValueNames()) Row.Choices = *prop.ValueNames();
      return;
    case vcl::TPropKind::Set: Row.Edit = TRowEdit::Group; return;
    // An object row that is neither a group nor a string list is not edited in the grid.
    case vcl::TPropKind::Object: Row.Edit = TRowEdit::None; return;
    default: break;
  }
  // A colour by name or by number.
  if (prop.Get(*Target.object).kind == vcl::TValueKind::Ident && vcl::IsValidIdent(Row.Value) &&
      Row.Value.starts_with("cl")) {
    Row.Edit = TRowEdit::Combo;
    for (const vcl::TIdentMapEntry& entry : vcl::ColorIdents()) Row.Choices.push_back(entry.Name);
  }
}

// The rows of one component: every published property (or event), objects
// and sets followed by their parts.
std::vector<TGridRow> ComponentRows(vcl::TComponent& Component, bool Events, const vcl::TDesignRegistry& Registry,
                                    vcl::TComPtr<vcl::IFormDesigner> Designer) {
  std::vector<TGridRow> rows;
  // The events tab lists every published event at depth 0; the properties tab takes PropertyRows,
  // where a dotted name such as "Font.Style" gives depth 1.
  if (Events) {
    for (const vcl::TPropInfo* prop : Component.ClassType()->Published().Properties())
      if (prop->Kind() == vcl::TPropKind::Event) {
        TGridRow row;
        row.Name = prop->Name();
        row.Value = PropertyText(Component, prop->Name(), Registry, Designer);
        DescribeRow(row, Component, {&Component, prop}, Registry, Designer);
        rows.push_back(std::move(row));
      }
    return rows;
  }
  for (const TPropertyRow& property : PropertyRows(Component, Registry, Designer)) {
    TGridRow row;
    row.Name = property.Name;
    row.Depth = static_cast<int>(std::ranges::count(property.Name, '.'));
    row.Value = property.Value;
    const vcl::TPropTarget target = vcl::ResolvePropertyPath(Component, property.Name);
    DescribeRow(row, Component, target, Registry, Designer);
    rows.push_back(row);
    // A set row is followed by one element row for each of its possible values, True when the
    // value is in the set. With "[akLeft,akTop]", the akTop element row shows True. These rows are
    // added even under a closed group; GridRows hides them afterwards.
    if (target.prop->Kind() == vcl::TPropKind::Set && target.prop->ValueNames()) {
      const std::vector<std::string> in = SetElements(row.Value);
      for (const std::string& element : *target.prop->ValueNames())
        rows.push_back({row.Name + "." + element, row.Depth + 1,
                        std::ranges::count(in, element) ? "True" : "False", false, TRowEdit::Element,
                        {"False", "True"}});
    }
  }
  return rows;
}

bool UnderClosedGroup(const std::string& Name, const std::set<std::string>& Open) {
  // The row is hidden when any dotted prefix of its name is not open: "Font.Style.fsBold" needs
  // both "Font" and "Font.Style" in Open.
  for (std::size_t dot = Name.find('.'); dot != std::string::npos; dot = Name.find('.', dot + 1))
    if (!Open.contains(Name.substr(0, dot))) return true;
  return false;
}

void PaintPropertyRows(vcl::TPainter& p, const vcl::TControl& control) {
  const auto& grid = static_cast<const TPropertyRows&>(control);
  vcl::TRect r{0, 0, grid.Width(), grid.Height()};
  vcl::SunkenEdge(p, r);
  p.FillRect(r, vcl::clWindow);
  vcl::TPainter::TSaved saved(p);
  p.ClipTo(r);
  p.Translate(r.Left, r.Top);
  // When the scroll bar shows, the value column ends at the bar's left edge.
  const int width = grid.Bar().Needed() ? grid.BarRect().Left - r.Left : r.Width(), split = grid.Split();
  const vcl::TFont& font = *grid.Font();
  const std::vector<TGridRow>& rows = grid.Rows();
  // Painting starts at TopRow and stops at the last row or when the control's height is filled.
  for (int i = grid.TopRow(), y = 0; i < static_cast<int>(rows.size()) && y < r.Height();
       ++i, y += TPropertyRows::RowHeight) {
    const TGridRow& row = rows[static_cast<std::size_t>(i)];
    const bool selected = i == grid.Selected();
    const int indent = 2 + row.Depth * kIndent;
    // Only the name column is highlighted; the value column holds the editor.
    if (selected) p.FillRect({0, y, split, y + TPropertyRows::RowHeight - 1}, vcl::clHighlight);
    if (row.Edit == TRowEdit::Group) {
      // A group is drawn open when the next row is deeper, whatever the open set says; a closed
      // group gets the vertical stroke that turns the minus into a plus.
      const bool open = i + 1 < static_cast<int>(rows.size()) && rows[static_cast<std::size_t>(i) + 1].Depth > row.Depth;
      p.Frame(vcl::Bounds(indent, y + 4, 9, 9), vcl::clGray);
      p.HLine(indent + 2, indent + 7, y + 8, vcl::clBlack);
      if (!open) p.VLine(indent + 4, y + 6, y + 11, vcl::clBlack);
    }
    p.DrawText({indent + 12, y, split - 2, y + TPropertyRows::RowHeight}, row.Caption(), font,
               selected ? vcl::clHighlightText : vcl::clWindowText, {.Layout = vcl::tlCenter});
    p.DrawText({split + 3, y, width - 2, y + TPropertyRows::RowHeight}, row.Value, font, vcl::clNavy,
               {.Layout = vcl::tlCenter});
    // The "..." marks the rows that MoreClick serves.
    if (row.Edit == TRowEdit::Dialog || row.Edit == TRowEdit::Editor)
      p.DrawText({width - 18, y, width - 2, y + TPropertyRows::RowHeight}, "...", font, vcl::clWindowText,
                 {.Layout = vcl::tlCenter});
    p.HLine(0, width, y + TPropertyRows::RowHeight - 1, vcl::clBtnFace);
  }
  p.VLine(split, 0, r.Height(), vcl::clBtnFace);
  if (const vcl::TScrollBarModel bar = grid.Bar(); bar.Needed()) {
    const vcl::TRect at = grid.BarRect();
    vcl::PaintScrollBar(p, {at.Left - r.Left, at.Top - r.Top, at.Right - r.Left, at.Bottom - r.Top}, bar);
  }
}

// The look is registered during static initialization, before any grid is painted.
const bool registered = [] {
  vcl::RegisterLook(TPropertyRows::StaticClass(), PaintPropertyRows);
  return true;
}();

}  // namespace

std::vector<TGridRow> GridRows(const std::vector<vcl::TComponent*>& Components, bool Events,
                               const std::set<std::string>& Open, const vcl::TDesignRegistry& Registry,
                               vcl::TComPtr<vcl::IFormDesigner> Designer) {
  if (Components.empty()) return {};
  // The first component's rows set the order, and each further component can only remove rows or
  // mark them mixed.
  std::vector<TGridRow> shared = ComponentRows(*Components.front(), Events, Registry, Designer);
  for (std::size_t i = 1; i < Components.size(); ++i) {
    std::map<std::string, TGridRow> rows;
    for (TGridRow& row : ComponentRows(*Components[i], Events, Registry, Designer)) rows.emplace(row.Name, std::move(row));
    std::erase_if(shared, [&](TGridRow& row) {
      const auto other = rows.find(row.Name);
      // A registered editor edits one component's value: not shared.
      if (other == rows.end() || row.Edit == TRowEdit::Editor || other->second.Edit != row.Edit) return true;
      if (other->second.Value != row.Value) {
        // Differing values show blank and Mixed, so ApplyEditor applies even an unchanged text.
        row.Value.clear();
        row.Mixed = true;
      }
      // A reference picks among what fits every component's property.
      if (row.Edit == TRowEdit::List)
        std::erase_if(row.Choices, [&](const std::string& c) { return !std::ranges::count(other->second.Choices, c); });
      return false;
    });
  }
  // Components never share a name.
  if (Components.size() > 1) std::erase_if(shared, [](const TGridRow& row) { return row.Name == "Name"; });
  // Closed groups are filtered last, so the shared and mixed checks above also cover hidden parts.
  std::erase_if(shared, [&](const TGridRow& row) { return UnderClosedGroup(row.Name, Open); });
  return shared;
}

// ---- the grid control ----

TPropertyRows::TPropertyRows(vcl::TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  SetColor(vcl::clWindow);
}

void TPropertyRows::SetRows(std::vector<TGridRow> Rows) {
  FRows = std::move(Rows);
  // The selection moves to the last row when the rows shrink, and becomes -1 when there are none.
  if (FSelected >= static_cast<int>(FRows.size())) FSelected = static_cast<int>(FRows.size()) - 1;
  // The top row is clamped so the last page stays full: with 30 rows and 20 visible, it is at most
  // 10.
  FTopRow = std::clamp(FTopRow, 0, std::max(0, static_cast<int>(FRows.size()) - VisibleRows()));
  Invalidate();
}

// The 4 pixels are the sunken edge above and below; at least one row always counts as visible.
int TPropertyRows::VisibleRows() const { return std::max(1, (ClientHeight() - 4) / RowHeight); }

void TPropertyRows::Select(int Index) {
  // Any index out of range clears the selection. The view scrolls only as far as the selected row
  // needs.
  FSelected = Index < 0 || Index >= static_cast<int>(FRows.size()) ? -1 : Index;
  if (FSelected >= 0) {
    if (FSelected < FTopRow) FTopRow = FSelected;
    if (FSelected >= FTopRow + VisibleRows()) FTopRow = FSelected - VisibleRows() + 1;
  }
  Invalidate();
  // OnSelect runs on every call, even without a change, so the editor is placed again each time.
  if (OnSelect) OnSelect();
}

vcl::TRect TPropertyRows::ValueRect(int Index) const {
  // A row off the visible page gets an empty rectangle, which PlaceEditor treats as out of view.
  if (Index < FTopRow || Index >= FTopRow + VisibleRows()) return {};
  const int y = 2 + (Index - FTopRow) * RowHeight;
  const int right = Bar().Needed() ? BarRect().Left : ClientWidth() - 2;
  return {FSplit + 3, y, right, y + RowHeight - 1};
}

vcl::TScrollBarModel TPropertyRows::Bar() const {
  // The model is built afresh from the rows and the top row on each call, so it always matches the
  // current state.
  vcl::TScrollBarModel bar(vcl::sbVertical);
  bar.SetRange(static_cast<int>(FRows.size()), VisibleRows());
  bar.SetLine(1);
  bar.SetPosition(FTopRow);
  return bar;
}

vcl::TRect TPropertyRows::BarRect() const {
  return {ClientWidth() - 2 - vcl::kScrollBarSize, 2, ClientWidth() - 2, ClientHeight() - 2};
}

void TPropertyRows::ScrollTo(int TopRow) {
  if (TopRow == FTopRow) return;
  FTopRow = TopRow;
  Invalidate();
  if (OnSelect) OnSelect();  // the editor goes with its row
}

void TPropertyRows::MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, vcl::TPoint Pos) {
  TWinControl::MouseDown(Button, Shift, Pos);
  vcl::TScrollBarModel bar = Bar();
  // Only a left press inside a shown bar scrolls. A copy of the bar is kept only when the press
  // starts a drag, and MouseMove follows that copy.
  if (Button != vcl::mbLeft || !bar.Needed() || !BarRect().Contains(Pos)) return;
  const vcl::TPoint inBar{Pos.X - BarRect().Left, Pos.Y - BarRect().Top};
  const vcl::TRect area{0, 0, BarRect().Width(), BarRect().Height()};
  bar.Press(area, inBar);
  if (bar.Dragging()) FDragged = bar;
  ScrollTo(bar.Position());
}

void TPropertyRows::MouseMove(vcl::TShiftState Shift, vcl::TPoint Pos) {
  TWinControl::MouseMove(Shift, Pos);
  if (!FDragged.Dragging()) return;
  // Positions are made relative to the bar's rectangle, as they were for the press.
  FDragged.Drag({0, 0, BarRect().Width(), BarRect().Height()}, {Pos.X - BarRect().Left, Pos.Y - BarRect().Top});
  ScrollTo(FDragged.Position());
}

void TPropertyRows::MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, vcl::TPoint Pos) {
  TWinControl::MouseUp(Button, Shift, Pos);
  FDragged.Release();
}

int TPropertyRows::RowAt(vcl::TPoint Pos) const {
  // A point above the top edge, past the last row or below the visible page gives -1.
  const int row = FTopRow + (Pos.Y - 2) / RowHeight;
  return Pos.Y < 2 || row >= static_cast<int>(FRows.size()) || row >= FTopRow + VisibleRows() ? -1 : row;
}

void TPropertyRows::MouseClick(vcl::TPoint Pos) {
  TWinControl::MouseClick(Pos);
  // A click on the bar is ignored here, because MouseDown has already scrolled.
  if (Bar().Needed() && BarRect().Contains(Pos)) return;  // the press scrolled
  const int row = RowAt(Pos);
  if (row < 0) return;
  const TGridRow& clicked = FRows[static_cast<std::size_t>(row)];
  // The box before a group's name opens and closes it.
  const int box = 2 + 2 + clicked.Depth * kIndent;
  if (clicked.Edit == TRowEdit::Group && Pos.X >= box - 2 && Pos.X < box + 11 && OnToggle) {
    const std::string name = clicked.Name;
    // The row is selected directly without Select, so OnSelect does not place an editor before the
    // toggle rebuilds the rows; Refresh then restores the row by name.
    FSelected = row;
    return OnToggle(name);
  }
  Select(row);
}

void TPropertyRows::DblClick() {
  TWinControl::DblClick();
  // A double click anywhere on a group row toggles it.
  if (FSelected >= 0 && FRows[static_cast<std::size_t>(FSelected)].Edit == TRowEdit::Group && OnToggle)
    OnToggle(FRows[static_cast<std::size_t>(FSelected)].Name);
}

bool TPropertyRows::WantsKey(vcl::TKeyCode Key, vcl::TShiftState Shift) const {
  return Shift.Empty() && (Key == vcl::VK_UP || Key == vcl::VK_DOWN || Key == vcl::VK_LEFT || Key == vcl::VK_RIGHT ||
                           Key == vcl::VK_RETURN);
}

void TPropertyRows::KeyDown(vcl::TKeyCode& Key, vcl::TShiftState Shift) {
  if (!WantsKey(Key, Shift)) return TWinControl::KeyDown(Key, Shift);
  const int count = static_cast<int>(FRows.size());
  if (Key == vcl::VK_UP && FSelected > 0) Select(FSelected - 1);
  if (Key == vcl::VK_DOWN && FSelected + 1 < count) Select(FSelected + 1);
  if (FSelected >= 0 && (Key == vcl::VK_LEFT || Key == vcl::VK_RIGHT || Key == vcl::VK_RETURN)) {
    const TGridRow& row = FRows[static_cast<std::size_t>(FSelected)];
    const bool open = FSelected + 1 < count && FRows[static_cast<std::size_t>(FSelected) + 1].Depth > row.Depth;
    // Return always toggles. Right toggles only a closed group and Left only an open one, because
    // Right differs from open exactly in those cases.
    const bool toggles = Key == vcl::VK_RETURN || (Key == vcl::VK_RIGHT) != open;
    if (row.Edit == TRowEdit::Group && toggles && OnToggle) OnToggle(row.Name);
  }
  // Every key that WantsKey accepts is consumed, including Up at the first row.
  Key = 0;
}

void TPropertyRows::ScriptLines(std::vector<std::string>& Lines) const {
  for (int i = 0; i < static_cast<int>(FRows.size()); ++i) {
    const TGridRow& row = FRows[static_cast<std::size_t>(i)];
    // Each row is written as item with its quoted NAME = VALUE, followed by mixed and selected
    // where those apply.
    Lines.push_back("item " + vcl::ScriptQuoted(row.Name + " = " + row.Value) + (row.Mixed ? " mixed" : "") +
                    (i == FSelected ? " selected" : ""));
  }
}

std::vector<std::string> TPropertyRows::ScriptItems() const {
  std::vector<std::string> names;
  for (const TGridRow& row : FRows) names.push_back(row.Name);
  return names;
}

void TPropertyRows::SelectItem(int Index) {
  // Focus goes to the grid first, so PlaceEditor, run by Select, can focus the editor.
  if (CanFocus()) SetFocus();
  Select(Index);
}

// ---- the window ----

void ShowMessageBox(const std::string& Title, const std::string& Message) {
  std::unique_ptr<vcl::TForm> box = NewDialog("Message", Title, 360, 100);
  auto* text = new vcl::TLabel(box.get());
  text->SetParent(box.get());
  text->SetAutoSize(false);
  text->SetWordWrap(true);
  text->SetCaption(Message);
  text->SetBounds(12, 10, 336, 48);
  auto* ok = new vcl::TButton(box.get());
  ok->SetName("OkButton");
  ok->SetParent(box.get());
  ok->SetCaption("OK");
  ok->SetBounds(142, 66, 75, 25);
  // The OK button is both the default and the cancel button, so Return and Escape both close the
  // box.
  ok->SetModalResult(vcl::mrOk);
  ok->SetDefault(true);
  ok->SetCancel(true);
  box->ShowModal();
}

TPropertyGrid::TPropertyGrid(const vcl::TDesignRegistry& Registry)
    : FRegistry(Registry), FForm(new vcl::TForm(nullptr)) {
  vcl::TForm* form = FForm.get();
  form->SetName("PropertyGrid");
  form->SetCaption("Properties");
  form->Font()->SetName("Tahoma");
  // Below the host's window, left of the designed forms.
  form->SetBounds(0, 304, 272, 460);
  FSelection = new vcl::TLabel(form);
  FSelection->SetName("Selection");
  FSelection->SetParent(form);
  FSelection->SetAutoSize(false);
  FSelection->SetBounds(0, 0, form->ClientWidth(), 20);
  FSelection->SetLayout(vcl::tlCenter);
  FSelection->SetAlign(vcl::alTop);
  FTabs = new vcl::TPageControl(form);
  FTabs->SetName("Tabs");
  FTabs->SetParent(form);
  FTabs->SetAlign(vcl::alClient);
  // The first pass's rows become FProperties and the second pass's become FEvents, through the
  // assignment at the end of the loop.
  for (const char* caption : {"Properties", "Events"}) {
    auto* sheet = new vcl::TTabSheet(form);
    sheet->SetName(std::string(caption) + "Sheet");
    sheet->SetPageControl(FTabs);
    sheet->SetCaption(caption);
    auto* rows = new TPropertyRows(form);
    rows->SetName(caption);
    rows->SetParent(sheet);
    rows->SetAlign(vcl::alClient);
    rows->OnSelect = [this] { PlaceEditor(); };
    rows->OnToggle = [this](const std::string& group) { Toggle(group); };
    (FProperties ? FEvents : FProperties) = rows;
  }
  FTabs->SetOnChange(vcl::TNotifyEvent(this, &TPropertyGrid::TabChange));

  // The three editors are created hidden, and PlaceEditor parents them to the active rows control.
  FEdit = new vcl::TEdit(form);
  FEdit->SetName("Value");
  FEdit->SetBorderStyle(vcl::bsNone);
  FEdit->SetOnKeyDown(vcl::TKeyEvent(this, &TPropertyGrid::EditKeyDown));
  FCombo = new vcl::TComboBox(form);
  FCombo->SetName("Choice");
  FCombo->SetOnKeyDown(vcl::TKeyEvent(this, &TPropertyGrid::EditKeyDown));
  FCombo->SetOnSelect(vcl::TNotifyEvent(this, &TPropertyGrid::ComboSelect));
  FCombo->SetOnCloseUp(vcl::TNotifyEvent(this, &TPropertyGrid::ComboCloseUp));
  FMore = new vcl::TButton(form);
  FMore->SetName("More");
  FMore->SetCaption("...");
  FMore->SetOnClick(vcl::TNotifyEvent(this, &TPropertyGrid::MoreClick));
  for (vcl::TWinControl* editor : {static_cast<vcl::TWinControl*>(FEdit), static_cast<vcl::TWinControl*>(FCombo),
                                   static_cast<vcl::TWinControl*>(FMore)})
    editor->SetVisible(false);
}

// The destructor body runs before any member is destroyed, so the property editor is released
// first.
TPropertyGrid::~TPropertyGrid() { FEditor.reset(); }

void TPropertyGrid::SetDesigner(TFormDesigner* Designer) {
  // An editor made for the old designer's component is dropped when the designer changes.
  if (Designer != FDesigner) FEditor.reset();
  FDesigner = Designer;
  Refresh();
}

bool TPropertyGrid::EventsActive() const { return FTabs->ActivePage() == FEvents->Parent(); }

TPropertyRows& TPropertyGrid::Active() const { return EventsActive() ? *FEvents : *FProperties; }

const TGridRow* TPropertyGrid::Current() const {
  const TPropertyRows& rows = Active();
  return rows.Selected() < 0 ? nullptr : &rows.Rows()[static_cast<std::size_t>(rows.Selected())];
}

void TPropertyGrid::Refresh() {
  std::vector<vcl::TComponent*> selection;
  // Without a designer or a form, both tabs get no rows. An empty selection stands for the form
  // itself.
  if (FDesigner && FDesigner->Form()) {
    selection = FDesigner->Selections();
    if (selection.empty()) selection.push_back(FDesigner->Form());
  }
  vcl::TComPtr<vcl::IFormDesigner> designer(FDesigner);
  for (TPropertyRows* rows : {FProperties, FEvents}) {
    // The row selected stays selected while it is there.
    const std::string selected =
        rows->Selected() >= 0 ? rows->Rows()[static_cast<std::size_t>(rows->Selected())].Name : std::string();
    // The rows are rebuilt with the current open groups. Select then restores the old row by name,
    // or clears the selection when the row is gone, and places the editor through OnSelect.
    rows->SetRows(GridRows(selection, rows == FEvents, FOpen, FRegistry, designer));
    int index = -1;
    for (std::size_t i = 0; i < rows->Rows().size(); ++i)
      if (rows->Rows()[i].Name == selected) index = static_cast<int>(i);
    rows->Select(index);
  }
  std::string shown;
  if (selection.size() == 1) shown = selection.front()->Name() + ": " + selection.front()->ClassName();
  if (selection.size() > 1) shown = std::to_string(selection.size()) + " components";
  FSelection->SetCaption(shown);
}

void TPropertyGrid::PlaceEditor() {
  // All three editors are hidden first, so at most one shows at a time.
  FEdit->SetVisible(false);
  FCombo->SetVisible(false);
  FMore->SetVisible(false);
  const TGridRow* row = Current();
  if (!row) return;
  TPropertyRows& rows = Active();
  vcl::TRect r = rows.ValueRect(rows.Selected());
  if (r.Width() <= 0) return;  // scrolled out of view
  vcl::TWinControl* editor = nullptr;
  switch (row->Edit) {
    case TRowEdit::Text: {
      FEdit->SetParent(&rows);
      FEdit->SetBounds(r.Left, r.Top + 1, r.Width(), r.Height() - 1);
      FEdit->SetText(row->Value);
      editor = FEdit;
      break;
    }
    case TRowEdit::List:
    case TRowEdit::Combo:
    case TRowEdit::Element: {
      FCombo->SetParent(&rows);
      // Combo rows take typing; list and element rows only take a pick.
      FCombo->SetStyle(row->Edit == TRowEdit::Combo ? vcl::csDropDown : vcl::csDropDownList);
      FCombo->Items()->Clear();
      for (const std::string& choice : row->Choices) FCombo->Items()->Add(choice);
      FCombo->SetBounds(r.Left - 2, r.Top - 1, r.Width() + 2, r.Height() + 2);
      const auto at = std::ranges::find(row->Choices, row->Value);
      // A mixed value or a value that is not among the choices selects no item, and the text shows
      // as it is.
      FCombo->SetItemIndex(row->Mixed || at == row->Choices.end() ? -1 : static_cast<int>(at - row->Choices.begin()));
      FCombo->SetText(row->Value);
      editor = FCombo;
      break;
    }
    case TRowEdit::Dialog:
    case TRowEdit::Editor:
      FMore->SetParent(&rows);
      // Dialog and editor rows show only the button, at the right end of the value rectangle.
      FMore->SetBounds(r.Right - 18, r.Top, 18, r.Height());
      FMore->SetVisible(true);
      return;
    default: return;
  }
  editor->SetVisible(true);
  // Focus moves only while the window shows and the rows control has focus, so a refresh started
  // elsewhere does not take focus away.
  if (FForm->Visible() && rows.Focused()) {
    editor->SetFocus();
    if (editor == FEdit) FEdit->SelectAll();
  }
}

void TPropertyGrid::EditKeyDown(vcl::TObject* Sender, vcl::TKeyCode& Key, vcl::TShiftState Shift) {
  // Keys with modifiers are left alone, and so is every key while the combo's list is dropped
  // down.
  if (!Shift.Empty()) return;
  if (Sender == FCombo && FCombo->DroppedDown()) return;
  if (Key == vcl::VK_RETURN) {
    Key = 0;
    return ApplyEditor();
  }
  if (Key == vcl::VK_ESCAPE) {
    Key = 0;
    return PlaceEditor();  // the value shown again
  }
  if (Key == vcl::VK_UP || Key == vcl::VK_DOWN) {
    // In a list-only combo, Up and Down are left to the combo to change its pick.
    if (Sender == FCombo && FCombo->Style() == vcl::csDropDownList) return;
    TPropertyRows& rows = Active();
    const int next = rows.Selected() + (Key == vcl::VK_UP ? -1 : 1);
    Key = 0;
    if (next < 0 || next >= static_cast<int>(rows.Rows().size())) return;
    rows.SetFocus();
    rows.Select(next);
  }
}

// A pick from a list applies at once; in a list that takes typing too, the
// completion of what is typed picks as well, so only a pick from the list
// dropped down applies (when it closes).
void TPropertyGrid::ComboSelect(vcl::TObject*) {
  // The apply is posted, not called, so the refresh it causes does not clear and refill the
  // combo's items while its own event is still running.
  if (FCombo->Style() == vcl::csDropDownList) vcl::Application->PostMessage(FForm.get(), [this] { ApplyEditor(); });
}

void TPropertyGrid::ComboCloseUp(vcl::TObject*) {
  const TGridRow* row = Current();
  const int index = FCombo->ItemIndex();
  // A typing combo applies on close only when its text is exactly the item picked and differs from
  // the row's value.
  if (!row || FCombo->Style() != vcl::csDropDown || index < 0 || FCombo->Text() != FCombo->Items()->Strings(index) ||
      FCombo->Text() == row->Value)
    return;
  vcl::Application->PostMessage(FForm.get(), [this] { ApplyEditor(); });
}

void TPropertyGrid::ApplyEditor() {
  const TGridRow* row = Current();
  if (!row) return;
  // Only text rows read the edit box; every other row reads the combo.
  const std::string text = row->Edit == TRowEdit::Text ? FEdit->Text() : FCombo->Text();
  // The value as it was is no change of the form.
  if (text == row->Value && !row->Mixed) return;
  Apply(EventsActive(), row->Name, text);
}

bool TPropertyGrid::Apply(bool Events, const std::string& Name, const std::string& Text) {
  // Without a designer or a form, nothing changes and the call reports false.
  if (!FDesigner || !FDesigner->Form()) return false;
  std::vector<vcl::TComponent*> selection = FDesigner->Selections();
  if (selection.empty()) selection.push_back(FDesigner->Form());
  // This is a copy of the rows, taken before the Refresh at the end replaces them.
  const auto rows = (Events ? FEvents : FProperties)->Rows();
  const auto row = std::ranges::find(rows, Name, &TGridRow::Name);
  std::string property = Name, value = Text;
  // For "Anchors.akTop" with "False", the set "[akLeft,akTop]" becomes "[akLeft]"; with "True",
  // akTop is removed and appended at the end. The set is read from the first selected component
  // only, so every selected component receives that set.
  if (row != rows.end() && row->Edit == TRowEdit::Element) {
    // An element goes in or out of the set its row belongs to.
    property = Name.substr(0, Name.rfind('.'));
    const std::string element = Name.substr(Name.rfind('.') + 1);
    const bool in = vcl::SameText(vcl::Trim(Text), "True");
    if (!in && !vcl::SameText(vcl::Trim(Text), "False")) {
      ShowMessageBox("Properties", "'" + Text + "' is not a valid boolean value for " + element + " (True or False)");
      PlaceEditor();
      return false;
    }
    vcl::TComPtr<vcl::IFormDesigner> designer(FDesigner);
    std::vector<std::string> elements = SetElements(PropertyText(*selection.front(), property, FRegistry, designer));
    std::erase(elements, element);
    if (in) elements.push_back(element);
    value = "[";
    // A comma is added only after the first element, once value holds more than "[".
    for (const std::string& e : elements) value += (value.size() > 1 ? "," : "") + e;
    value += "]";
  }
  try {
    // All the components change within one designer step, named by the property.
    TFormDesigner::TStep step(*FDesigner, property);
    vcl::TComPtr<vcl::IFormDesigner> designer(FDesigner);
    // The first refuses a bad value before any is changed: the others are alike.
    for (vcl::TComponent* component : selection) SetPropertyText(*component, property, value, designer);
  } catch (const vcl::Exception& e) {
    ShowMessageBox("Properties", e.Message());
    PlaceEditor();
    return false;
  }
  // The rows are rebuilt only after a successful change, so that mixed values and element rows
  // show the new state.
  Refresh();
  if (OnChanged) OnChanged();
  return true;
}

void TPropertyGrid::MoreClick(vcl::TObject*) {
  const TGridRow* row = Current();
  if (!row || !FDesigner) return;
  if (row->Edit == TRowEdit::Dialog) return EditStrings(*row);
  // Editor rows are never shared by a multiple selection, so the single selected component or the
  // form is edited. FEditor stays alive until the next edit or a change of designer.
  vcl::TComponent* component = FDesigner->Selections().empty() ? FDesigner->Form() : FDesigner->Selection();
  FEditor = FRegistry.CreatePropertyEditor(component, row->Name, vcl::TComPtr<vcl::IFormDesigner>(FDesigner));
  FEditor->Edit();
  Refresh();
  if (OnChanged) OnChanged();
}

void TPropertyGrid::EditStrings(const TGridRow& Row) {
  std::vector<vcl::TComponent*> selection = FDesigner->Selections();
  if (selection.empty()) selection.push_back(FDesigner->Form());
  // A dialog row is only made for a TObjectProp that holds a TStringList, which is why this cast
  // is taken for granted.
  auto stringsOf = [&](vcl::TComponent* component) {
    const vcl::TPropTarget target = vcl::ResolvePropertyPath(*component, Row.Name);
    return dynamic_cast<vcl::TStringList*>(static_cast<const vcl::TObjectProp*>(target.prop)->GetObject(*target.object));
  };
  std::unique_ptr<vcl::TForm> box = NewDialog("StringsEditor", Row.Name, 320, 240);
  auto* memo = new vcl::TMemo(box.get());
  memo->SetName("Lines");
  memo->SetParent(box.get());
  memo->SetBounds(8, 8, 304, 188);
  memo->SetScrollBars(vcl::ssBoth);
  {
    // The memo shows the first component's lines, one per line, with a newline after each.
    const vcl::TStringList& lines = *stringsOf(selection.front());
    std::string text;
    for (int i = 0; i < lines.Count(); ++i) text += lines.Strings(i) + "\n";
    memo->SetText(text);
  }
  const struct {
    const char* name;
    const char* caption;
    int result;
  } buttons[] = {{"OkButton", "OK", vcl::mrOk}, {"CancelButton", "Cancel", vcl::mrCancel}};
  // The buttons are placed 81 pixels apart from x 156, ending at the box's right edge.
  int left = 156;
  for (const auto& b : buttons) {
    auto* button = new vcl::TButton(box.get());
    button->SetName(b.name);
    button->SetParent(box.get());
    button->SetCaption(b.caption);
    button->SetBounds(left, 206, 75, 25);
    button->SetModalResult(b.result);
    button->SetCancel(b.result == vcl::mrCancel);
    left += 81;
  }
  box->SetActiveControl(memo);
  // Cancel or closing the box leaves every component unchanged.
  if (box->ShowModal() != vcl::mrOk) return;
  {
    TFormDesigner::TStep step(*FDesigner, Row.Name);
    // OK replaces the lines of every selected component with the memo's lines, all within one
    // designer step.
    for (vcl::TComponent* component : selection) {
      vcl::TStringList& lines = *stringsOf(component);
      lines.Clear();
      for (int i = 0; i < memo->Lines()->Count(); ++i) lines.Add(memo->Lines()->Strings(i));
    }
    FDesigner->Modified();
  }
  Refresh();
  if (OnChanged) OnChanged();
}

void TPropertyGrid::Toggle(const std::string& Group) {
  // When erase removes nothing, the group was closed, so it is opened.
  if (!FOpen.erase(Group)) FOpen.insert(Group);
  Refresh();
}

// The editor moves to the newly shown tab's selected row, or is hidden when that tab has none.
void TPropertyGrid::TabChange(vcl::TObject*) { PlaceEditor(); }

}  // namespace vx
