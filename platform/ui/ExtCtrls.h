#pragma once
// Panels, bevels and images.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Images.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/StdCtrls.h"

namespace vcl {

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
using enum TBevelCut;

// A container with bevels. Aligned children share the client area less the
// border width and the width of each bevel that is not bvNone.
class TPanel : public TWinControl {
  VCL_CLASS(TPanel, TWinControl)

public:
  explicit TPanel(TComponent* AOwner);

  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int Value);
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // Where the caption sits.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

  TRect AlignRect() const override;
  TRect BorderInsets() const override;

private:
  void LayoutChanged();

  TBevelCut FBevelInner = bvNone;
  TBevelCut FBevelOuter = bvRaised;
  int FBevelWidth = 1;
  int FBorderWidth = 0;
  TBorderStyle FBorderStyle = bsNone;
  TAlignment FAlignment = taCenter;
};

enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
using enum TBevelShape;
enum class TBevelStyle { bsLowered, bsRaised };
using enum TBevelStyle;

// A line or box drawn in relief.
class TBevel : public TGraphicControl {
  VCL_CLASS(TBevel, TGraphicControl)

public:
  explicit TBevel(TComponent* AOwner);

  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape Value);
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle Value);

private:
  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
};

// Shows a picture (an icon or a bitmap), as it is, centred or stretched.
class TImage : public TGraphicControl {
  VCL_CLASS(TImage, TGraphicControl)

public:
  explicit TImage(TComponent* AOwner);
  ~TImage() override;

  TPicture* Picture() const { return FPicture.get(); }
  void SetPicture(TPicture* Value) { FPicture->Assign(Value); }
  // Fits the bounds to the picture.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool Center() const { return FCenter; }
  void SetCenter(bool Value);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);

private:
  void PictureChanged(TObject* Sender);
  void AdjustBounds();

  std::unique_ptr<TPicture> FPicture;
  bool FAutoSize = false;
  bool FCenter = false;
  bool FStretch = false;
  bool FTransparent = false;
};

// ---- TTimer ----------------------------------------------------------------------

// Runs OnTimer every Interval milliseconds of the program's clock while it is
// Enabled, has an Interval above 0 and an OnTimer (TApplication: time).
class TTimer : public TComponent {
  VCL_CLASS(TTimer, TComponent)

public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  // Setting it starts the count again.
  int Interval() const { return FInterval; }
  void SetInterval(int Value);
  const TNotifyEvent& OnTimer() const { return FOnTimer; }
  void SetOnTimer(const TNotifyEvent& Value);

  void Loaded() override;

protected:
  virtual void Timer();

private:
  void UpdateTimer();

  bool FEnabled = true;
  int FInterval = 1000;
  TNotifyEvent FOnTimer;
  std::uint64_t FTimerId = 0;  // 0 while not running
};

// ---- radio groups, labeled edits, shapes, splitters and scroll boxes ----

// A framed group of choices, one of which (ItemIndex) is chosen. It draws
// its radio buttons itself, in Columns columns filled top to bottom; the
// arrow keys move the choice, a click chooses an item. OnClick runs whenever
// the choice changes, except while a form description is read.
class TRadioGroup : public TWinControl {
  VCL_CLASS(TRadioGroup, TWinControl)

public:
  explicit TRadioGroup(TComponent* AOwner);
  ~TRadioGroup() override;

  TStringList* Items() const { return FItems.get(); }
  void SetItems(TStringList* Value) { FItems->Assign(Value); }
  // -1 for none; a value out of range chooses none.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  int Columns() const { return FColumns; }
  void SetColumns(int Value);

  // Where item Index's button and caption lie, in the client area.
  TRect ItemRect(int Index) const;
  // The item at a point of the client area, -1 for none.
  int ItemAtPos(TPoint Pos) const;

  void MouseClick(TPoint Pos) override;
  bool DialogChar(TKeyCode Key) override;
  bool WantsKey(TKeyCode Key, TShiftState Shift) const override;
  void KeyDown(TKeyCode& Key, TShiftState Shift) override;
  bool ReactsToClicks() const override { return true; }
  void ScriptLines(std::vector<std::string>& Lines) const override;
  std::vector<std::string> ScriptItems() const override;
  void SelectItem(int Index) override;
  void Loaded() override;

protected:
  bool TakesFocusOnClick() const override { return true; }

private:
  void ItemsChanged();
  void ChooseByUser(int Index);

