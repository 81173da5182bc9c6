// The looks of the standard controls: buttons, radio buttons, labels, edit
// boxes and list boxes.
#include <algorithm>

#include "platform/display/Looks.h"
#include "platform/ui/StdCtrls.h"

namespace vcl {

namespace {

TRect Whole(const TControl& c) { return {0, 0, c.Width(), c.Height()}; }

// The button that shows the dark frame: a focused button, else the
// form's default buttons.
bool ShowsDefaultFrame(const TButton& button) {
  if (button.Focused()) return true;
  const TCustomForm* form = GetParentForm(&button);
  bool buttonFocused = form && dynamic_cast<const TButton*>(form->FocusedControl());
  return button.Default() && !buttonFocused;
}

void PaintButton(TPainter& p, const TControl& control) {
  const auto& button = static_cast<const TButton&>(control);
  TRect r = Whole(button);
  bool pressed = button.ControlState().Contains(csLButtonDown);
  p.FillRect(r, clBtnFace);
  if (ShowsDefaultFrame(button)) p.Edge(r, cl3DDkShadow, cl3DDkShadow);
  if (pressed)
    p.Edge(r, clBtnShadow, clBtnShadow);
  else
    RaisedEdge(p, r);
  TRect text = Whole(button);
  if (pressed) text = {text.Left + 1, text.Top + 1, text.Right + 1, text.Bottom + 1};
  TTextFormat format{.Align = taCenter, .Layout = tlCenter, .Accelerators = true,
                     .Disabled = !button.ShownEnabled()};
  p.DrawText(text, button.Caption(), *button.Font(), button.Font()->Color(), format);
  if (button.Focused()) p.FocusRect({4, 4, button.Width() - 4, button.Height() - 4});
}

}  // namespace

// The classic 12×12 radio circle: g grey and h white outside, d black and l
// light inside, w the well.
void PaintRadioCircle(TPainter& p, int x, int y, bool checked, bool enabled) {
  static constexpr std::string_view kCircle[] = {
      "....gggg....", "..ggddddgg..", ".gddwwwwddh.", ".gdwwwwwwlh.", "gdwwwwwwwwlh", "gdwwwwwwwwlh",
      "gdwwwwwwwwlh", "gdwwwwwwwwlh", ".gdwwwwwwlh.", ".hllwwwwllh.", "..hhllllhh..", "....hhhh....",
  };
  p.Pattern(x, y, kCircle, 'g', clBtnShadow);
  p.Pattern(x, y, kCircle, 'h', clBtnHighlight);
  p.Pattern(x, y, kCircle, 'd', cl3DDkShadow);
  p.Pattern(x, y, kCircle, 'l', cl3DLight);
  p.Pattern(x, y, kCircle, 'w', enabled ? clWindow : clBtnFace);
  if (checked) p.Pattern(x + 4, y + 4, kDotGlyph, '#', enabled ? clWindowText : clGrayText);
}

namespace {

void PaintRadioButton(TPainter& p, const TControl& control) {
  const auto& radio = static_cast<const TRadioButton&>(control);
  TRect r = Whole(radio);
  p.FillRect(r, radio.Color());
  bool leftCaption = radio.Alignment() == taLeftJustify;
  int circleX = leftCaption ? radio.Width() - 13 : 0;
  PaintRadioCircle(p, circleX, (radio.Height() - 12) / 2, radio.Checked(), radio.ShownEnabled());
  TFontFace* face = FaceFor(*radio.Font());
  if (!face) return;
  int width = face->TextWidth(StripHotkey(radio.Caption()));
  int height = face->LineHeight();
  TRect text = leftCaption ? TRect{0, 0, radio.Width() - 17, radio.Height()} : TRect{17, 0, radio.Width(), radio.Height()};
  p.DrawText(text, radio.Caption(), *radio.Font(), radio.Font()->Color(),
             {.Layout = tlCenter, .Accelerators = true, .Disabled = !radio.ShownEnabled()});
  if (radio.Focused()) {
    int top = (radio.Height() - height) / 2;
    p.FocusRect({text.Left - 1, top - 1, std::min(text.Left + width + 1, text.Right), top + height + 1});
  }
}

void PaintLabel(TPainter& p, const TControl& control) {
  const auto& label = static_cast<const TLabel&>(control);
  if (!label.Transparent()) p.FillRect(Whole(label), label.Color());
  TTextFormat format{.Align = label.Alignment(), .Layout = label.Layout(), .WordWrap = label.WordWrap(),
                     .Accelerators = label.ShowAccelChar(), .Disabled = !label.ShownEnabled()};
  p.DrawText(Whole(label), label.Caption(), *label.Font(), label.Font()->Color(), format);
}

void PaintEdit(TPainter& p, const TControl& control) {
  const auto& edit = static_cast<const TEdit&>(control);
  TRect r = Whole(edit);
  if (edit.BorderStyle() == bsSingle) SunkenEdge(p, r);
  p.FillRect(r, edit.Color());
  TFontFace* face = FaceFor(*edit.Font());
  if (!face) return;
  TPainter::TSaved saved(p);
  p.ClipTo(r);
  const std::string& text = edit.Text();
  int x = r.Left + 1, y = r.Top + 1;
  bool focused = edit.Focused();
  TColor color = edit.ShownEnabled() ? edit.Font()->Color() : clGrayText;
  auto start = static_cast<std::size_t>(edit.SelStart()), end = start + static_cast<std::size_t>(edit.SelLength());
  std::string_view all = text;
  int selLeft = x + face->TextWidth(all.substr(0, start));
  p.TextOut(x, y, all.substr(0, start), face, color);
  if (focused && end > start) {
    int selRight = selLeft + face->TextWidth(all.substr(start, end - start));
    p.FillRect({selLeft, y, selRight, y + face->LineHeight()}, clHighlight);
    p.TextOut(selLeft, y, all.substr(start, end - start), face, clHighlightText);
    p.TextOut(selRight, y, all.substr(end), face, color);
  } else {
    p.TextOut(selLeft, y, all.substr(start), face, color);
  }
  if (focused) {
    int caret = x + face->TextWidth(all.substr(0, static_cast<std::size_t>(edit.CaretPos())));
    p.VLine(caret, y, y + face->LineHeight(), clWindowText);
  }
}

void PaintScrollBar(TPainter& p, TRect r, int first, int shown, int total) {
  static constexpr std::string_view kUp[] = {"...#...", "..###..", ".#####.", "#######"};
  static constexpr std::string_view kDown[] = {"#######", ".#####.", "..###..", "...#..."};
  int button = std::min(16, r.Height() / 2);
  GlyphButton(p, {r.Left, r.Top, r.Right, r.Top + button}, kUp);
  GlyphButton(p, {r.Left, r.Bottom - button, r.Right, r.Bottom}, kDown);
  TRect track{r.Left, r.Top + button, r.Right, r.Bottom - button};
  // The track is a fine checker of face and white.
  for (int y = track.Top; y < track.Bottom; ++y)
    for (int x = track.Left; x < track.Right; ++x) p.Pixel(x, y, (x + y) % 2 ? clBtnHighlight : clBtnFace);
  int thumb = std::max(8, track.Height() * shown / std::max(total, 1));
  int range = std::max(total - shown, 1);
  int top = track.Top + (track.Height() - thumb) * first / range;
  if (thumb >= track.Height()) return;
  TRect t{r.Left, top, r.Right, top + thumb};
  p.FillRect(t, clBtnFace);
  RaisedEdge(p, t);
}

void PaintListBox(TPainter& p, const TControl& control) {
  const auto& list = static_cast<const TListBox&>(control);
  TRect r = Whole(list);
  if (list.BorderStyle() == bsSingle) SunkenEdge(p, r);
  p.FillRect(r, list.Color());
  TPainter::TSaved saved(p);
  p.Translate(r.Left, r.Top);
  int count = list.Items()->Count();
  int shown = std::max(list.ClientHeight() / list.ItemHeight(), 1);
  int width = list.ClientWidth();
  if (count > shown) {
    width -= 16;
    PaintScrollBar(p, {width, 0, width + 16, list.ClientHeight()}, list.TopIndex(), shown, count);
  }
  p.ClipTo({0, 0, width, list.ClientHeight()});
  TFontFace* face = FaceFor(*list.Font());
  for (int i = list.TopIndex(); i < count; ++i) {
    TRect item = list.ItemRect(i);
    if (item.Top >= list.ClientHeight()) break;
    item.Right = width;
    bool selected = i == list.ItemIndex();
    if (selected) p.FillRect(item, clHighlight);
    TColor color = !list.ShownEnabled() ? clGrayText : selected ? clHighlightText : list.Font()->Color();
    if (face) p.TextOut(item.Left + 2, item.Top + (item.Height() - face->LineHeight()) / 2, list.Items()->Strings(i), face, color);
  }
  if (list.Focused()) {
    TRect focus = list.ItemRect(std::max(list.ItemIndex(), 0));
    focus.Right = width;
    p.FocusRect(focus);
  }
}

const bool registered = [] {
  RegisterLook(TButton::StaticClass(), PaintButton);
  RegisterLook(TRadioButton::StaticClass(), PaintRadioButton);
  RegisterLook(TLabel::StaticClass(), PaintLabel);
  RegisterLook(TEdit::StaticClass(), PaintEdit);
  RegisterLook(TListBox::StaticClass(), PaintListBox);
  return true;
}();

}  // namespace

}  // namespace vcl
