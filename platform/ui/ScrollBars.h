#pragma once
// A scroll bar as data: how long what it scrolls is, how much of it shows,
// where it stands, and what a press, a drag and a release on its parts do.
// Controls that scroll (a scroll box, a memo, a list) keep one for each
// direction and lay it out in a rectangle of their own; displays paint it
// from the same parts, so a click lands where the picture shows the part.
#include "platform/ui/Geometry.h"

namespace vcl {

enum class TScrollBarKind { sbHorizontal, sbVertical };
using enum TScrollBarKind;

// The classic width of a vertical bar (the height of a horizontal one).
inline constexpr int kScrollBarSize = 16;

// Where the parts of a bar lie, in the coordinates of the bar's rectangle.
struct TScrollBarParts {
  TRect Back;     // the arrow towards the start (up or left)
  TRect Forward;  // the arrow towards the end
  TRect Track;    // between the arrows
  TRect Thumb;    // inside the track; empty when there is no room for it
};

enum class TScrollBarHit { shNone, shLineBack, shLineForward, shPageBack, shPageForward, shThumb };
using enum TScrollBarHit;

class TScrollBarModel {
public:
  explicit TScrollBarModel(TScrollBarKind Kind = sbVertical) : FKind(Kind) {}

  TScrollBarKind Kind() const { return FKind; }
  // The length of what is scrolled and of what shows of it at once.
  int Range() const { return FRange; }
  int Page() const { return FPage; }
  void SetRange(int Range, int Page);
  // From 0 to MaxPosition; kept there.
  int Position() const { return FPosition; }
  int MaxPosition() const;
  // True when it changed.
  bool SetPosition(int Value);
  // What an arrow scrolls.
  int Line() const { return FLine; }
  void SetLine(int Value);
  // Whether anything lies out of view.
  bool Needed() const { return FRange > FPage; }

  TScrollBarParts Parts(TRect Bar) const;
  TScrollBarHit HitTest(TRect Bar, TPoint Pos) const;

  // A press at a point of Bar: an arrow scrolls a line, the track a page
  // towards the press, the thumb starts a drag. True when the position changed.
  bool Press(TRect Bar, TPoint Pos);
  // While the thumb is dragged it follows the mouse along the track.
  bool Drag(TRect Bar, TPoint Pos);
  void Release() { FDragging = false; }
  bool Dragging() const { return FDragging; }

private:
  int Along(TPoint Pos) const { return FKind == sbVertical ? Pos.Y : Pos.X; }

  TScrollBarKind FKind;
  int FRange = 0;
  int FPage = 0;
  int FPosition = 0;
  int FLine = 8;
  bool FDragging = false;
  int FGrab = 0;  // where in the thumb the drag took hold
};

}  // namespace vcl
