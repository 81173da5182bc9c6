#pragma once
// The standard controls of a dialog: buttons, labels, edit boxes, radio
// buttons, list boxes, check boxes, combo boxes, memos, group boxes and
// static text.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Lists.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"

namespace vcl {

// Buttons take the focus when clicked.
class TButtonControl : public TWinControl {
  VCL_CLASS(TButtonControl, TWinControl)

public:
  explicit TButtonControl(TComponent* AOwner);

  bool ReactsToClicks() const override { return true; }

protected:
  bool TakesFocusOnClick() const override { return true; }
};

// A push button. A click sets the form's modal result first (when the
// button has one), then runs OnClick. Enter presses the focused button, or
// the Default button when no button has the focus; Escape the Cancel button.
class TButton : public TButtonControl {
  VCL_CLASS(TButton, TButtonControl)

public:
  explicit TButton(TComponent* AOwner);

  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }

  void Click() override;
  bool DialogChar(TKeyCode Key) override;
  bool DialogKey(TKeyCode Key, TShiftState Shift) override;
  void KeyDown(TKeyCode& Key, TShiftState Shift) override;
  void ScriptStates(std::string& States) const override;

protected:
  // A default button shows its dark frame unless another button has the focus.
  void FormFocusMoved() override {
    if (FDefault) Invalidate();
  }

private:
  bool FDefault = false;
  bool FCancel = false;
  TModalResult FModalResult = mrNone;
};

// One of a group of choices: checking a radio button unchecks the radio
// buttons on the same parent. Only the checked one is a tab stop; the arrow
// keys move the check among the group. OnClick runs whenever the button
// becomes checked (by a click, a key or code), except while a form
// description is read.
class TRadioButton : public TButtonControl {
  VCL_CLASS(TRadioButton, TButtonControl)

public:
  explicit TRadioButton(TComponent* AOwner);

  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  // Which side of the button the caption is on: taLeftJustify or taRightJustify.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

  void MouseClick(TPoint Pos) override;
  bool DialogChar(TKeyCode Key) override;
  bool WantsKey(TKeyCode Key, TShiftState Shift) const override;
  void KeyDown(TKeyCode& Key, TShiftState Shift) override;
  void DoEnter() override;

  void ScriptStates(std::string& States) const override;

private:
  void TurnSiblingsOff();
  void CheckNeighbour(bool Forward);

  bool FChecked = false;
  TAlignment FAlignment = taRightJustify;
};

enum class TTextLayout { tlTop, tlCenter, tlBottom };
using enum TTextLayout;

// Text on a form. An '&' in the caption marks its accelerator: Alt with that
// letter moves the focus to FocusControl.
class TLabel : public TGraphicControl {
  VCL_CLASS(TLabel, TGraphicControl)

public:
  explicit TLabel(TComponent* AOwner);

  // Fits the bounds to the text, one line, or with WordWrap the height of
  // the lines the text wraps to in the width it has, as far as a display can
  // measure text (Graphics.h).
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout Value);
  // The caption as shown: accelerator marks removed when ShowAccelChar.
  std::string DisplayText() const;

  bool DialogChar(TKeyCode Key) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  using TRemovalsOnly = TLabel;
  void Loaded() override;

protected:
  void TextChanged() override { AdjustBounds(); }
  void FontChanged() override { AdjustBounds(); }

private:
  void AdjustBounds();

  bool FAutoSize = true;
  bool FWordWrap = false;
  TWinControl* FFocusControl = nullptr;
  bool FShowAccelChar = true;
  bool FTransparent = false;
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
};

// What edit boxes, memos and combo boxes share: text with a selection and a
// caret, typed and edited as a person expects (arrows, Home and End, Shift to
// select, Backspace and Delete), the clipboard (Ctrl+C, Ctrl+X, Ctrl+V,
// Ctrl+Insert, Shift+Insert, Shift+Delete), Ctrl+A, and Ctrl+Z, which undoes
// the last edit (and, pressed again, the undoing). Text positions are byte
// offsets into the UTF-8 text, always at the start of a character. The mouse
// places the caret where it is pressed, drags a selection, and a double click
// selects a word; where the characters are is measured with the text
// measurement a display sets (Graphics.h). OnChange runs on every change of
// the text, by typing or in code, except while a form description is read.
class TCustomEdit : public TWinControl {
  VCL_CLASS(TCustomEdit, TWinControl)

public:
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // 0: no limit; else the most characters typing and pasting may leave.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value) { FMaxLength = Value; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }

