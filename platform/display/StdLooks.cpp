// The looks of the standard controls: buttons, radio buttons, labels, edit
// boxes, list boxes, check boxes, combo boxes, memos, group boxes and static text.
#include <algorithm>

#include "platform/display/Looks.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/StdCtrls.h"

namespace vcl {

namespace {

// The control's own area in local coordinates; looks paint with the origin at the control's
// top-left.
TRect Whole(const TControl& c) { return {0, 0, c.Width(), c.Height()}; }

// The button that shows the dark frame: a focused button, else the
// form's default buttons.
bool ShowsDefaultFrame(const TButton& button) {
  // A focused button always shows the frame, whether or not it is the default.
  if (button.Focused()) return true;
  const TCustomForm* form = GetParentForm(&button);
  // When another button holds the form's focus, the default button gives up its frame; a focused
  // edit or list leaves the frame on the default.
  bool buttonFocused = form && dynamic_cast<const TButton*>(form->FocusedControl());
  return button.Default() && !buttonFocused;
}

void PaintButton(TPainter& p, const TControl& control) {
  const auto& button = static_cast<const TButton&>(control);
  TRect r = Whole(button);
  bool pressed = button.ControlState().Contains(csLButtonDown);
  p.FillRect(r, clBtnFace);
  // The dark frame takes the outermost pixel, so the pressed or raised edge drawn next sits one
  // pixel further in.
  if (ShowsDefaultFrame(button)) p.Edge(r, cl3DDkShadow, cl3DDkShadow);
  if (pressed)
    p.Edge(r, clBtnShadow, clBtnShadow);
  else
    RaisedEdge(p, r);
  TRect text = Whole(button);
  // Shifting the caption one pixel down and right makes the pressed face look pushed in.
  if (pressed) text = {text.Left + 1, text.Top + 1, text.Right + 1, text.Bottom + 1};
  TTextFormat format{.Align = taCenter, .Layout = tlCenter, .Accelerators = true,
                     .Disabled = !button.ShownEnabled()};
  p.DrawText(text, button.Caption(), *button.Font(), button.Font()->Color(), format);
  // The focus rectangle sits 4 pixels in from every side, inside both edges.
  if (button.Focused()) p.FocusRect({4, 4, button.Width() - 4, button.Height() - 4});
}

}  // namespace

// The classic 12×12 radio circle: g grey and h white outside, d black and l
// light inside, w the well.
void PaintRadioCircle(TPainter& p, int x, int y, bool checked, bool enabled) {
  // Each character names one colour; '.' is drawn by no Pattern call, so the background shows
  // around the circle.
  static constexpr std::string_view kCircle[] = {
      "....gggg....", "..ggddddgg..", ".gddwwwwddh.", ".gdwwwwwwlh.", "gdwwwwwwwwlh", "gdwwwwwwwwlh",
      "gdwwwwwwwwlh", "gdwwwwwwwwlh", ".gdwwwwwwlh.", ".hllwwwwllh.", "..hhllllhh..", "....hhhh....",
  };
  p.Pattern(x, y, kCircle, 'g', clBtnShadow);
  p.Pattern(x, y, kCircle, 'h', clBtnHighlight);
  p.Pattern(x, y, kCircle, 'd', cl3DDkShadow);
  p.Pattern(x, y, kCircle, 'l', cl3DLight);
  p.Pattern(x, y, kCircle, 'w', enabled ? clWindow : clBtnFace);
  // The dot is offset 4 pixels into the circle's well.
  if (checked) p.Pattern(x + 4, y + 4, kDotGlyph, '#', enabled ? clWindowText : clGrayText);
}

namespace {

void PaintRadioButton(TPainter& p, const TControl& control) {
  const auto& radio = static_cast<const TRadioButton&>(control);
  TRect r = Whole(radio);
  p.FillRect(r, radio.Color());
  bool leftCaption = radio.Alignment() == taLeftJustify;
  // With taLeftJustify the caption is on the left and the circle at the right edge, which leaves
  // one pixel past the 12-pixel circle.
  int circleX = leftCaption ? radio.Width() - 13 : 0;
  // The circle is centred vertically: a 20-pixel-high control puts it at y 4.
  PaintRadioCircle(p, circleX, (radio.Height() - 12) / 2, radio.Checked(), radio.ShownEnabled());
  TFontFace* face = FaceFor(*radio.Font());
  if (!face) return;
  // The caption's width as drawn, without '&' markers, sizes the focus rectangle to the text
  // rather than to the whole caption area.
  int width = face->TextWidth(StripHotkey(radio.Caption()));
  int height = face->LineHeight();
  // The 17-pixel gap keeps the caption clear of the 12-pixel circle.
  TRect text = leftCaption ? TRect{0, 0, radio.Width() - 17, radio.Height()} : TRect{17, 0, radio.Width(), radio.Height()};
  p.DrawText(text, radio.Caption(), *radio.Font(), radio.Font()->Color(),
             {.Layout = tlCenter, .Accelerators = true, .Disabled = !radio.ShownEnabled()});
  if (radio.Focused()) {
    int top = (radio.Height() - height) / 2;
    // The focus rectangle hugs the text one pixel out on each side but never passes the caption
    // area's right edge.
    p.FocusRect({text.Left - 1, top - 1, std::min(text.Left + width + 1, text.Right), top + height + 1});
  }
}

void PaintLabel(TPainter& p, const TControl& control) {
  const auto& label = static_cast<const TLabel&>(control);
  // A transparent label paints only its text over what the parent already painted.
  if (!label.Transparent()) p.FillRect(Whole(label), label.Color());
  TTextFormat format{.Align = label.Alignment(), .Layout = label.Layout(), .WordWrap = label.WordWrap(),
                     .Accelerators = label.ShowAccelChar(), .Disabled = !label.ShownEnabled()};
  p.DrawText(Whole(label), label.Caption(), *label.Font(), label.Font()->Color(), format);
}

// One line of an edit box's text from Start to End at (X, Y), the part in
// the selection highlighted while the box has the focus, and the caret.
void PaintTextRun(TPainter& p, const TCustomEdit& edit, TFontFace* face, int x, int y, std::size_t start,
                  std::size_t end, TColor color, bool caretAtEnd = true) {
  std::string_view all = edit.Text();
  // start and end are offsets into the whole text, so the selection and caret, which count in the
  // whole text, compare with them directly.
  std::string_view line = all.substr(start, end - start);
  const bool focused = edit.Focused();
  const auto selStart = static_cast<std::size_t>(edit.SelStart());
  const std::size_t selEnd = selStart + static_cast<std::size_t>(edit.SelLength());
  // Without the focus the selection does not show: the line is one run.
  const std::size_t from = focused ? std::clamp(selStart, start, end) - start : line.size();
  const std::size_t to = focused ? std::clamp(selEnd, start, end) - start : line.size();
  // The line is drawn in up to three runs, each starting at the pen the previous one returned, so
  // the highlight box lines up with the glyphs.
  int pen = p.TextOut(x, y, line.substr(0, from), face, color);
  if (focused && to > from) {
    // The highlight's width is measured first because its box must be filled before its text is
    // drawn on top.
    int right = pen + face->TextWidth(line.substr(from, to - from));
    p.FillRect({pen, y, right, y + face->LineHeight()}, clHighlight);
    p.TextOut(pen, y, line.substr(from, to - from), face, clHighlightText);
    pen = right;
  }
  p.TextOut(pen, y, line.substr(to), face, color);
  const auto caret = static_cast<std::size_t>(edit.CaretPos());
  // With caretAtEnd false, a caret exactly at end is left for the next row. A caret before start
  // or past end belongs to another line, and the check on start keeps caret - start from wrapping
  // below zero.
  if (focused && caret >= start && (caret < end || (caret == end && caretAtEnd))) {
    // Measured from x, the line's start, so the caret's place does not depend on how the runs
    // split.
    int at = x + face->TextWidth(line.substr(0, caret - start));
    p.VLine(at, y, y + face->LineHeight(), clWindowText);
  }
}

void PaintEdit(TPainter& p, const TControl& control) {
  const auto& edit = static_cast<const TCustomEdit&>(control);
  TRect r = Whole(edit);
  // The sunken edge shrinks r, so the fill and the clip below stay inside the border.
  if (edit.BorderStyle() == bsSingle) SunkenEdge(p, r);
  p.FillRect(r, edit.Color());
  TFontFace* face = FaceFor(*edit.Font());
  if (!face) return;
  TPainter::TSaved saved(p);
  // The clip hides text scrolled out past the left or running beyond the right.
  p.ClipTo(r);
  TColor color = edit.ShownEnabled() ? edit.Font()->Color() : clGrayText;
  // ScrollX shifts the text left; one pixel of padding separates it from the border.
  PaintTextRun(p, edit, face, r.Left + 1 - edit.ScrollX(), r.Top + 1, 0, edit.Text().size(), color);
}

// A plain vertical bar for list-like controls, computed from the first shown item, the rows shown
// and the total rather than from a scroll bar model.
void PaintScrollBar(TPainter& p, TRect r, int first, int shown, int total) {
  static constexpr std::string_view kUp[] = {"...#...", "..###..", ".#####.", "#######"};
  static constexpr std::string_view kDown[] = {"#######", ".#####.", "..###..", "...#..."};
  // Buttons are 16 pixels tall unless the bar is under 32 pixels, where each takes half.
  int button = std::min(16, r.Height() / 2);
  GlyphButton(p, {r.Left, r.Top, r.Right, r.Top + button}, kUp);
  GlyphButton(p, {r.Left, r.Bottom - button, r.Right, r.Bottom}, kDown);
  TRect track{r.Left, r.Top + button, r.Right, r.Bottom - button};
  // The track is a fine checker of face and white.
  for (int y = track.Top; y < track.Bottom; ++y)
    for (int x = track.Left; x < track.Right; ++x) p.Pixel(x, y, (x + y) % 2 ? clBtnHighlight : clBtnFace);
  // The thumb's length is the track's share of the shown items, at least 8. A 100-pixel track with
  // 5 of 20 shown gives 25. The range is then 15, so first = 15 puts the thumb (100 - 25) * 15 /
  // 15 = 75 pixels down, at the track's end.
  int thumb = std::max(8, track.Height() * shown / std::max(total, 1));
  int range = std::max(total - shown, 1);
  int top = track.Top + (track.Height() - thumb) * first / range;
  // When everything fits, the thumb would fill the track, so only the track is drawn.
  if (thumb >= track.Height()) return;
  TRect t{r.Left, top, r.Right, top + thumb};
  p.FillRect(t, clBtnFace);
  RaisedEdge(p, t);
}

// Declared ahead because check list items use the check box's mark, which is defined further down.
void PaintCheckMark(TPainter& p, int x, int y, TCheckBoxState state, bool enabled);

void PaintListBox(TPainter& p, const TControl& control) {
  const auto& list = static_cast<const TListBox&>(control);
  // A check list box goes through the same code, with a column for a check mark added to each
  // item.
  const auto* checks = dynamic_cast<const TCheckListBox*>(&list);
  TRect r = Whole(list);
  if (list.BorderStyle() == bsSingle) SunkenEdge(p, r);
  p.FillRect(r, list.Color());
  TPainter::TSaved saved(p);
  p.Translate(r.Left, r.Top);
  int count = list.Items()->Count();
  // Counts the whole rows that fit, at least 1.
  int shown = std::max(list.ClientHeight() / list.ItemHeight(), 1);
  int width = list.ClientWidth();
  // When items overflow, a 16-pixel bar takes the right side and the items are clipped to what
  // remains.
  if (count > shown) {
    width -= 16;
    PaintScrollBar(p, {width, 0, width + 16, list.ClientHeight()}, list.TopIndex(), shown, count);
  }
  p.ClipTo({0, 0, width, list.ClientHeight()});
  TFontFace* face = FaceFor(*list.Font());
  // Painting starts at TopIndex and stops at the first item that begins at or below the client
  // height.
  for (int i = list.TopIndex(); i < count; ++i) {
    TRect item = list.ItemRect(i);
    if (item.Top >= list.ClientHeight()) break;
    item.Right = width;
    bool selected = i == list.ItemIndex();
    if (selected) p.FillRect(item, clHighlight);
    if (checks) {
      // The check box stands apart from the line's highlight.
      if (selected) p.FillRect({item.Left, item.Top, item.Left + TCheckListBox::kCheckWidth, item.Bottom}, list.Color());
      // The 13-pixel box is centred in the item, one pixel in from its left.
      PaintCheckMark(p, item.Left + 1, item.Top + (item.Height() - 13) / 2, checks->State(i), list.ShownEnabled());
      item.Left += TCheckListBox::kCheckWidth;
    }
    TColor color = !list.ShownEnabled() ? clGrayText : selected ? clHighlightText : list.Font()->Color();
    if (face) p.TextOut(item.Left + 2, item.Top + (item.Height() - face->LineHeight()) / 2, list.Items()->Strings(i), face, color);
  }
  if (list.Focused()) {
    // With no selection (ItemIndex -1), the focus rectangle marks item 0.
    TRect focus = list.ItemRect(std::max(list.ItemIndex(), 0));
    focus.Right = width;
    if (checks) focus.Left += TCheckListBox::kCheckWidth;
    p.FocusRect(focus);
  }
}

// ---- check boxes -------------------------------------------------------------------

constexpr std::string_view kCheckGlyph[] = {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."};

// The classic 13×13 sunken box with its mark; grayed is a grey mark on the face colour.
void PaintCheckMark(TPainter& p, int x, int y, TCheckBoxState state, bool enabled) {
  // SunkenEdge shrinks box by its border, so the fill covers only the inside.
  TRect box = Bounds(x, y, 13, 13);
  SunkenEdge(p, box);
  // A grayed box gets the face colour, like a disabled one.
  p.FillRect(box, enabled && state != cbGrayed ? clWindow : clBtnFace);
  if (state == cbUnchecked) return;
  TColor mark = state == cbGrayed || !enabled ? clBtnShadow : clWindowText;
  // The 7x7 mark sits 3 pixels in, centred in the 13-pixel box: (13 - 7) / 2 = 3.
  p.Pattern(x + 3, y + 3, kCheckGlyph, '#', mark);
}

void PaintCheckBox(TPainter& p, const TControl& control) {
  const auto& check = static_cast<const TCheckBox&>(control);
  p.FillRect(Whole(check), check.Color());
  const bool leftCaption = check.Alignment() == taLeftJustify;
  // Placed as the radio circle is: at the right edge for a caption on the left, else at x 0, and
  // centred vertically.
  PaintCheckMark(p, leftCaption ? check.Width() - 13 : 0, (check.Height() - 13) / 2, check.State(),
                 check.ShownEnabled());
  TFontFace* face = FaceFor(*check.Font());
  if (!face) return;
  const int width = face->TextWidth(StripHotkey(check.Caption())), height = face->LineHeight();
  TRect text = leftCaption ? TRect{0, 0, check.Width() - 17, check.Height()} : TRect{17, 0, check.Width(), check.Height()};
  p.DrawText(text, check.Caption(), *check.Font(), check.Font()->Color(),
             {.Layout = tlCenter, .Accelerators = true, .Disabled = !check.ShownEnabled()});
  if (check.Focused()) {
    const int top = (check.Height() - height) / 2;
    p.FocusRect({text.Left - 1, top - 1, std::min(text.Left + width + 1, text.Right), top + height + 1});
  }
}

// ---- combo boxes --------------------------------------------------------------------

constexpr std::string_view kDropGlyph[] = {"#######", ".#####.", "..###..", "...#..."};

void PaintComboBox(TPainter& p, const TControl& control) {
  const auto& combo = static_cast<const TCustomComboBox&>(control);
  TRect r = Whole(combo);
  SunkenEdge(p, r);
  // A disabled combo fills with the face colour instead of its own.
  p.FillRect(r, combo.ShownEnabled() ? combo.Color() : clBtnFace);
  TPainter::TSaved saved(p);
  // ButtonRect and the text positions below are in client coordinates, so the origin first moves
  // inside the sunken edge.
  p.Translate(r.Left, r.Top);
  TRect button = combo.ButtonRect();
  // While the list is open, the button is flat and framed in shadow, with the arrow shifted one
  // pixel down and right so it looks pressed.
  if (combo.DroppedDown()) {
    p.FillRect(button, clBtnFace);
    p.Frame(button, clBtnShadow);
    p.Pattern(button.Left + (button.Width() - 7) / 2 + 1, button.Top + (button.Height() - 4) / 2 + 1, kDropGlyph, '#',
              clBtnText);
  } else {
    GlyphButton(p, button, kDropGlyph, combo.ShownEnabled());
  }
  TFontFace* face = FaceFor(*combo.Font());
  if (!face) return;
  // The text may run up to the button and no further.
  p.ClipTo({0, 0, button.Left, combo.ClientHeight()});
  const TColor color = combo.ShownEnabled() ? combo.Font()->Color() : clGrayText;
  // The text line is centred vertically in the client area.
  const int y = (combo.ClientHeight() - face->LineHeight()) / 2;
  // Editable styles paint like an edit box, with selection and caret; csDropDownList shows only
  // the chosen item.
  if (combo.Style() != csDropDownList) {
    PaintTextRun(p, combo, face, 1 - combo.ScrollX(), y, 0, combo.Text().size(), color);
    return;
  }
  // A list's choice is shown whole, highlighted while the box has the focus.
  TRect choice{1, 1, button.Left - 1, combo.ClientHeight() - 1};
  if (combo.Focused()) {
    p.FillRect(choice, clHighlight);
    p.FocusRect(choice);
  }
  // Drawing at x 3 keeps the text two pixels inside the choice box, which starts at 1.
  p.TextOut(3, y, combo.Text(), face, combo.Focused() ? clHighlightText : color);
}

void PaintComboDropDown(TPainter& p, const TControl& control) {
  const auto& drop = static_cast<const TComboBoxDropDown&>(control);
  const TCustomComboBox& combo = drop.Combo();
  // The list is painted at ListRect inside the drop-down control, with a one-pixel frame around
  // it.
  TRect r = drop.ListRect();
  p.Frame(r, clWindowFrame);
  r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  p.FillRect(r, combo.Color());
  const int count = combo.Items()->Count();
  // Only whole rows count, so a partial row left at the bottom is not painted.
  const int rows = r.Height() / combo.ItemHeight();
  if (count > rows) {
    PaintScrollBar(p, {r.Right - 16, r.Top, r.Right, r.Bottom}, drop.TopIndex(), rows, count);
    // Shrinking r after painting the bar keeps the items and the clip off it.
    r.Right -= 16;
  }
  TPainter::TSaved saved(p);
  p.ClipTo(r);
  TFontFace* face = FaceFor(*combo.Font());
  // The item under the pointer is highlighted; when there is none, the combo's current item is.
  const int hot = drop.HotIndex() >= 0 ? drop.HotIndex() : combo.ItemIndex();
  for (int i = drop.TopIndex(); i < count && i < drop.TopIndex() + rows; ++i) {
    TRect item = drop.ItemRect(i);
    item.Right = r.Right;
    if (i == hot) p.FillRect(item, clHighlight);
    if (face)
      p.TextOut(item.Left + 2, item.Top + (item.Height() - face->LineHeight()) / 2, combo.Items()->Strings(i), face,
                i == hot ? clHighlightText : combo.Font()->Color());
  }
}

// ---- memos --------------------------------------------------------------------------

bool OutsideClip(TPainter& p, const TRect& r) {
  // Tells whether a rectangle lies wholly outside what the painter may touch. TSaved undoes the
  // narrowing on return, so the caller's clip is unchanged.
  TPainter::TSaved saved(p);
  p.ClipTo(r);
  return p.Clipped();
}

void PaintMemo(TPainter& p, const TControl& control) {
  const auto& memo = static_cast<const TMemo&>(control);
  TRect r = Whole(memo);
  if (memo.BorderStyle() == bsSingle) SunkenEdge(p, r);
  p.FillRect(r, memo.Color());
  TPainter::TSaved saved(p);
  p.Translate(r.Left, r.Top);
  const TRect text = memo.TextArea();
  const std::vector<TMemo::TRow>& rows = memo.Rows();
  const int shown = memo.VisibleRows(), total = static_cast<int>(rows.size());
  // A text area narrower than the client area leaves room for the vertical bar.
  if (text.Right < memo.ClientWidth())
    PaintScrollBar(p, {text.Right, 0, memo.ClientWidth(), text.Bottom}, memo.TopLine(), shown, std::max(total, shown));
  if (text.Bottom < memo.ClientHeight()) {
    // The horizontal bar: its buttons at the ends, the track between.
    TRect bar{0, text.Bottom, text.Right, memo.ClientHeight()};
    p.FillRect(bar, clBtnFace);
    // The track skips 16 pixels at each end, where the buttons go.
    for (int y = bar.Top; y < bar.Bottom; ++y)
      for (int x = bar.Left + 16; x < bar.Right - 16; ++x) p.Pixel(x, y, (x + y) % 2 ? clBtnHighlight : clBtnFace);
    static constexpr std::string_view kLeft[] = {"...#", "..##", ".###", "####", ".###", "..##", "...#"};
    static constexpr std::string_view kRight[] = {"#...", "##..", "###.", "####", "###.", "##..", "#..."};
    GlyphButton(p, {bar.Left, bar.Top, bar.Left + 16, bar.Bottom}, kLeft);
    GlyphButton(p, {bar.Right - 16, bar.Top, bar.Right, bar.Bottom}, kRight);
  }
  TFontFace* face = FaceFor(*memo.Font());
  if (!face) return;
  p.ClipTo(text);
  const TColor color = memo.ShownEnabled() ? memo.Font()->Color() : clGrayText;
  const int lineHeight = memo.LineHeight();
  // One row past the shown count is painted, so a partly visible row at the bottom still appears.
  for (int i = memo.TopLine(); i < total && i < memo.TopLine() + shown + 1; ++i) {
    const TMemo::TRow& row = rows[static_cast<std::size_t>(i)];
    // The first shown row is TopLine, placed one pixel below the text area's top.
    const int y = 1 + (i - memo.TopLine()) * lineHeight;
    // Rows far from what is painted (a typed character's row) cost nothing;
    // a glyph may reach into the rows next to its own.
    if (OutsideClip(p, {text.Left, y - lineHeight, text.Right, y + 2 * lineHeight})) continue;
    const int x = memo.RowLeft(std::string_view(memo.Text()).substr(row.Start, row.End - row.Start));
    // A caret at a wrapped row's end is drawn at the start of the next row.
    const bool wrapped = row.End < memo.Text().size() && memo.Text()[row.End] != '\n';
    PaintTextRun(p, memo, face, x, y, row.Start, row.End, color, !wrapped);
  }
}

// ---- group boxes and static text ----------------------------------------------------

void PaintGroupBox(TPainter& p, const TControl& control) {
  const auto& group = static_cast<const TGroupBox&>(control);
  p.FillRect(Whole(group), group.Color());
  TFontFace* face = FaceFor(*group.Font());
  // Without a face, the caption's height falls back to 13, so the frame still sits at half of it.
  const int height = face ? face->LineHeight() : 13;
  // The frame's top line runs through the middle of the caption's line.
  const int top = height / 2;
  // The etched frame: a grey line with a white one below and right of it.
  p.Frame({1, top + 1, group.Width(), group.Height()}, clBtnHighlight);
  p.Frame({0, top, group.Width() - 1, group.Height() - 1}, clBtnShadow);
  if (group.Caption().empty() || !face) return;
  const int width = face->TextWidth(StripHotkey(group.Caption()));
  // Clearing behind the caption, two pixels beyond the text on each side, breaks the frame's top
  // line around it; the clearing is held within the box's width.
  p.FillRect({6, 0, std::min(8 + width + 2, group.Width() - 2), height}, group.Color());
  p.DrawText({8, 0, group.Width() - 2, height}, group.Caption(), *group.Font(), group.Font()->Color(),
             {.Accelerators = true, .Disabled = !group.ShownEnabled()});
}

void PaintStaticText(TPainter& p, const TControl& control) {
  const auto& text = static_cast<const TStaticText&>(control);
  TRect r = Whole(text);
  p.FillRect(r, text.Color());
  // Each border shrinks r by one pixel, so the text lies inside it; sbsSunken puts the shadow
  // top-left and the highlight bottom-right.
  if (text.BorderStyle() == sbsSingle) p.Edge(r, clWindowFrame, clWindowFrame);
  if (text.BorderStyle() == sbsSunken) p.Edge(r, clBtnShadow, clBtnHighlight);
  p.DrawText(r, text.Caption(), *text.Font(), text.Font()->Color(),
             {.Align = text.Alignment(), .Accelerators = text.ShowAccelChar(), .Disabled = !text.ShownEnabled()});
}

// Registers each look during static initialisation, before main runs.
const bool registered = [] {
  RegisterLook(TButton::StaticClass(), PaintButton);
  RegisterLook(TRadioButton::StaticClass(), PaintRadioButton);
  RegisterLook(TLabel::StaticClass(), PaintLabel);
  RegisterLook(TCustomEdit::StaticClass(), PaintEdit);
  RegisterLook(TListBox::StaticClass(), PaintListBox);
  RegisterLook(TCheckBox::StaticClass(), PaintCheckBox);
  RegisterLook(TCustomComboBox::StaticClass(), PaintComboBox);
  RegisterLook(TComboBoxDropDown::StaticClass(), PaintComboDropDown);
  RegisterLook(TMemo::StaticClass(), PaintMemo);
  RegisterLook(TGroupBox::StaticClass(), PaintGroupBox);
  RegisterLook(TStaticText::StaticClass(), PaintStaticText);
  return true;
}();

}  // namespace

}  // namespace vcl
