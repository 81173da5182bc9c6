// The look of a stand-in for a class no registration knows: a dark frame
// with a cross-hatched corner, and the class and the name the description
// gave, so a form with parts this program lacks still shows where they are.
#include "platform/display/Looks.h"
#include "platform/ui/Placeholder.h"

namespace vcl {

namespace {

void PaintPlaceholder(TPainter& p, const TControl& control) {
  const auto& stand = static_cast<const TPlaceholderControl&>(control);
  const TRect whole{0, 0, stand.Width(), stand.Height()};
  p.FillRect(whole, clBtnFace);
  p.Frame(whole, clBtnShadow);
  p.Frame({1, 1, whole.Right - 1, whole.Bottom - 1}, clBtnHighlight);
  // Diagonal marks in the top-right corner tell a stand-in from a panel.
  for (int i = 0; i < 8; i += 3) {
    for (int j = 0; j <= i; ++j) p.Pixel(whole.Right - 3 - i + j, 2 + j, clBtnShadow);
  }
  TPainter::TSaved saved(p);
  p.ClipTo({3, 2, whole.Right - 3, whole.Bottom - 2});
  TFontFace* bold = SystemFace(true);
  TFontFace* plain = SystemFace(false);
  p.TextOut(4, 3, stand.StandInFor(), bold, clBtnText);
  p.TextOut(4, 17, stand.Name(), plain, clBtnText);
}

const bool registered = [] {
  RegisterLook(TPlaceholderControl::StaticClass(), PaintPlaceholder);
  return true;
}();

}  // namespace

}  // namespace vcl