  // The selection runs from SelStart for SelLength bytes; the caret sits at
  // its moving end.
  int SelStart() const;
  void SetSelStart(int Value);
  int SelLength() const;
  void SetSelLength(int Value);
  std::string SelText() const;
  // Replaces the selection, as typing does.
  void SetSelText(std::string_view Value);
  void SelectAll();
  void ClearSelection() { SetSelText(""); }
  // The caret's byte offset.
  int CaretPos() const { return static_cast<int>(FCaret); }

  void CopyToClipboard() const;
  void CutToClipboard();
  void PasteFromClipboard();
  bool CanUndo() const { return FUndo.has_value(); }
  // Takes back the last edit; undoing again puts it back.
  void Undo();
  void ClearUndo() { FUndo.reset(); }

  // The text position nearest to a point of the client area.
  virtual std::size_t PosAtPoint(TPoint Pos) const;
  // How many pixels of a line too long for the box are scrolled out at the
  // left so that the caret shows. Worked out when asked (by a paint or a
  // click) from where the caret is then, so typing costs nothing for it.
  int ScrollX() const;

  bool WantsKey(TKeyCode Key, TShiftState Shift) const override;
  void KeyDown(TKeyCode& Key, TShiftState Shift) override;
  void KeyPress(std::string_view Character) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, TPoint Pos) override;
  void MouseMove(TShiftState Shift, TPoint Pos) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, TPoint Pos) override;
  void MouseClick(TPoint Pos) override;
  void DblClick() override;
  TRect BorderInsets() const override;
  bool ReactsToClicks() const override { return true; }

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

protected:
  explicit TCustomEdit(TComponent* AOwner);

  bool TakesFocusOnClick() const override { return true; }
  void TextChanged() override;
  virtual void Change();
  // Whether keys and the clipboard may change the text.
  virtual bool Editable() const { return !FReadOnly; }
  // Where the first line's text starts in the client area, as the looks draw it.
  static constexpr TPoint kTextOrigin{1, 1};
  // The pixel width of a line of text in the control's font; without a
  // display that measures text every character counts as 6 pixels.
  int TextWidthOf(std::string_view Line) const;
  // The position in Line (bytes from its start) nearest to pixel X of the line.
  std::size_t PosInLine(std::string_view Line, int X) const;

  void Select(std::size_t Anchor, std::size_t Caret);
  // The caret or the selection moved (the text may have changed too).
  virtual void CaretMoved() { FScrollStale = true; }
  // The pixels of the client area a line of text is shown in.
  virtual int TextAreaWidth() const { return ClientWidth() - 2 * kTextOrigin.X; }
  void MoveCaret(std::size_t To, bool Extend);
  std::size_t Anchor() const { return FAnchor; }
  // Replaces the selection with what a person typed or pasted, within
  // MaxLength; Typed joins runs of typing into one undo step.
  void ReplaceSelection(std::string_view With, bool Typed = false);
  // With, cut to what MaxLength leaves room for in place of the selection.
  std::string_view Fitting(std::string_view With) const;
  // The start and end of the word at a text position.
  std::pair<std::size_t, std::size_t> WordAt(std::size_t Pos) const;
  // While TextChanged runs for an edit through the selection (typing,
  // pasting, deleting, undoing): where it was made, how many bytes it took
  // out and how many it put in. None for text set whole.
  struct TTextEdit {
    std::size_t Pos = 0;
    std::size_t Removed = 0;
    std::size_t Inserted = 0;
  };
  const std::optional<TTextEdit>& PendingEdit() const { return FEdit; }

