// The damage rules: what each kind of change marks on its form to be painted
// again, how the rectangles gather, and when the display hears of them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "tests/ui/UiTestSupport.h"

namespace vcl {
namespace {

// Formats a rectangle as (Left, Top)-(Right, Bottom) for failure messages.
std::string Describe(const TRect& r) {
  return "(" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ")-(" + std::to_string(r.Right) + ", " +
         std::to_string(r.Bottom) + ")";
}

TEST(DamageRects, OverlappingOrNearlyTouchingRectanglesJoinFarOnesStayApart) {
  TDamage damage;
  // An empty rectangle adds nothing.
  damage.Add({});
  EXPECT_TRUE(damage.Empty());
  damage.Add({0, 0, 10, 10});
  damage.Add({5, 5, 15, 15});  // overlaps: one rectangle around both
  ASSERT_EQ(damage.Rects().size(), 1u);
  EXPECT_EQ(damage.Rects()[0], (TRect{0, 0, 15, 15}));
  damage.Add({2, 2, 4, 4});  // inside
  // It touches the right edge at 15, which counts as joining; the result is the box around both.
  damage.Add({15, 0, 20, 15});  // beside it
  ASSERT_EQ(damage.Rects().size(), 1u);
  EXPECT_EQ(damage.Rects()[0], (TRect{0, 0, 20, 15}));
  damage.Add({200, 200, 220, 220});
  EXPECT_EQ(damage.Rects().size(), 2u);
  EXPECT_EQ(damage.Bounds(), (TRect{0, 0, 220, 220}));
  // Take returns the rectangles and leaves the damage empty.
  EXPECT_EQ(damage.Take().size(), 2u);
  EXPECT_TRUE(damage.Empty());
}

TEST(DamageRects, ManySmallPiecesAreMergedToAFewThatCoverThemAll) {
  TDamage damage;
  std::vector<TRect> added;
  for (int i = 0; i < 40; ++i) {
    // Forty 8×8 pieces are scattered by steps of 37 and 53, reduced modulo 500 and 400.
    added.push_back(Bounds((i * 37) % 500, (i * 53) % 400, 8, 8));
    damage.Add(added.back());
  }
  EXPECT_LE(damage.Rects().size(), TDamage::kMaxRects);
  for (const TRect& r : added) {
    bool covered = false;
    // IntersectRect(d, r) == r holds only when d covers r entirely; merged rectangles may cover
    // more than was added.
    for (const TRect& d : damage.Rects()) covered = covered || IntersectRect(d, r) == r;
    EXPECT_TRUE(covered) << Describe(r);
  }
}

// The form's damage, left with the form.
TDamage DamageOf(TCustomForm& form) {
  TDamage damage;
  for (const TRect& r : form.TakeDamage()) damage.Add(r);
  // The merged rectangles go back, so the form keeps the merged set rather than the pieces it had.
  for (const TRect& r : damage.Rects()) form.AddDamage(r);
  return damage;
}

// Hears how often the form's damage is announced.
class TCountingDisplay : public TNullDisplay {
public:
  // Counts each announcement; the last test compares it with the changes made.
  void Invalidate(TCustomForm&) override { ++notices; }
  int notices = 0;
};

// A dialog with a panel holding a label and an edit box, and two buttons,
// one of them the default.
class DamageRules : public testing::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    form = new TForm(Application);
    form->SetBorderStyle(bsDialog);
    form->SetBounds(0, 0, 400, 300);
    panel = Make<TPanel>(form, Bounds(10, 10, 200, 100));
    label = Make<TLabel>(panel, Bounds(5, 5, 50, 20));
    // Make set the bounds while AutoSize was on. Setting them again after it is off leaves the
    // label at 50 by 20 whatever AutoSize had done.
    label->SetAutoSize(false);
    label->SetBounds(5, 5, 50, 20);
    edit = Make<TEdit>(panel, Bounds(5, 40, 100, 21));
    ok = Make<TButton>(form, Bounds(220, 250, 75, 25));
    ok->SetDefault(true);
    other = Make<TButton>(form, Bounds(300, 250, 75, 25));
    form->Show();
    edit->SetFocus();
    // Damage from building and showing is dropped, so each test starts with none.
    form->TakeDamage();
  }

  // Every control is owned by the form whatever its parent, and bounds are in the parent's client
  // coordinates.
  template <class C>
  C* Make(TWinControl* parent, TRect bounds) {
    auto* c = new C(form);
    c->SetParent(parent);
    c->SetBoundsRect(bounds);
    return c;
  }