  std::unique_ptr<TStringList> FItems;
  int FItemIndex = -1;
  int FItemIndexRead = -1;  // read before the items: applied when loading ends
  int FColumns = 1;
};

// The caption of a labeled edit: a label that the edit places and owns.
class TBoundLabel : public TLabel {
  VCL_CLASS(TBoundLabel, TLabel)

public:
  using TLabel::TLabel;

  // A label that sizes itself to a new caption keeps its place beside the edit.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
};

enum class TLabelPosition { lpAbove, lpBelow, lpLeft, lpRight };
using enum TLabelPosition;

// An edit box with a caption of its own beside it, on the same parent:
// EditLabel is read and written as part of the edit (EditLabel.Caption), and
// follows the edit where it goes, LabelSpacing pixels away.
class TLabeledEdit : public TEdit {
  VCL_CLASS(TLabeledEdit, TEdit)

public:
  explicit TLabeledEdit(TComponent* AOwner);

  TBoundLabel* EditLabel() const { return FEditLabel; }
  TLabelPosition LabelPosition() const { return FLabelPosition; }
  void SetLabelPosition(TLabelPosition Value);
  int LabelSpacing() const { return FLabelSpacing; }
  void SetLabelSpacing(int Value);

  void SetParent(TWinControl* AParent) override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  using TRemovalsOnly = TLabeledEdit;
  void Loaded() override;

protected:
  void VisibleChanged() override;
  void EnabledChanged() override;

private:
  friend class TBoundLabel;
  void PlaceLabel();

  bool FPlacing = false;

  TBoundLabel* FEditLabel;  // owned by the edit as a component
  TLabelPosition FLabelPosition = lpAbove;
  int FLabelSpacing = 3;
};

enum class TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
using enum TShapeType;

// A rectangle, square, rounded box, ellipse or circle, outlined with Pen and
// filled with Brush. The square kinds take the shorter side, centred.
class TShape : public TGraphicControl {
  VCL_CLASS(TShape, TGraphicControl)

public:
  explicit TShape(TComponent* AOwner);
  ~TShape() override;

  TShapeType Shape() const { return FShape; }
  void SetShape(TShapeType Value);
  TPen* Pen() const { return FPen.get(); }
  void SetPen(TPen* Value) { FPen->Assign(Value); }
  TBrush* Brush() const { return FBrush.get(); }
  void SetBrush(TBrush* Value) { FBrush->Assign(Value); }

private:
  void StyleChanged(TObject*) { Invalidate(); }

  TShapeType FShape = stRectangle;
  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TBrush> FBrush;
};

enum class TResizeStyle { rsNone, rsLine, rsUpdate, rsPattern };
using enum TResizeStyle;

// A bar between aligned controls: dragging it resizes the control aligned
// to the same side just before it, never below MinSize, and never so far
// that less than MinSize is left to the other side. OnMoved runs when the
// drag ends with a change.
class TSplitter : public TGraphicControl {
  VCL_CLASS(TSplitter, TGraphicControl)

public:
  explicit TSplitter(TComponent* AOwner);

  int MinSize() const { return FMinSize; }
  void SetMinSize(int Value) { FMinSize = std::max(Value, 1); }
  bool Beveled() const { return FBeveled; }
  void SetBeveled(bool Value);
  TResizeStyle ResizeStyle() const { return FResizeStyle; }
  void SetResizeStyle(TResizeStyle Value) { FResizeStyle = Value; }
  // The control the splitter resizes: null when none is aligned beside it.
  TControl* ResizedControl() const;

  void MouseDown(TMouseButton Button, TShiftState Shift, TPoint Pos) override;
  void MouseMove(TShiftState Shift, TPoint Pos) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, TPoint Pos) override;

  const TNotifyEvent& OnMoved() const { return FOnMoved; }
  void SetOnMoved(const TNotifyEvent& Value) { FOnMoved = Value; }