private:
  struct TUndoStep {
    std::size_t Pos = 0;    // where the edit was made
    std::string Removed;    // what it took out
    std::string Inserted;   // what it put in
    std::size_t Anchor = 0;  // the selection before it
    std::size_t Caret = 0;
    bool Typing = false;  // more typing right after it joins it
  };

  std::size_t CharacterCount(std::string_view Text) const;
  // Replaces Count bytes at Pos as an edit of the user's (FTyping, FEdit).
  void ReplaceTyped(std::size_t Pos, std::size_t Count, std::string_view With);

  TBorderStyle FBorderStyle = bsSingle;
  int FMaxLength = 0;
  bool FReadOnly = false;
  bool FModified = false;
  bool FTyping = false;     // the text changes through the selection, which stays
  bool FDragging = false;   // the left button went down in the text and is held
  bool FPressed = false;    // a press placed the caret: the click that follows leaves it
  TPoint FLastPress;        // where the last press or click was, for a double click
  std::size_t FAnchor = 0;  // the fixed end of the selection
  std::size_t FCaret = 0;   // the moving end
  mutable int FScrollX = 0;
  mutable bool FScrollStale = false;  // the caret moved since FScrollX was worked out
  std::optional<TUndoStep> FUndo;
  std::optional<TTextEdit> FEdit;
  TNotifyEvent FOnChange;
};

// A single-line edit box.
class TEdit : public TCustomEdit {
  VCL_CLASS(TEdit, TCustomEdit)

public:
  explicit TEdit(TComponent* AOwner);

  // Whether the whole text is selected when the focus arrives by keyboard or code.
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool Value) { FAutoSelect = Value; }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value) { FAutoSize = Value; }

  void DoEnter() override;

private:
  bool FAutoSelect = true;
  bool FAutoSize = true;
};

// A list of lines to choose one from. Lines are ItemHeight pixels high,
// TopIndex the first one shown. OnClick runs when a click or a key selects a
// line.
class TListBox : public TWinControl {
  VCL_CLASS(TListBox, TWinControl)

public:
  explicit TListBox(TComponent* AOwner);
  ~TListBox() override;

  TStringList* Items() const { return FItems.get(); }
  void SetItems(TStringList* Value) { FItems->Assign(Value); }
  // The selected line, -1 for none; an index out of range selects none.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int Value);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);

  // The line under a point of the client area. Outside the client area: -1.
  // Below the last line: -1 when Existing, else the number of lines.
  int ItemAtPos(TPoint Pos, bool Existing) const;
  // Where line Index is, in the client area.
  TRect ItemRect(int Index) const;

  void MouseClick(TPoint Pos) override;
  bool WantsKey(TKeyCode Key, TShiftState Shift) const override;
  void KeyDown(TKeyCode& Key, TShiftState Shift) override;
  TRect BorderInsets() const override;
  bool ReactsToClicks() const override { return true; }
  void ScriptLines(std::vector<std::string>& Lines) const override;
  std::vector<std::string> ScriptItems() const override;
  void SelectItem(int Index) override;

protected:
  bool TakesFocusOnClick() const override { return true; }

private:
  void ItemsChanged();
  void SelectByUser(int Index);
  void MakeVisible(int Index);
  int VisibleLines() const;

  std::unique_ptr<TStringList> FItems;
  int FItemIndex = -1;
  int FTopIndex = 0;
  int FItemHeight = 16;
  TBorderStyle FBorderStyle = bsSingle;
};

// ---- check boxes -----------------------------------------------------------------

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
using enum TCheckBoxState;
const TEnumNames& CheckBoxStateNames();

// A box that is checked or not, or grayed (neither) when AllowGrayed. A
// click or Space moves it on: unchecked, grayed (when allowed), checked.
// OnClick runs whenever the state changes (by the user or in code), except
// while a form description is read.
class TCheckBox : public TButtonControl {
  VCL_CLASS(TCheckBox, TButtonControl)

public:
  explicit TCheckBox(TComponent* AOwner);

  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState Value);
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  // Which side of the box the caption is on: taLeftJustify or taRightJustify.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // The next state, as a click makes it.
  void Toggle();

  void MouseClick(TPoint Pos) override;
  bool DialogChar(TKeyCode Key) override;
  void KeyDown(TKeyCode& Key, TShiftState Shift) override;
  void ScriptStates(std::string& States) const override;

