// The window frame of a form (border, caption bar, icon and caption boxes),
// its menu bar, and open menus.
#include <algorithm>

#include "platform/display/Looks.h"
#include "platform/ui/Menus.h"

namespace vcl {

namespace {

constexpr int kCaptionBar = 18;  // the bar; one line of face lies below it
constexpr int kBoxWidth = 16, kBoxHeight = 14;
constexpr int kMenuItemHeight = 17, kMenuLineHeight = 8, kMenuMargin = 3;
constexpr int kBarItemPadding = 6;  // on each side of a title's text

// Rows of the caption box and menu glyphs; the Pattern calls below paint each '#' in the given
// colour and leave '.' alone.
constexpr std::string_view kCloseGlyph[] = {
    "##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##"};
constexpr std::string_view kHelpGlyph[] = {
    ".####.", "##..##", "....##", "...##.", "..##..", "..##..", "......", "..##..", "..##.."};
constexpr std::string_view kMinimizeGlyph[] = {
    "......", "......", "......", "......", "......", "######", "######"};
constexpr std::string_view kMaximizeGlyph[] = {
    "#########", "#########", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#", "#########"};
constexpr std::string_view kSubMenuGlyph[] = {"#...", "##..", "###.", "####", "###.", "##..", "#..."};
constexpr std::string_view kCheckGlyph[] = {
    "......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."};

// Every border style except bsNone has a frame and a caption bar.
bool HasCaptionBar(TFormBorderStyle style) { return style != bsNone; }
bool IsToolWindow(TFormBorderStyle style) { return style == bsToolWindow || style == bsSizeToolWin; }

void PaintFrameEdges(TPainter& p, TRect& r, const TCustomForm& form) {
  p.Edge(r, cl3DLight, cl3DDkShadow);
  p.Edge(r, clBtnHighlight, clBtnShadow);
  // Past the two-pixel 3D rim the rest of the border is plain rings: insets of 4 on the left give
  // two rings of clActiveBorder.
  int rest = form.BorderInsets().Left - 2;
  for (int i = 0; i < rest; ++i) p.Edge(r, clActiveBorder, clActiveBorder);
}

// The caption boxes from the right: close, then help or maximize and minimize.
void PaintCaptionBoxes(TPainter& p, const TCustomForm& form, TRect bar, int& textRight) {
  TBorderIcons icons = form.BorderIcons();
  int top = bar.Top + (bar.Height() - kBoxHeight) / 2;
  // With bar.Right 200 the close box is at 182; with minimize and maximize, maximize sits at 164
  // and minimize touching it at 148, leaving text up to 146; with help alone it sits at 164, text
  // to 162; with neither, text to 180.
  int x = bar.Right - 2 - kBoxWidth;
  GlyphButton(p, Bounds(x, top, kBoxWidth, kBoxHeight), kCloseGlyph);
  // Dialogs and tool windows never get minimize or maximize boxes, whatever BorderIcons holds;
  // help shows only where those boxes do not.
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
  // With no Screen or no active form every caption is drawn as active.
  bool active = form.Active() || !Screen || !Screen->ActiveForm();
  p.FillRect(bar, active ? clActiveCaption : clInactiveCaption);
  int textLeft = bar.Left + 2;
  bool withIcon = form.BorderStyle() != bsDialog && !IsToolWindow(form.BorderStyle());
  if (withIcon && !form.Icon()->Empty()) {
    // The icon sits one pixel inside the bar, and the text moves 18 pixels right to clear it.
    p.DrawIcon(bar.Left + 1, bar.Top + 1, form.Icon()->Image(), 2);
    textLeft += 18;
  }
  int textRight = bar.Right;
  // Without biSystemMenu there are no boxes and the text may run to the bar's right edge.
  if (form.BorderIcons().Contains(biSystemMenu)) PaintCaptionBoxes(p, form, bar, textRight);
  TFontFace* face = SystemFace(true);
  if (!face) return;
  TPainter::TSaved saved(p);
  p.ClipTo({textLeft, bar.Top, textRight, bar.Bottom});
  p.TextOut(textLeft, bar.Top + (bar.Height() - face->LineHeight()) / 2, form.Caption(), face,
            active ? clCaptionText : clInactiveCaptionText);
}

TFont MenuFont() {
  TFont font;
  font.SetName("Tahoma");
  return font;
}

// The bar's area in the form's picture.
TRect MenuBarRect(const TCustomForm& form) {
  TRect in = form.BorderInsets();
  // The bar takes the MenuBarHeight rows just above the inset top, between the left and right
  // insets.
  return {in.Left, in.Top - form.MenuBarHeight(), form.Width() - in.Right, in.Top};
}

// Each visible title with its place in the bar.
template <class Visit>
void ForEachTitle(const TCustomForm& form, Visit visit) {
  const TMainMenu* menu = form.Menu();
  TFontFace* face = SystemFace();
  if (!menu || !form.MenuBarHeight()) return;
  TRect bar = MenuBarRect(form);
  int x = bar.Left;
  for (int i = 0; i < menu->Items()->Count(); ++i) {
    const TMenuItem& item = *menu->Items()->Items(i);
    if (!item.Visible()) continue;
    // A caption 30 wide makes a title 42 wide; without a face 8 stands in for the text. The index
    // counts hidden items too, so it matches Path()[0] and MenuBarItemRect's Index.
    int width = 2 * kBarItemPadding + (face ? face->TextWidth(StripHotkey(item.Caption())) : 8);
    visit(item, i, TRect{x, bar.Top + 1, x + width, bar.Bottom - 1});
    x += width;
  }
}

// The titles; the selected one raised, the open one sunken, as the classic bar draws them.
void PaintMenuBar(TPainter& p, const TCustomForm& form) {
  TRect bar = MenuBarRect(form);
  p.FillRect(bar, clMenu);
  const TMainMenu& menu = *form.Menu();
  ForEachTitle(form, [&](const TMenuItem& item, int index, TRect r) {
    // The path's first entry is the index of the selected title.
    bool selected = !menu.Path().empty() && menu.Path()[0] == index;
    if (selected) {
      TRect edge = r;
      if (menu.Open())
        p.Edge(edge, clBtnShadow, clBtnHighlight);
      else
        p.Edge(edge, clBtnHighlight, clBtnShadow);
    }
    TRect text = r;
    // An open title is sunken and its text moves one pixel right and down, like a pressed button.
    if (selected && menu.Open()) text = {r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
    TTextFormat format{.Align = taCenter, .Layout = tlCenter, .Accelerators = true, .Disabled = !item.Enabled()};
    p.DrawText(text, item.Caption(), MenuFont(), item.Enabled() ? clMenuText : clGrayText, format);
  });
}

void PaintForm(TPainter& p, const TControl& control) {
  const auto& form = static_cast<const TCustomForm&>(control);
  TRect r{0, 0, form.Width(), form.Height()};
  p.FillRect(r, form.Color());
  // The bar is painted before the frame, and bsNone returns after it, so a borderless form keeps
  // its menu bar.
  if (form.MenuBarHeight()) PaintMenuBar(p, form);
  if (!HasCaptionBar(form.BorderStyle())) return;
  PaintFrameEdges(p, r, form);
  PaintCaptionBar(p, form, {r.Left, r.Top, r.Right, r.Top + kCaptionBar});
  p.HLine(r.Left, r.Right, r.Top + kCaptionBar, clBtnFace);
}

const bool registered = [] {
  RegisterLook(TCustomForm::StaticClass(), PaintForm, TLookCover::Whole);
  return true;
}();

// Each visible item with the top of its row, below the menu's margin.
template <class Visit>
void ForEachVisibleItem(const TMenuItem& items, Visit visit) {
  // Rows start below the margin; separators take 8 pixels, items 17: item, line, item start at 3,
  // 20 and 28.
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
    // In that example the last row ends at 28 + 17, so height is 42, and adding both margins makes
    // the menu 48 high.
    height = y + (item.IsLine() ? kMenuLineHeight : kMenuItemHeight) - kMenuMargin;
    if (item.IsLine() || !face) return;
    int text = face->TextWidth(StripHotkey(item.Caption()));
    std::string shortcut = ShortCutToText(item.ShortCut());
    // A shortcut adds a 24-pixel gap and its own width; the widest row sets the width.
    if (!shortcut.empty()) text += 24 + face->TextWidth(shortcut);
    width = std::max(width, text);
  });
  // A column for checks on the left, room for a submenu arrow on the right.
  return {width + 2 * kMenuMargin + 18 + 20, height + 2 * kMenuMargin};
}

void PaintPopupMenu(TPainter& Painter, const TMenuItem& Items, TPoint At, const TMenuItem* Highlighted) {
  TPainter::TSaved saved(Painter);
  // Everything below is drawn in the menu's own coordinates, from At.
  Painter.Translate(At.X, At.Y);
  TSize size = PopupMenuSize(Items);
  TRect r{0, 0, size.cx, size.cy};
  Painter.FillRect(r, clMenu);
  Painter.Edge(r, cl3DLight, cl3DDkShadow);
  Painter.Edge(r, clBtnHighlight, clBtnShadow);
  ForEachVisibleItem(Items, [&](const TMenuItem& item, int y) {
    if (item.IsLine()) {
      // A separator's two lines sit at the middle of its 8-pixel row, rows y + 3 and y + 4.
      int middle = y + kMenuLineHeight / 2 - 1;
      Painter.HLine(2, size.cx - 2, middle, clBtnShadow);
      Painter.HLine(2, size.cx - 2, middle + 1, clBtnHighlight);
      return;
    }
    const bool highlighted = &item == Highlighted;
    TColor color = !item.Enabled() ? clGrayText : highlighted ? clHighlightText : clMenuText;
    if (highlighted) Painter.FillRect({kMenuMargin, y, size.cx - kMenuMargin, y + kMenuItemHeight}, clHighlight);
    if (HasSubMenu(item)) Painter.Pattern(size.cx - kMenuMargin - 12, y + 5, kSubMenuGlyph, '#', color);
    if (item.Checked()) {
      if (item.RadioItem())
        Painter.Pattern(8, y + 6, kDotGlyph, '#', color);
      else
        Painter.Pattern(6, y + 5, kCheckGlyph, '#', color);
    }
    TFont font;
    font.SetName("Tahoma");
    if (item.Default()) font.SetStyle({fsBold});
    // The text column starts at 21 and stops 23 pixels before the right edge, leaving room for the
    // arrow; the shortcut is right-aligned in the same rectangle.
    TRect text{kMenuMargin + 18, y, size.cx - kMenuMargin - 20, y + kMenuItemHeight};
    // A highlighted disabled item keeps its plain grey, without the etched white.
    const bool etched = !item.Enabled() && !highlighted;
    TTextFormat format{.Layout = tlCenter, .Accelerators = true, .Disabled = etched};
    Painter.DrawText(text, item.Caption(), font, color, format);
    std::string shortcut = ShortCutToText(item.ShortCut());
    if (!shortcut.empty())
      Painter.DrawText(text, shortcut, font, color, {.Align = taRightJustify, .Layout = tlCenter, .Disabled = etched});
  });
}

const TMenuItem* PopupMenuItemAt(const TMenuItem& Items, TPoint Pos) {
  const TMenuItem* found = nullptr;
  // Pos is in the menu's coordinates; outside its width, on a separator or in a margin the answer
  // is null.
  if (Pos.X < 0 || Pos.X >= PopupMenuSize(Items).cx) return nullptr;
  ForEachVisibleItem(Items, [&](const TMenuItem& item, int y) {
    if (!item.IsLine() && Pos.Y >= y && Pos.Y < y + kMenuItemHeight) found = &item;
  });
  return found;
}

TRect PopupMenuItemRect(const TMenuItem& Items, const TMenuItem& Item) {
  // An empty TRect when Item is not among the visible items.
  TRect found;
  int width = PopupMenuSize(Items).cx;
  ForEachVisibleItem(Items, [&](const TMenuItem& item, int y) {
    if (&item == &Item) found = {0, y, width, y + (item.IsLine() ? kMenuLineHeight : kMenuItemHeight)};
  });
  return found;
}

TRect MenuBarItemRect(const TCustomForm& Form, int Index) {
  TRect found;
  ForEachTitle(Form, [&](const TMenuItem&, int index, TRect r) {
    if (index == Index) found = r;
  });
  return found;
}

std::vector<TOpenMenuPlace> OpenMenuPlaces(const TCustomForm& Form) {
  std::vector<TOpenMenuPlace> places;
  const TMainMenu* menu = Form.Menu();
  // Empty unless there is a menu, its bar is shown and a menu is open.
  if (!menu || !Form.MenuBarHeight() || !menu->Open()) return places;
  std::vector<TMenuItem*> menus = menu->OpenMenus();
  TRect title = MenuBarItemRect(Form, menu->Path()[0]);
  // Below the title, then each submenu beside the item that opens it; kept
  // inside the form, whose picture they are drawn into.
  TPoint at{title.Left, title.Bottom + 1};
  for (std::size_t level = 0; level < menus.size(); ++level) {
    const TMenuItem& items = *menus[level];
    TSize size = PopupMenuSize(items);
    // Clamped into the form: a 120-wide menu at x 250 in a 300-wide form moves to 180; it never
    // goes below 0.
    at.X = std::max(0, std::min(at.X, Form.Width() - size.cx));
    at.Y = std::max(0, std::min(at.Y, Form.Height() - size.cy));
    // The item highlighted at this level is drawn highlighted and decides where the next submenu
    // opens.
    const TMenuItem* highlighted = menu->Selected(static_cast<int>(level) + 1);
    places.push_back({&items, at, highlighted});
    if (level + 1 < menus.size() && highlighted) {
      TRect row = PopupMenuItemRect(items, *highlighted);
      // The submenu overlaps its parent by the margin, and its first row, which starts one margin
      // down, lines up with the highlighted row.
      at = {at.X + size.cx - kMenuMargin, at.Y + row.Top - kMenuMargin};
    }
  }
  return places;
}

TMenuHit MenuBarHitTest(const TCustomForm& Form, TPoint Pos) {
  std::vector<TOpenMenuPlace> places = OpenMenuPlaces(Form);
  // Innermost menus first, since later ones are drawn over earlier ones; a point inside a menu is
  // a hit even when no item is under it.
  for (auto place = places.rbegin(); place != places.rend(); ++place) {
    TSize size = PopupMenuSize(*place->Items);
    TPoint in{Pos.X - place->At.X, Pos.Y - place->At.Y};
    if (in.X >= 0 && in.Y >= 0 && in.X < size.cx && in.Y < size.cy)
      return {true, PopupMenuItemAt(*place->Items, in)};
  }
  // Outside every open menu the bar decides; a point on the bar between titles is still a hit,
  // with no item.
  if (!Form.MenuBarHeight() || !MenuBarRect(Form).Contains(Pos)) return {};
  TMenuHit hit{true, nullptr};
  ForEachTitle(Form, [&](const TMenuItem& item, int, TRect r) {
    if (r.Left <= Pos.X && Pos.X < r.Right) hit.Item = &item;
  });
  return hit;
}

}  // namespace vcl
