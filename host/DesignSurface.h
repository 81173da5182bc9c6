#pragma once
// What the mouse and the keyboard do to a designed form's layout: selecting
// (a click, Shift+click, a rubber band), moving a selection by dragging or by
// Ctrl+arrow, resizing by the grab handles or Shift+arrow, dropping onto
// another container, and creating a component by dragging its rectangle with
// a palette class picked. Positions dragged snap to a grid unless Alt is held.
// An aligned control keeps its bounds: its parent would align it back.
#include <functional>
#include <vector>

#include "host/DesignGeometry.h"
#include "host/FormDesigner.h"
#include "host/PaletteStrip.h"
#include "platform/ui/ComponentRef.h"

namespace vx {

class TRubberBand;

// What the design window's menu does to the controls selected: the z-order,
// lining them up with the first selected, giving them its size. The Align
// commands keep the order of TAlignment.
enum class TArrange {
  BringToFront,
  SendToBack,
  AlignLefts,
  AlignRights,
  AlignTops,
  AlignBottoms,
  AlignHorizontalCentres,
  AlignVerticalCentres,
  SameWidth,
  SameHeight,
  SameSize
};
inline constexpr TArrange kArrangeCommands[] = {TArrange::BringToFront,
                                                TArrange::SendToBack,
                                                TArrange::AlignLefts,
                                                TArrange::AlignRights,
                                                TArrange::AlignTops,
                                                TArrange::AlignBottoms,
                                                TArrange::AlignHorizontalCentres,
                                                TArrange::AlignVerticalCentres,
                                                TArrange::SameWidth,
                                                TArrange::SameHeight,
                                                TArrange::SameSize};
// The menu's caption ("Bring to &Front") and the name of the undo step ("Bring to Front").
const char* ArrangeCaption(TArrange What);
const char* ArrangeStepName(TArrange What);

class TDesignSurface {
public:
  static constexpr int DefaultGrid = 8;

  // Parts owns what the surface puts on the form (the rubber band); Palette
  // may be null.
  TDesignSurface(TFormDesigner& Designer, vcl::TComponent* Parts, TPaletteStrip* Palette);
  TDesignSurface(const TDesignSurface&) = delete;
  TDesignSurface& operator=(const TDesignSurface&) = delete;

  int Grid() const { return FGrid; }
  void SetGrid(int Value) { FGrid = Value; }

  // Sender is the control under the press: the form's own, or the icon of a
  // component that is no control (Component says which it stands for).
  void MouseDown(vcl::TControl* Sender, vcl::TComponent* Component, vcl::TPoint InForm, vcl::TShiftState Shift);
  void MouseMove(vcl::TPoint InForm, vcl::TShiftState Shift);
  void MouseUp(vcl::TPoint InForm, vcl::TShiftState Shift);
  // Arrows (moving, resizing, selecting the neighbour), Tab and Shift+Tab
  // (the next and previous component) and Escape (the parent); false for
  // any other key.
  bool Key(vcl::TKeyCode Key, vcl::TShiftState Shift);

  // Arranges the controls selected (aligned ones and those inside another
  // selected one stay as they are); runs OnChanged when one changed.
  void Arrange(TArrange What);

  // What the gesture under way does, as a person names the step.
  const char* GestureName() const;
  // The form was made anew: what stood on the old one is gone.
  void FormReplaced();

  // The rubber band being dragged, in the form's client area; empty when none.
  vcl::TRect Band() const;

  // Runs after a change of the form (a move, a resize, a component created),
  // with what a person would call it, and after the selection changed.
  std::function<void(const char* What)> OnChanged;
  std::function<void()> OnSelected;
  // Creates a component of the picked class, in Parent, at Rect (in Parent's
  // client area), or at the default size when Rect is empty; the surface
  // then selects it.
  std::function<vcl::TComponent*(vcl::TClass, vcl::TWinControl* Parent, vcl::TRect Rect)> OnCreate;

private:
  enum class TGesture { None, Move, Resize, Band, Create };
  // A selected control or icon with its bounds at the press.
  struct TMoved {
    vcl::TComponentRef Control;
    vcl::TRect From;
  };

  void BeginMove();
  void DragTo(vcl::TPoint InForm, bool Snapping);
  void DropMoved(vcl::TPoint InForm);
  void ResizeTo(vcl::TPoint InForm, bool Snapping);
  void SelectInBand();
  void FinishCreate(vcl::TPoint InForm, bool Snapping);
  void ShowBand(vcl::TPoint InForm);
  // The controls and icons the selection moves: none that is aligned, the
  // form, or inside another one moved.
  std::vector<vcl::TControl*> Movable() const;
  // Moves or resizes the selection by the keyboard.
  void Nudge(int DX, int DY, bool Resize);
  void Selected();

  TFormDesigner& FDesigner;
  vcl::TComponent* FParts;
  TPaletteStrip* FPalette;
  int FGrid = DefaultGrid;

  TGesture FGesture = TGesture::None;
  vcl::TPoint FStart;
  bool FDragging = false;  // the mouse moved far enough from the press
  std::vector<TMoved> FMoved;
  THandle FHandle = THandle::None;
  vcl::TComponentRef FContainer;  // where the band selects or the new component goes
  vcl::TClass FCreating = nullptr;
  TRubberBand* FBand = nullptr;
};

}  // namespace vx