  // Where a control lies in the form's picture, frame included.
  TRect InPicture(const TControl& c, TRect part) const {
    const TPoint origin = c.Parent()->ClientOriginInForm();
    const TRect in = form->BorderInsets();
    // part is in the control's own coordinates; it is shifted by the control's position, its
    // parent's client origin in the form, and the form's frame.
    return OffsetRect(part, origin.X + in.Left + c.Left(), origin.Y + in.Top + c.Top());
  }
  TRect InPicture(const TControl& c) const { return InPicture(c, {0, 0, c.Width(), c.Height()}); }

  TForm* form = nullptr;
  TPanel* panel = nullptr;
  TLabel* label = nullptr;
  TEdit* edit = nullptr;
  TButton* ok = nullptr;
  TButton* other = nullptr;
};

TEST_F(DamageRules, EachChangeMarksThePlacesItChanges) {
  struct TCase {
    const char* what;
    std::function<void()> change;
    std::function<std::vector<TRect>()> places;
  };
  // The cases run in order on one form, each from the state the last one left. The clipped case's
  // old place, -30 to 20, is the label's Left of 120 from the move, seen from its new Left of 150.
  const TCase cases[] = {
      {"a caption", [&] { label->SetCaption("Name"); }, [&] { return std::vector{InPicture(*label)}; }},
      {"a state", [&] { label->SetEnabled(false); }, [&] { return std::vector{InPicture(*label)}; }},
      {"a move: where it was and where it is",
       [&] { label->SetLeft(120); },
       [&] { return std::vector{InPicture(*label), InPicture(*label, {-115, 0, -65, 20})}; }},
      {"clipped by the parent's client area",
       [&] { label->SetBounds(150, 5, 100, 20); },
       [&] {
         // The label now reaches 250, past the panel's client width, so only the part inside it is
         // marked.
         return std::vector{InPicture(*label, {-30, 0, 20, 20}),
                            InPicture(*label, {0, 0, panel->ClientWidth() - 150, 20})};
       }},
      {"z-order", [&] { label->BringToFront(); },
       [&] { return std::vector{InPicture(*label, {0, 0, panel->ClientWidth() - 150, 20})}; }},
      {"a button held down", [&] { other->SetControlState(csLButtonDown, true); },
       [&] { return std::vector{InPicture(*other)}; }},
      {"the focus, its marks and the default frame",
       [&] { other->SetFocus(); },
       [&] { return std::vector{InPicture(*edit), InPicture(*other), InPicture(*ok)}; }},
      {"hidden", [&] { edit->Hide(); }, [&] { return std::vector{InPicture(*edit)}; }},
      {"the form's caption: its caption bar",
       [&] { form->SetCaption("Title"); },
       [&] { return std::vector{TRect{0, 0, 400, form->BorderInsets().Top}}; }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    TDamage expected;
    for (const TRect& r : c.places()) expected.Add(r);
    // DamageOf puts the damage back, so TakeDamage at the end of the loop clears it for the next
    // case.
    const TDamage damage = DamageOf(*form);
    EXPECT_EQ(damage.Bounds(), expected.Bounds()) << Describe(damage.Bounds()) << " against "
                                                  << Describe(expected.Bounds());
    // No more than the places themselves, wherever they lie apart.
    for (const TRect& d : damage.Rects()) {
      bool within = false;
      for (const TRect& e : expected.Rects()) within = within || IntersectRect(d, e) == d;
      EXPECT_TRUE(within) << Describe(d);
    }
    form->TakeDamage();
  }
}

TEST_F(DamageRules, WhatIsNotShownMarksNothing) {
  edit->Hide();
  form->TakeDamage();
  // With the edit hidden, changing its text marks nothing; hiding the panel then hides the label
  // inside it as well.
  edit->SetText("unseen");
  panel->Hide();
  form->TakeDamage();
  label->SetCaption("unseen too");
  EXPECT_FALSE(form->Damaged());
  form->Hide();
  other->SetCaption("Later");
  EXPECT_FALSE(form->Damaged());
  form->Show();
  EXPECT_EQ(DamageOf(*form).Bounds(), (TRect{0, 0, 400, 300})) << "a form shown again is painted whole";
  form->TakeDamage();
}

TEST_F(DamageRules, TheDisplayHearsOnceUntilItTakesTheDamage) {
  auto owned = std::make_unique<TCountingDisplay>();
  TCountingDisplay& display = *owned;
  // The display is replaced, so notices counts only from here on.
  Application->SetDisplay(std::move(owned));
  label->SetCaption("one");
  // The damage from the first caption is still untaken, so this change brings no second notice.
  other->SetCaption("two");
  EXPECT_EQ(display.notices, 1);
  form->TakeDamage();
  label->SetCaption("three");
  EXPECT_EQ(display.notices, 2);
  form->TakeDamage();
  // The caption is already "three", so there is no damage and no notice.
  label->SetCaption("three");
  EXPECT_EQ(display.notices, 2) << "nothing changed";
}

}  // namespace
}  // namespace vcl
