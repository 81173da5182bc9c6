#pragma once
// The common controls: page controls with their tab sheets, progress bars,
// track bars, up-down buttons and status bars.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"

namespace vcl {

class TPageControl;

// One page of a page control: a container shown while its tab is the active
// one. A form description reads it as a child of its page control.
class TTabSheet : public TWinControl {
  VCL_CLASS(TTabSheet, TWinControl)

public:
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;

  TPageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TPageControl* Value);
  // The place among the page control's pages; -1 without one.
  int PageIndex() const;
  void SetPageIndex(int Value);
  // Whether the page has a tab (a page without one is never shown).
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool Value);
  // The place among the tabs shown; -1 when it shows none.
  int TabIndex() const;
  // The picture of the tab in its page control's image list (kept for the
  // form: tabs show no pictures).
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value) { FImageIndex = Value; }

  void SetParent(TWinControl* AParent) override;

  const TNotifyEvent& OnShow() const { return FOnShow; }
  void SetOnShow(const TNotifyEvent& Value) { FOnShow = Value; }
  const TNotifyEvent& OnHide() const { return FOnHide; }
  void SetOnHide(const TNotifyEvent& Value) { FOnHide = Value; }

protected:
  void TextChanged() override;
  void VisibleChanged() override;

private:
  friend class TPageControl;
  TPageControl* FPageControl = nullptr;
  bool FTabVisible = true;
  int FImageIndex = 0;
  TNotifyEvent FOnShow;
  TNotifyEvent FOnHide;
};

using TTabChangingEvent = TEvent<TObject*, bool&>;

// Which side of a page control its tabs are on.
enum class TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
using enum TTabPosition;
const TEnumNames& TabPositionNames();

// Pages behind a row of tabs: one page shows at a time. A click on a tab, the
// arrow keys on the focused control, and Ctrl+Tab / Ctrl+Shift+Tab anywhere
// within turn the pages; each such change asks OnChanging first (which may
// refuse it) and tells OnChange after. Changes made in code ask and tell no one.
class TPageControl : public TWinControl {
  VCL_CLASS(TPageControl, TWinControl)

public:
  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;

  int PageCount() const { return static_cast<int>(FPages.size()); }
  TTabSheet* Pages(int Index) const;
  TTabSheet* ActivePage() const { return FActivePage; }
  void SetActivePage(TTabSheet* Value);
  // The active page's place among the tabs shown; -1 for none.
  int TabIndex() const;
  void SetTabIndex(int Value);
  // The page after (or before) CurrentPage, wrapping; only pages with a tab.
  TTabSheet* FindNextPage(TTabSheet* CurrentPage, bool GoForward) const;
  void SelectNextPage(bool GoForward);

  // Fixed tab sizes; 0 fits each tab to its caption.
  int TabHeight() const { return FTabHeight; }
  void SetTabHeight(int Value);
  int TabWidth() const { return FTabWidth; }
  void SetTabWidth(int Value);
  // The side the tabs are on. At the left and right they stand one below
  // the other, as wide as the widest caption (or TabWidth), the text level.
  TTabPosition TabPosition() const { return FTabPosition; }
  void SetTabPosition(TTabPosition Value);
  // Kept for the form: tabs are laid out on one line and do not light up under the mouse.
  bool MultiLine() const { return FMultiLine; }
  void SetMultiLine(bool Value) { FMultiLine = Value; }
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool Value) { FHotTrack = Value; }

  // The pages with a tab, in order.
  std::vector<TTabSheet*> VisiblePages() const;
  // Where tab Index (among VisiblePages) lies in the client area.
  TRect TabRect(int Index) const;
  // The tab at a point of the client area, -1 for none.
  int IndexOfTabAt(TPoint Pos) const;
  // Where the pages lie.
  TRect DisplayRect() const;
  // The band the tabs stand in, along their side of the control.
  TRect TabsRect() const;

  void MouseClick(TPoint Pos) override;
  bool WantsKey(TKeyCode Key, TShiftState Shift) const override;
  void KeyDown(TKeyCode& Key, TShiftState Shift) override;
  bool DialogKey(TKeyCode Key, TShiftState Shift) override;
  bool DialogChar(TKeyCode Key) override;
  bool ReactsToClicks() const override { return true; }
  void ScriptLines(std::vector<std::string>& Lines) const override;
  std::vector<std::string> ScriptItems() const override;
  void SelectItem(int Index) override;
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
  void Loaded() override;

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }
  const TTabChangingEvent& OnChanging() const { return FOnChanging; }
  void SetOnChanging(const TTabChangingEvent& Value) { FOnChanging = Value; }

protected:
  bool TakesFocusOnClick() const override { return true; }
  void AlignControls(TControl* AControl, TRect Rect) override;

private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* Page);
  void RemovePage(TTabSheet* Page);
  void MovePage(TTabSheet* Page, int Index);
  // A change a person makes: OnChanging may refuse it. True when made.
  bool ChangeByUser(TTabSheet* Page);
  void ShowActive();
  // How far the tabs reach into the control from their side.
  int TabDepth() const;

  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
  int FTabHeight = 0;
  int FTabWidth = 0;
  TTabPosition FTabPosition = tpTop;
  bool FMultiLine = false;
  bool FHotTrack = false;
  TNotifyEvent FOnChange;
  TTabChangingEvent FOnChanging;
};