protected:
  // The box follows its action's Checked too. A change of the box's own is
  // the action's (with AutoCheck, through its Execute), so every client shows it.
  void ActionChange(TBasicAction& Sender) override;

private:
  TCheckBoxState FState = cbUnchecked;
  bool FFollowingAction = false;  // a change the action made is no click
  bool FAllowGrayed = false;
  TAlignment FAlignment = taRightJustify;
};

// ---- combo boxes -----------------------------------------------------------------

enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
using enum TComboBoxStyle;
const TEnumNames& ComboBoxStyleNames();

class TComboBoxDropDown;

// An edit box with a list to choose from. The list drops down below the box
// (above it when the form has no room below) on a click on the box's button,
// on Alt+Down or F4, and closes on a choice, Enter, Escape, Alt+Up, F4, or a
// press anywhere else on the form. csDropDown edits its text and completes
// it from the first item it begins; csDropDownList shows only items, and
// typing picks the item whose text begins with the letters typed (one
// letter again steps through the items that begin with it). Up and Down
// choose the item before and after. A choice by the user sets ItemIndex and
// the text, then runs OnChange, OnSelect and OnClick.
class TCustomComboBox : public TCustomEdit {
  VCL_CLASS(TCustomComboBox, TCustomEdit)

public:
  ~TCustomComboBox() override;

  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle Value);
  TStringList* Items() const { return FItems.get(); }
  void SetItems(TStringList* Value) { FItems->Assign(Value); }
  // The chosen item, -1 for none; setting it in code shows its text and runs no event.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  // The most items the list shows at once.
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int Value) { FDropDownCount = std::max(Value, 1); }
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value) { FItemHeight = std::max(Value, 1); }
  // Keeps the items in alphabetical order (the list's case rule).
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);

  bool DroppedDown() const { return FDropDown != nullptr; }
  void SetDroppedDown(bool Value);
  // The list while it is down, else null.
  TComboBoxDropDown* DropDown() const { return FDropDown; }
  // The button at the right end of the box, in the client area.
  TRect ButtonRect() const;

  std::size_t PosAtPoint(TPoint Pos) const override;
  int TextAreaWidth() const override { return ButtonRect().Left - kTextOrigin.X; }
  bool WantsKey(TKeyCode Key, TShiftState Shift) const override;
  void KeyDown(TKeyCode& Key, TShiftState Shift) override;
  void KeyPress(std::string_view Character) override;
  void DoExit() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, TPoint Pos) override;
  void MouseClick(TPoint Pos) override;
  void ScriptStates(std::string& States) const override;
  void ScriptLines(std::vector<std::string>& Lines) const override;
  std::vector<std::string> ScriptItems() const override;
  void SelectItem(int Index) override;
  void Loaded() override;

  // Chooses an item as the user does: text, OnChange, OnSelect, OnClick.
  void ChooseItem(int Index);

  const TNotifyEvent& OnSelect() const { return FOnSelect; }
  void SetOnSelect(const TNotifyEvent& Value) { FOnSelect = Value; }
  const TNotifyEvent& OnDropDown() const { return FOnDropDown; }
  void SetOnDropDown(const TNotifyEvent& Value) { FOnDropDown = Value; }
  const TNotifyEvent& OnCloseUp() const { return FOnCloseUp; }
  void SetOnCloseUp(const TNotifyEvent& Value) { FOnCloseUp = Value; }

protected:
  explicit TCustomComboBox(TComponent* AOwner);

  bool Editable() const override { return FStyle != csDropDownList && TCustomEdit::Editable(); }
  void TextChanged() override;
  void Change() override;

