/*
 * Turns a scroll bar's range, page and position into the rectangles of its arrows, track and
 * thumb, and maps presses and drags on those rectangles back to positions. Parts is the single
 * layout. HitTest, Press and Drag each recompute it from the bar rectangle they are given, so they
 * agree with anything that paints from the same parts. SetRange and SetPosition keep the position
 * within 0..MaxPosition. A drag runs from a Press on the thumb, through calls to Drag, until
 * Release clears it.
 */
#include "platform/ui/ScrollBars.h"

#include <algorithm>

namespace vcl {

void TScrollBarModel::SetRange(int Range, int Page) {
  FRange = std::max(Range, 0);
  FPage = std::max(Page, 0);
  // A shrinking range pulls the position back: with range 100 and page 40, MaxPosition is 60, so a
  // position of 80 becomes 60.
  FPosition = std::clamp(FPosition, 0, MaxPosition());
}

int TScrollBarModel::MaxPosition() const { return std::max(FRange - FPage, 0); }

bool TScrollBarModel::SetPosition(int Value) {
  Value = std::clamp(Value, 0, MaxPosition());
  if (Value == FPosition) return false;
  FPosition = Value;
  return true;
}

void TScrollBarModel::SetLine(int Value) { FLine = std::max(Value, 1); }

TScrollBarParts TScrollBarModel::Parts(TRect Bar) const {
  TScrollBarParts parts;
  const bool vertical = FKind == sbVertical;
  const int length = vertical ? Bar.Height() : Bar.Width();
  // On a bar shorter than two standard arrows, each arrow takes half the length, so the two never
  // overlap.
  const int arrow = std::min(kScrollBarSize, length / 2);
  // Lengths along the bar, turned into rectangles across it.
  auto span = [&](int from, int to) {
    return vertical ? TRect{Bar.Left, Bar.Top + from, Bar.Right, Bar.Top + to}
                    : TRect{Bar.Left + from, Bar.Top, Bar.Left + to, Bar.Bottom};
  };
  parts.Back = span(0, arrow);
  parts.Forward = span(length - arrow, length);
  parts.Track = span(arrow, length - arrow);
  const int track = length - 2 * arrow;
  // The thumb's length is the page's share of the track, with a floor of 8 pixels: a 100-pixel
  // track showing page 25 of range 100 gives 25.
  const int thumb = std::max(8, FRange > 0 ? track * FPage / FRange : track);
  // With nothing to scroll, or no room for the thumb to move, Thumb is left empty.
  if (!Needed() || thumb >= track) return parts;
  // Position 30 of MaxPosition 60 puts the thumb halfway along the free 75 pixels, at arrow + 37;
  // the max guards the division when MaxPosition is 0.
  const int start = arrow + (track - thumb) * FPosition / std::max(MaxPosition(), 1);
  parts.Thumb = span(start, start + thumb);
  return parts;
}

TScrollBarHit TScrollBarModel::HitTest(TRect Bar, TPoint Pos) const {
  if (!Bar.Contains(Pos)) return shNone;
  TScrollBarParts parts = Parts(Bar);
  if (parts.Back.Contains(Pos)) return shLineBack;
  if (parts.Forward.Contains(Pos)) return shLineForward;
  if (parts.Thumb.Contains(Pos)) return shThumb;
  // Without a thumb the track does not page.
  if (parts.Thumb.Width() <= 0) return shNone;
  return Along(Pos) < Along({parts.Thumb.Left, parts.Thumb.Top}) ? shPageBack : shPageForward;
}

bool TScrollBarModel::Press(TRect Bar, TPoint Pos) {
  const int page = std::max(FPage - FLine, FLine);
  switch (HitTest(Bar, Pos)) {
    case shLineBack: return SetPosition(FPosition - FLine);
    case shLineForward: return SetPosition(FPosition + FLine);
    case shPageBack: return SetPosition(FPosition - page);
    case shPageForward: return SetPosition(FPosition + page);
    case shThumb: {
      TRect thumb = Parts(Bar).Thumb;
      FDragging = true;
      // FGrab keeps the offset of the press within the thumb, so the thumb does not jump to put
      // its start under the mouse.
      FGrab = Along(Pos) - Along({thumb.Left, thumb.Top});
      return false;
    }
    case shNone: return false;
  }
  return false;
}

bool TScrollBarModel::Drag(TRect Bar, TPoint Pos) {
  if (!FDragging) return false;
  TScrollBarParts parts = Parts(Bar);
  const bool vertical = FKind == sbVertical;
  const int trackStart = vertical ? parts.Track.Top : parts.Track.Left;
  const int free = (vertical ? parts.Track.Height() - parts.Thumb.Height() : parts.Track.Width() - parts.Thumb.Width());
  if (free <= 0) return false;
  // This is where the thumb's start would go, measured from the track's start.
  const int offset = Along(Pos) - FGrab - trackStart;
  // Rounded to the nearest position, so that the thumb lands where it is let go.
  return SetPosition((offset * MaxPosition() + free / 2) / free);
}

}  // namespace vcl