enum class TProgressBarOrientation { pbHorizontal, pbVertical };
using enum TProgressBarOrientation;

// How far a task has come: Position between Min and Max, in blocks or (Smooth) a bar.
class TProgressBar : public TWinControl {
  VCL_CLASS(TProgressBar, TWinControl)

public:
  explicit TProgressBar(TComponent* AOwner);

  int Min() const { return FMin; }
  void SetMin(int Value);
  int Max() const { return FMax; }
  void SetMax(int Value);
  // Kept between Min and Max.
  int Position() const { return FPosition; }
  void SetPosition(int Value);
  int Step() const { return FStep; }
  void SetStep(int Value) { FStep = Value; }
  // Moves the position on by Step; at Max it starts again from Min, as the platform's bar does.
  void StepIt();
  void StepBy(int Delta);
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool Value);
  TProgressBarOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TProgressBarOrientation Value);

  void ScriptStates(std::string& States) const override;
  void Loaded() override;

private:
  int FMin = 0;
  int FMax = 100;
  int FPosition = 0;
  int FStep = 10;
  bool FSmooth = false;
  TProgressBarOrientation FOrientation = pbHorizontal;
};

enum class TTrackBarOrientation { trHorizontal, trVertical };
using enum TTrackBarOrientation;
enum class TTickStyle { tsNone, tsAuto, tsManual };
using enum TTickStyle;
enum class TTickMark { tmBottomRight, tmTopLeft, tmBoth };
using enum TTickMark;

// A thumb on a channel that picks a Position between Min and Max: dragged,
// clicked beside (a page towards the click), or moved by the arrow keys (a
// line), Page Up / Page Down (a page), Home and End. OnChange runs on every
// change of the position, except while a form description is read.
class TTrackBar : public TWinControl {
  VCL_CLASS(TTrackBar, TWinControl)

public:
  explicit TTrackBar(TComponent* AOwner);

  int Min() const { return FMin; }
  void SetMin(int Value);
  int Max() const { return FMax; }
  void SetMax(int Value);
  int Position() const { return FPosition; }
  void SetPosition(int Value);
  TTrackBarOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TTrackBarOrientation Value);
  // A tick every Frequency positions (tsAuto).
  int Frequency() const { return FFrequency; }
  void SetFrequency(int Value);
  TTickStyle TickStyle() const { return FTickStyle; }
  void SetTickStyle(TTickStyle Value);
  TTickMark TickMarks() const { return FTickMarks; }
  void SetTickMarks(TTickMark Value);
  int LineSize() const { return FLineSize; }
  void SetLineSize(int Value) { FLineSize = std::max(Value, 1); }
  int PageSize() const { return FPageSize; }
  void SetPageSize(int Value) { FPageSize = std::max(Value, 1); }
  int ThumbLength() const { return FThumbLength; }
  void SetThumbLength(int Value);

  // The channel the thumb runs along and the thumb, in the client area.
  TRect ChannelRect() const;
  TRect ThumbRect() const;
  // The position whose thumb centre lies nearest to a point.
  int PositionAt(TPoint Pos) const;
  // Where position Value's thumb centre lies along the channel (pixels).
  int OffsetOf(int Value) const;

  void MouseDown(TMouseButton Button, TShiftState Shift, TPoint Pos) override;
  void MouseMove(TShiftState Shift, TPoint Pos) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, TPoint Pos) override;
  // A click beside the thumb moves a page towards it; a press on the thumb drags it.
  void MouseClick(TPoint Pos) override;
  bool WantsKey(TKeyCode Key, TShiftState Shift) const override;
  void KeyDown(TKeyCode& Key, TShiftState Shift) override;
  bool ReactsToClicks() const override { return true; }
  void ScriptStates(std::string& States) const override;
  void Loaded() override;

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

protected:
  bool TakesFocusOnClick() const override { return true; }

private:
  bool Vertical() const { return FOrientation == trVertical; }
  int Along(TPoint Pos) const { return Vertical() ? Pos.Y : Pos.X; }

  int FMin = 0;
  int FMax = 10;
  int FPosition = 0;
  TTrackBarOrientation FOrientation = trHorizontal;
  int FFrequency = 1;
  TTickStyle FTickStyle = tsAuto;
  TTickMark FTickMarks = tmBottomRight;
  int FLineSize = 1;
  int FPageSize = 2;
  int FThumbLength = 20;
  bool FDragging = false;
  int FGrab = 0;  // from the thumb's centre to where the drag took hold
  TNotifyEvent FOnChange;
};

enum class TUDAlignButton { udLeft, udRight };
using enum TUDAlignButton;
enum class TUDOrientation { udHorizontal, udVertical };
using enum TUDOrientation;
enum class TUDBtnType { btNext, btPrev };
using enum TUDBtnType;
using TUDClickEvent = TEvent<TObject*, TUDBtnType>;
using TUDChangingEvent = TEvent<TObject*, bool&>;

