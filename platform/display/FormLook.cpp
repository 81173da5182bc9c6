// The window frame of a form (border, caption bar, icon and caption boxes)
// and open popup menus.
#include <algorithm>

#include "platform/display/Looks.h"
#include "platform/ui/Menus.h"

namespace vcl {

namespace {

constexpr int kCaptionBar = 18;  // the bar; one line of face lies below it
constexpr int kBoxWidth = 16, kBoxHeight = 14;
constexpr int kMenuItemHeight = 17, kMenuLineHeight = 8, kMenuMargin = 3;

constexpr std::string_view kCloseGlyph[] = {
    "##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##"};
constexpr std::string_view kHelpGlyph[] = {
    ".####.", "##..##", "....##", "...##.", "..##..", "..##..", "......", "..##..", "..##.."};
constexpr std::string_view kMinimizeGlyph[] = {
    "......", "......", "......", "......", "......", "######", "######"};
constexpr std::string_view kMaximizeGlyph[] = {
    "#########", "#########", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#", "#########"};
constexpr std::string_view kCheckGlyph[] = {
    "......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."};

bool HasCaptionBar(TFormBorderStyle style) { return style != bsNone; }
bool IsToolWindow(TFormBorderStyle style) { return style == bsToolWindow || style == bsSizeToolWin; }

void PaintFrameEdges(TPainter& p, TRect& r, const TCustomForm& form) {
  p.Edge(r, cl3DLight, cl3DDkShadow);
  p.Edge(r, clBtnHighlight, clBtnShadow);
  int rest = form.BorderInsets().Left - 2;
  for (int i = 0; i < rest; ++i) p.Edge(r, clActiveBorder, clActiveBorder);
}

// The caption boxes from the right: close, then help or maximize and minimize.
void PaintCaptionBoxes(TPainter& p, const TCustomForm& form, TRect bar, int& textRight) {
  TBorderIcons icons = form.BorderIcons();
  int top = bar.Top + (bar.Height() - kBoxHeight) / 2;
  int x = bar.Right - 2 - kBoxWidth;
  GlyphButton(p, Bounds(x, top, kBoxWidth, kBoxHeight), kCloseGlyph);
  bool dialogLike = form.BorderStyle() == bsDialog || IsToolWindow(form.BorderStyle());
  bool minMax = !dialogLike && (icons.Contains(biMinimize) || icons.Contains(biMaximize));
  if (minMax) {
    x -= 2 + kBoxWidth;
    GlyphButton(p, Bounds(x, top, kBoxWidth, kBoxHeight), kMaximizeGlyph, icons.Contains(biMaximize));
    x -= kBoxWidth;
    GlyphButton(p, Bounds(x, top, kBoxWidth, kBoxHeight), kMinimizeGlyph, icons.Contains(biMinimize));
  } else if (icons.Contains(biHelp)) {
    x -= 2 + kBoxWidth;
    GlyphButton(p, Bounds(x, top, kBoxWidth, kBoxHeight), kHelpGlyph);
  }
  textRight = x - 2;
}

void PaintCaptionBar(TPainter& p, const TCustomForm& form, TRect bar) {
  bool active = form.Active() || !Screen || !Screen->ActiveForm();
  p.FillRect(bar, active ? clActiveCaption : clInactiveCaption);
  int textLeft = bar.Left + 2;
  bool withIcon = form.BorderStyle() != bsDialog && !IsToolWindow(form.BorderStyle());
  if (withIcon && !form.Icon()->Empty()) {
    p.DrawIcon(bar.Left + 1, bar.Top + 1, form.Icon()->Image(), 2);
    textLeft += 18;
  }
  int textRight = bar.Right;
  if (form.BorderIcons().Contains(biSystemMenu)) PaintCaptionBoxes(p, form, bar, textRight);
  TFontFace* face = SystemFace(true);
  if (!face) return;
  TPainter::TSaved saved(p);
  p.ClipTo({textLeft, bar.Top, textRight, bar.Bottom});
  p.TextOut(textLeft, bar.Top + (bar.Height() - face->LineHeight()) / 2, form.Caption(), face,
            active ? clCaptionText : clInactiveCaptionText);
}

void PaintForm(TPainter& p, const TControl& control) {
  const auto& form = static_cast<const TCustomForm&>(control);
  TRect r{0, 0, form.Width(), form.Height()};
  p.FillRect(r, form.Color());
  if (!HasCaptionBar(form.BorderStyle())) return;
  PaintFrameEdges(p, r, form);
  PaintCaptionBar(p, form, {r.Left, r.Top, r.Right, r.Top + kCaptionBar});
  p.HLine(r.Left, r.Right, r.Top + kCaptionBar, clBtnFace);
}

const bool registered = [] {
  RegisterLook(TCustomForm::StaticClass(), PaintForm);
  return true;
}();

// Each visible item with the top of its row, below the menu's margin.
template <class Visit>
void ForEachVisibleItem(const TMenuItem& items, Visit visit) {
  int y = kMenuMargin;
  for (int i = 0; i < items.Count(); ++i) {
    const TMenuItem& item = *items.Items(i);
    if (!item.Visible()) continue;
    visit(item, y);
    y += item.IsLine() ? kMenuLineHeight : kMenuItemHeight;
  }
}

}  // namespace

TSize PopupMenuSize(const TMenuItem& Items) {
  TFontFace* face = SystemFace();
  int width = 0, height = 0;
  ForEachVisibleItem(Items, [&](const TMenuItem& item, int y) {
    height = y + (item.IsLine() ? kMenuLineHeight : kMenuItemHeight) - kMenuMargin;
    if (item.IsLine() || !face) return;
    int text = face->TextWidth(StripHotkey(item.Caption()));
    std::string shortcut = ShortCutToText(item.ShortCut());
    if (!shortcut.empty()) text += 24 + face->TextWidth(shortcut);
    width = std::max(width, text);
  });
  // A column for checks on the left, room for a submenu arrow on the right.
  return {width + 2 * kMenuMargin + 18 + 20, height + 2 * kMenuMargin};
}

void PaintPopupMenu(TPainter& Painter, const TMenuItem& Items, TPoint At) {
  TPainter::TSaved saved(Painter);
  Painter.Translate(At.X, At.Y);
  TSize size = PopupMenuSize(Items);
  TRect r{0, 0, size.cx, size.cy};
  Painter.FillRect(r, clMenu);
  Painter.Edge(r, cl3DLight, cl3DDkShadow);
  Painter.Edge(r, clBtnHighlight, clBtnShadow);
  ForEachVisibleItem(Items, [&](const TMenuItem& item, int y) {
    if (item.IsLine()) {
      int middle = y + kMenuLineHeight / 2 - 1;
      Painter.HLine(2, size.cx - 2, middle, clBtnShadow);
      Painter.HLine(2, size.cx - 2, middle + 1, clBtnHighlight);
      return;
    }
    TColor color = item.Enabled() ? clMenuText : clGrayText;
    if (item.Checked()) {
      if (item.RadioItem())
        Painter.Pattern(8, y + 6, kDotGlyph, '#', color);
      else
        Painter.Pattern(6, y + 5, kCheckGlyph, '#', color);
    }
    TFont font;
    font.SetName("Tahoma");
    if (item.Default()) font.SetStyle({fsBold});
    TRect text{kMenuMargin + 18, y, size.cx - kMenuMargin - 20, y + kMenuItemHeight};
    TTextFormat format{.Layout = tlCenter, .Accelerators = true, .Disabled = !item.Enabled()};
    Painter.DrawText(text, item.Caption(), font, color, format);
    std::string shortcut = ShortCutToText(item.ShortCut());
    if (!shortcut.empty())
      Painter.DrawText(text, shortcut, font, color, {.Align = taRightJustify, .Layout = tlCenter, .Disabled = !item.Enabled()});
  });
}

const TMenuItem* PopupMenuItemAt(const TMenuItem& Items, TPoint Pos) {
  const TMenuItem* found = nullptr;
  if (Pos.X < 0 || Pos.X >= PopupMenuSize(Items).cx) return nullptr;
  ForEachVisibleItem(Items, [&](const TMenuItem& item, int y) {
    if (!item.IsLine() && Pos.Y >= y && Pos.Y < y + kMenuItemHeight) found = &item;
  });
  return found;
}

}  // namespace vcl