private:
  friend class TComboBoxDropDown;
  void ItemsChanged();
  // The item whose text begins with Prefix (any case), searching from Start
  // and wrapping; -1 when none does.
  int FindPrefix(std::string_view Prefix, int Start) const;
  void SearchTyped(std::string_view Character);
  void CompleteTyped();

  TComboBoxStyle FStyle = csDropDown;
  std::unique_ptr<TStringList> FItems;
  int FItemIndex = -1;
  int FLoadedItemIndex = -1;  // an ItemIndex read before the items, set when loading ends
  int FDropDownCount = 8;
  int FItemHeight = 16;
  bool FSorted = false;
  bool FChoosing = false;  // the text changes to the chosen item's
  std::string FSearch;     // what was typed into a drop-down list box so far
  TComboBoxDropDown* FDropDown = nullptr;  // owned by the combo box while down; clears this as it goes
  TNotifyEvent FOnSelect;
  TNotifyEvent FOnDropDown;
  TNotifyEvent FOnCloseUp;
};

class TComboBox : public TCustomComboBox {
  VCL_CLASS(TComboBox, TCustomComboBox)

public:
  explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
};

// A combo box's list while it is down: a layer over the whole client area
// of the combo box's form, so that it is drawn above every control and
// hears every press on the form (one outside the list closes it). It draws
// only the list; the rest of the form shows through.
class TComboBoxDropDown : public TWinControl {
  VCL_CLASS(TComboBoxDropDown, TWinControl)

public:
  explicit TComboBoxDropDown(TCustomComboBox& Combo);
  // The list may go before its combo box (with the form it is on): the box
  // hears of it here, since a form that goes tells its components nothing.
  ~TComboBoxDropDown() override;

  TCustomComboBox& Combo() const { return FCombo; }
  // Where the list is, in this layer's client area (the form's).
  TRect ListRect() const { return FList; }
  int TopIndex() const { return FTopIndex; }
  // The item the list shows highlighted: the one under the mouse, else the chosen one.
  int HotIndex() const { return FHotIndex; }
  int VisibleItems() const;
  bool HasScrollBar() const { return VisibleItems() < FCombo.Items()->Count(); }
  // The item at a point of the layer; -1 for none.
  int ItemAt(TPoint Pos) const;
  // Where item Index is, in the layer's client area.
  TRect ItemRect(int Index) const;
  void MakeVisible(int Index);

  bool CanFocus() const override { return false; }
  void MouseMove(TShiftState Shift, TPoint Pos) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, TPoint Pos) override;
  void MouseClick(TPoint Pos) override;
  void ScriptStates(std::string& States) const override;

private:
  friend class TCustomComboBox;
  void Place();

  TCustomComboBox& FCombo;
  TRect FList;
  int FTopIndex = 0;
  int FHotIndex = -1;
};

// ---- memos -----------------------------------------------------------------------

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
using enum TScrollStyle;
const TEnumNames& ScrollStyleNames();

// Text of many lines. Lines and Text are one value: the lines joined by line
// breaks. Up and Down move the caret by line, Page Up and Page Down by a
// page, Ctrl+Home and Ctrl+End to either end; Enter breaks the line when
// WantReturns (else it is the dialog's), Tab types a tab when WantTabs.
// Lines are shown from TopLine, which follows the caret; with WordWrap, lines
// longer than the box are shown broken at spaces.
class TMemo : public TCustomEdit {
  VCL_CLASS(TMemo, TCustomEdit)

public:
  explicit TMemo(TComponent* AOwner);
  ~TMemo() override;

  TStringList* Lines() const { return FLines.get(); }
  void SetLines(TStringList* Value) { FLines->Assign(Value); }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool Value) { FWantReturns = Value; }
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool Value) { FWantTabs = Value; }

  // A line as the box shows it: its text's byte range, a part of one line
  // of Lines when words wrap.
  struct TRow {
    std::size_t Start = 0;
    std::size_t End = 0;
  };
  // The rows the box shows, over the whole text; worked out again only after
  // the width, the wrapping or the font changed, or the text was set whole.
  // An edit breaks again only the lines it touched and moves the rows after.
  const std::vector<TRow>& Rows() const;
  // The row the caret is on.
  int CaretRow() const;
  int TopLine() const { return FTopLine; }
  void SetTopLine(int Value);
  int LineHeight() const;
  int VisibleRows() const;
  // The client area less the scroll bars.
  TRect TextArea() const;

  std::size_t PosAtPoint(TPoint Pos) const override;
  bool WantsKey(TKeyCode Key, TShiftState Shift) const override;
  void KeyDown(TKeyCode& Key, TShiftState Shift) override;
  // Where the text of a row starts in the client area, by Alignment.
  int RowLeft(std::string_view Row) const;