// A pair of arrow buttons that step Position between Min and Max by
// Increment, going round when Wrap. With an Associate (an edit box) it sits
// beside it, on the side AlignButton says, shows the position as the edit's
// text and reads the edit's text back before each step.
class TUpDown : public TWinControl {
  VCL_CLASS(TUpDown, TWinControl)

public:
  explicit TUpDown(TComponent* AOwner);

  int Min() const { return FMin; }
  void SetMin(int Value);
  int Max() const { return FMax; }
  void SetMax(int Value);
  int Position() const { return FPosition; }
  void SetPosition(int Value);
  int Increment() const { return FIncrement; }
  void SetIncrement(int Value) { FIncrement = Value; }
  bool Wrap() const { return FWrap; }
  void SetWrap(bool Value) { FWrap = Value; }
  bool Thousands() const { return FThousands; }
  void SetThousands(bool Value);
  bool ArrowKeys() const { return FArrowKeys; }
  void SetArrowKeys(bool Value) { FArrowKeys = Value; }
  TWinControl* Associate() const { return FAssociate; }
  void SetAssociate(TWinControl* Value);
  TUDAlignButton AlignButton() const { return FAlignButton; }
  void SetAlignButton(TUDAlignButton Value);
  TUDOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TUDOrientation Value);

  // What a press on a button does: btNext steps up, btPrev down.
  void Step(TUDBtnType Button);
  // The button under a point of the client area.
  TUDBtnType ButtonAt(TPoint Pos) const;

  void MouseClick(TPoint Pos) override;
  bool WantsKey(TKeyCode Key, TShiftState Shift) const override;
  void KeyDown(TKeyCode& Key, TShiftState Shift) override;
  // Up and Down in the associate step it too (with ArrowKeys).
  void BuddyKeyDown(TKeyCode& Key, TShiftState Shift) override;
  bool ReactsToClicks() const override { return true; }
  void ScriptStates(std::string& States) const override;
  std::vector<std::string> ScriptItems() const override { return {"up", "down"}; }
  void SelectItem(int Index) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  using TRemovalsOnly = TUpDown;
  void Loaded() override;

  const TUDClickEvent& OnClick() const { return FOnClick; }
  void SetOnClick(const TUDClickEvent& Value) { FOnClick = Value; }
  const TUDChangingEvent& OnChanging() const { return FOnChanging; }
  void SetOnChanging(const TUDChangingEvent& Value) { FOnChanging = Value; }

private:
  void PlaceBesideAssociate();
  void ShowInAssociate();
  void ReadAssociate();

  int FMin = 0;
  int FMax = 100;
  int FPosition = 0;
  int FIncrement = 1;
  bool FWrap = false;
  bool FThousands = true;
  bool FArrowKeys = true;
  TWinControl* FAssociate = nullptr;
  TUDAlignButton FAlignButton = udRight;
  TUDOrientation FOrientation = udVertical;
  TUDClickEvent FOnClick;
  TUDChangingEvent FOnChanging;
};

enum class TStatusPanelBevel { pbNone, pbLowered, pbRaised };
using enum TStatusPanelBevel;

// One panel of a status bar.
struct TStatusPanel {
  std::string Text;
  int Width = 50;
  TAlignment Alignment = taLeftJustify;
  TStatusPanelBevel Bevel = pbLowered;
};

class TStatusBar;

// The panels of a status bar, read and written as a collection
// (Panels = < item Text = 'Ready' Width = 100 end >).
class TStatusPanels {
public:
  explicit TStatusPanels(TStatusBar& Owner) : FOwner(Owner) {}

  int Count() const { return static_cast<int>(FItems.size()); }
  TStatusPanel& Items(int Index);
  const TStatusPanel& Items(int Index) const;
  TStatusPanel& Add();
  void Delete(int Index);
  void Clear();
  // Tells the status bar that a panel changed (after editing Items directly).
  void Changed();

private:
  TStatusBar& FOwner;
  std::vector<TStatusPanel> FItems;
};

// A bar at the bottom of a form with panels of text, or one text across it
// (SimplePanel, SimpleText). The last panel takes what room is left.
class TStatusBar : public TWinControl {
  VCL_CLASS(TStatusBar, TWinControl)

public:
  explicit TStatusBar(TComponent* AOwner);
  ~TStatusBar() override;

  TStatusPanels* Panels() const { return FPanels.get(); }
  bool SimplePanel() const { return FSimplePanel; }
  void SetSimplePanel(bool Value);
  const std::string& SimpleText() const { return FSimpleText; }
  void SetSimpleText(const std::string& Value);
  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool Value);

  // Where panel Index lies in the client area.
  TRect PanelRect(int Index) const;

  void ScriptStates(std::string& States) const override;
  void ScriptLines(std::vector<std::string>& Lines) const override;

private:
  std::unique_ptr<TStatusPanels> FPanels;
  bool FSimplePanel = false;
  std::string FSimpleText;
  bool FSizeGrip = true;
};

}  // namespace vcl
