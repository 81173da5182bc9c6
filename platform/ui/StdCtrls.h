#pragma once
// The standard controls of a dialog: buttons, labels, edit boxes, radio
// buttons and list boxes.
#include <memory>
#include <string>
#include <string_view>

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

// A single-line edit box. Text positions are byte offsets into the UTF-8
// text, always at the start of a character. OnChange runs on every change of
// the text, by typing or in code, except while a form description is read.
class TEdit : public TWinControl {
  VCL_CLASS(TEdit, TWinControl)

public:
  explicit TEdit(TComponent* AOwner);

  // Whether the whole text is selected when the focus arrives by keyboard or code.
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool Value) { FAutoSelect = Value; }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value) { FAutoSize = Value; }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // 0: no limit; else the most characters typing may leave.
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

  bool WantsKey(TKeyCode Key, TShiftState Shift) const override;
  void KeyDown(TKeyCode& Key, TShiftState Shift) override;
  void KeyPress(std::string_view Character) override;
  void DoEnter() override;
  void MouseClick(TPoint Pos) override;
  TRect BorderInsets() const override;
  bool ReactsToClicks() const override { return true; }

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

protected:
  bool TakesFocusOnClick() const override { return true; }
  void TextChanged() override;
  virtual void Change();

private:
  void Select(std::size_t Anchor, std::size_t Caret);
  void MoveCaret(std::size_t To, bool Extend);
  void ReplaceSelection(std::string_view With);
  std::size_t CharacterCount(std::string_view Text) const;

  bool FAutoSelect = true;
  bool FAutoSize = true;
  TBorderStyle FBorderStyle = bsSingle;
  int FMaxLength = 0;
  bool FReadOnly = false;
  bool FModified = false;
  bool FTyping = false;     // the text changes through the selection, which stays
  std::size_t FAnchor = 0;  // the fixed end of the selection
  std::size_t FCaret = 0;   // the moving end
  TNotifyEvent FOnChange;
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

}  // namespace vcl