protected:
  void TextChanged() override;
  void FontChanged() override;
  // Keeps the caret's row in view.
  void CaretMoved() override;
  // What the last change of the text shows anew: after an edit, the rows of
  // the lines it touched, or every row from there down when their number
  // changed; else the whole box.
  TRect TextRect() const override { return FTextDamage; }

private:
  struct TRowsKey {
    std::uint64_t TextVersion = 0;
    std::uint64_t FontVersion = 0;
    int Width = 0;
    bool WordWrap = false;
    bool operator==(const TRowsKey&) const = default;
  };

  void LinesChanged();
  std::vector<TRow> BreakIntoRows() const;
  // Appends the rows of the line [Start, End) (no line break inside).
  void BreakLine(std::size_t Start, std::size_t End, std::vector<TRow>& Rows) const;
  // Where each line of the text starts, found again in the whole text.
  void IndexLines();
  // The line (of FLineStarts) that byte Pos is in.
  std::size_t LineOf(std::size_t Pos) const;
  // Follows an edit in the line index, Lines and the rows; false when only
  // doing it all again can (a carriage return makes Lines split differently).
  bool FollowEdit(const TTextEdit& Edit, std::uint64_t VersionBefore);
  // Damages the rows from First (Count of them, or all below when Count < 0).
  void DamageRows(int First, int Count);
  // The position on row Row nearest to pixel X.
  std::size_t PosInRow(const std::vector<TRow>& Rows, int Row, int X) const;

  std::unique_ptr<TStringList> FLines;
  TAlignment FAlignment = taLeftJustify;
  TScrollStyle FScrollBars = ssNone;
  bool FWordWrap = true;
  bool FWantReturns = true;
  bool FWantTabs = false;
  bool FSyncing = false;  // Lines and Text are being made one
  int FTopLine = 0;
  std::uint64_t FTextVersion = 0;
  std::uint64_t FFontVersion = 0;
  mutable std::vector<TRow> FRows;
  mutable std::optional<TRowsKey> FRowsKey;  // what FRows were broken for
  std::vector<std::size_t> FLineStarts{0};
  bool FHasCarriageReturn = false;
  TRect FTextDamage;
};

// ---- group boxes and static text -------------------------------------------------

// A frame with a caption in its top edge that holds other controls. Their
// places count from the box's top-left corner; aligned ones share what lies
// inside the frame.
class TGroupBox : public TWinControl {
  VCL_CLASS(TGroupBox, TWinControl)

public:
  explicit TGroupBox(TComponent* AOwner);

  TRect AlignRect() const override;
  bool DialogChar(TKeyCode Key) override;

protected:
  void TextChanged() override { Realign(); }
};

enum class TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };
using enum TStaticBorderStyle;
const TEnumNames& StaticBorderStyleNames();

// A label that is a window of its own: it may have a border, and its
// accelerator moves the focus to FocusControl.
class TStaticText : public TWinControl {
  VCL_CLASS(TStaticText, TWinControl)

public:
  explicit TStaticText(TComponent* AOwner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  TStaticBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TStaticBorderStyle Value);
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);
  // The caption as shown: accelerator marks removed when ShowAccelChar.
  std::string DisplayText() const;

  TRect BorderInsets() const override;
  bool DialogChar(TKeyCode Key) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  using TRemovalsOnly = TStaticText;
  void Loaded() override;

protected:
  void TextChanged() override { AdjustBounds(); }
  void FontChanged() override { AdjustBounds(); }

private:
  void AdjustBounds();

  TAlignment FAlignment = taLeftJustify;
  bool FAutoSize = true;
  TStaticBorderStyle FBorderStyle = sbsNone;
  TWinControl* FFocusControl = nullptr;
  bool FShowAccelChar = true;
};

}  // namespace vcl