private:
  bool Vertical() const { return Align() == alLeft || Align() == alRight; }
  // Moves the splitter by Delta pixels along its direction (resizing its neighbour).
  void MoveBy(int Delta);

  int FMinSize = 30;
  bool FBeveled = false;
  TResizeStyle FResizeStyle = rsPattern;
  bool FDragging = false;
  TPoint FDownAt;       // in the parent's client area
  int FStartSize = 0;   // the neighbour's size when the drag began
  TControl* FDragged = nullptr;
  TNotifyEvent FOnMoved;
};

// How a scroll box scrolls in one direction (HorzScrollBar, VertScrollBar).
class TControlScrollBar : public TPersistent {
  VCL_CLASS(TControlScrollBar, TPersistent)

public:
  explicit TControlScrollBar(TScrollBarKind Kind = sbVertical) : FModel(Kind) {}

  int Increment() const { return FModel.Line(); }
  void SetIncrement(int Value) { FModel.SetLine(Value); }
  int Position() const { return FModel.Position(); }
  void SetPosition(int Value);
  // The extent scrolled over; 0 while the box works it out from its children.
  int Range() const { return FRange; }
  void SetRange(int Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool Tracking() const { return FTracking; }
  void SetTracking(bool Value) { FTracking = Value; }
  int Margin() const { return FMargin; }
  void SetMargin(int Value) { FMargin = std::max(Value, 0); }

  const TScrollBarModel& Model() const { return FModel; }
  TScrollBarModel& Model() { return FModel; }

  // The box hears of changes that move its children.
  std::function<void()> OnChange;

private:
  void Changed() {
    if (OnChange) OnChange();
  }

  TScrollBarModel FModel;
  int FRange = 0;
  bool FVisible = true;
  bool FTracking = false;
  int FMargin = 0;
};

// A container whose children may reach beyond it: scroll bars then show,
// and scrolling moves the children. The extent is that of the children not
// aligned, as they lie when nothing is scrolled (or the Range given).
class TScrollBox : public TWinControl {
  VCL_CLASS(TScrollBox, TWinControl)

public:
  explicit TScrollBox(TComponent* AOwner);
  ~TScrollBox() override;

  TControlScrollBar* HorzScrollBar() const { return FHorz.get(); }
  TControlScrollBar* VertScrollBar() const { return FVert.get(); }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool Value);

  // Moves the children by DX, DY (the view by -DX, -DY).
  void ScrollBy(int DX, int DY);
  // Scrolls so that Control (on the box, however deep) lies in view.
  void ScrollInView(const TControl* Control);
  // Whether each bar shows now, and where (in the box's own coordinates).
  bool ShowsHorzBar() const { return Layout().Horz; }
  bool ShowsVertBar() const { return Layout().Vert; }
  TRect HorzBarRect() const;
  TRect VertBarRect() const;
  // The bar's model with the range and page the box shows now.
  TScrollBarModel BarModel(TScrollBarKind Kind) const;

  TRect BorderInsets() const override;
  void MouseDown(TMouseButton Button, TShiftState Shift, TPoint Pos) override;
  void MouseMove(TShiftState Shift, TPoint Pos) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, TPoint Pos) override;
  // A click on an arrow scrolls a line, on the track a page; a press on the thumb drags it.
  void MouseClick(TPoint Pos) override;
  void Loaded() override;

private:
  struct TBarLayout {
    bool Horz = false, Vert = false;
    int RangeX = 0, RangeY = 0;  // the extents scrolled over
    int PageX = 0, PageY = 0;    // what shows of them
  };
  TBarLayout Layout() const;
  // Brings the bars' models in step with the layout.
  void SyncModels();
  // Moves the children to where the bars' positions put them.
  void ApplyPositions();
  // The edge of the sunken frame.
  int Edge() const { return FBorderStyle == bsSingle ? 2 : 0; }
  // A point of the client area in the box's own coordinates.
  TPoint Outer(TPoint Pos) const;

  std::unique_ptr<TControlScrollBar> FHorz;
  std::unique_ptr<TControlScrollBar> FVert;
  TBorderStyle FBorderStyle = bsSingle;
  bool FAutoScroll = true;
  TPoint FScrolled;  // how far the children are moved now
  TControlScrollBar* FDragBar = nullptr;
};

}  // namespace vcl
