/*
 * Tests how controls are laid out in a borderless form with a 200 by 100 client area: the order in
 * which alignments claim space, stacking of equal alignments, panel borders and bevels, a bar
 * wider than its parent, re-alignment after changes, frame insets, z-order with hit testing, and
 * parent and child lifetime. The fixture builds a fresh form for every test. Add creates a control
 * owned by that form, gives it bounds and an alignment, and only then gives it a parent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "tests/ui/UiTestSupport.h"

using namespace vcl;

namespace {

class Layout : public vcl::testing::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    form = new TForm(nullptr);
    form->SetBorderStyle(bsNone);
    form->SetClientWidth(200);
    form->SetClientHeight(100);
  }
  void TearDown() override {
    delete form;
    UiTest::TearDown();
  }

  template <class C = TPanel>
  C* Add(TWinControl* parent, TAlign align, TRect bounds) {
    // The control is owned by the form whatever its parent. Bounds and alignment are set while it
    // has no parent, so its first alignment uses both.
    auto* c = new C(form);
    c->SetBoundsRect(bounds);
    c->SetAlign(align);
    c->SetParent(parent);
    return c;
  }

  TForm* form = nullptr;
};

TEST_F(Layout, AlignsTopThenBottomThenLeftThenRightThenClient) {
  // Created in another order than they are placed.
  TPanel* client = Add(form, alClient, {0, 0, 10, 10});
  TPanel* right = Add(form, alRight, {0, 0, 30, 10});
  TPanel* left = Add(form, alLeft, {0, 0, 20, 10});
  TPanel* bottom = Add(form, alBottom, {0, 0, 10, 10});
  TPanel* top = Add(form, alTop, {0, 0, 10, 15});

  // Top and Bottom take the full width: top is 15 high at y 0, bottom 10 high at y 90. Left and
  // Right share the 75 rows between them, and Client gets 200-20-30 = 150 by 75, starting at x 20.
  EXPECT_EQ(top->BoundsRect(), Bounds(0, 0, 200, 15));
  EXPECT_EQ(bottom->BoundsRect(), Bounds(0, 90, 200, 10));
  EXPECT_EQ(left->BoundsRect(), Bounds(0, 15, 20, 75));
  EXPECT_EQ(right->BoundsRect(), Bounds(170, 15, 30, 75));
  EXPECT_EQ(client->BoundsRect(), Bounds(20, 15, 150, 75));
}

TEST_F(Layout, ControlsOfOneAlignmentStackInTheOrderOfTheirPositions) {
  // While alignment is off, the panels keep their given tops. On EnableAlign they stack by their
  // previous Top: upper (5) goes to 0, and lower (50) follows at 20, below upper's height.
  form->DisableAlign();
  TPanel* lower = Add(form, alTop, Bounds(0, 50, 10, 10));
  TPanel* upper = Add(form, alTop, Bounds(0, 5, 10, 20));
  EXPECT_EQ(lower->Top(), 50) << "nothing moves while alignment is off";
  form->EnableAlign();
  EXPECT_EQ(upper->Top(), 0);
  EXPECT_EQ(lower->Top(), 20);

  // Moving lower to -5 puts it above upper, so lower takes 0 to 10 and upper starts at 10.
  lower->SetTop(-5);
  EXPECT_EQ(lower->Top(), 0) << "moving a control above its sibling swaps them";
  EXPECT_EQ(upper->Top(), 10);
}

TEST_F(Layout, PanelKeepsItsBorderWidthAndBevelsFreeOfAlignedChildren) {
  // The child's inset is the border width plus the bevel width for each bevel present. A raised
  // and a lowered bevel of width 2 give 4, so 100 by 60 shrinks to 92 by 52; a border of 3 plus
  // one bevel of 1 also gives 4. In the last case 40+1+1 = 42 leaves 100-84 = 16 wide, and the
  // height is held at 0.
  struct Case {
    TBevelCut outer, inner;
    int borderWidth, bevelWidth;
    TRect expected;
  } cases[] = {
      {bvNone, bvNone, 0, 1, Bounds(0, 0, 100, 60)},
      {bvRaised, bvNone, 0, 1, Bounds(1, 1, 98, 58)},
      {bvRaised, bvLowered, 0, 2, Bounds(4, 4, 92, 52)},
      {bvNone, bvLowered, 3, 1, Bounds(4, 4, 92, 52)},
      {bvNone, bvNone, 10, 1, Bounds(10, 10, 80, 40)},
      {bvRaised, bvRaised, 40, 1, Bounds(42, 42, 16, 0)},  // more border than panel: nothing left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "border width " << c.borderWidth << ", bevel width " << c.bevelWidth);
    auto* panel = Add(form, alNone, Bounds(0, 0, 100, 60));
    panel->SetBevelOuter(c.outer);
    panel->SetBevelInner(c.inner);
    panel->SetBevelWidth(c.bevelWidth);
    panel->SetBorderWidth(c.borderWidth);
    TPanel* child = Add(panel, alClient, {});
    EXPECT_EQ(child->BoundsRect(), c.expected);
    delete panel;
  }
}

TEST_F(Layout, RightAlignedBarWiderThanItsParentLosesItsLeftPart) {
  // The button bar of the base wizard form: a 411-pixel-wide client area
  // between 8-pixel borders, a top line, and a 500-pixel bar aligned right.
  auto* bottomPanel = Add(form, alNone, Bounds(0, 0, 427, 53));
  bottomPanel->SetBevelOuter(bvNone);
  bottomPanel->SetBorderWidth(8);
  auto* bevel = new TBevel(form);
  bevel->SetHeight(8);
  bevel->SetAlign(alTop);
  bevel->SetParent(bottomPanel);
  // The panel's inner width is 427-16 = 411. The bevel takes rows 8 to 16, so the bar starts at
  // Top 16. The bar's right edge stays at 8+411 = 419, which gives Left 419-500 = -81.
  TPanel* bar = Add(bottomPanel, alRight, Bounds(0, 0, 500, 29));
  TPanel* rest = Add(bottomPanel, alClient, {});

  EXPECT_EQ(bevel->BoundsRect(), Bounds(8, 8, 411, 8));
  EXPECT_EQ(bar->BoundsRect(), Bounds(-81, 16, 500, 29));
  EXPECT_EQ(rest->Width(), 0) << "no space is left beside the bar";
  EXPECT_EQ(rest->Height(), 29);

  // The button's origin in the form is the bar's origin plus its own: -81+343 = 262 and 16+3 = 19.
  auto* next = new TButton(form);
  next->SetBounds(343, 3, 75, 24);
  next->SetParent(bar);
  EXPECT_EQ(next->ClientOriginInForm(), Point(-81 + 343, 16 + 3))
      << "a button keeps its place on the bar, which sticks out on the left";
}

TEST_F(Layout, ResizingOrHidingReAligns) {
  TPanel* first = Add(form, alTop, Bounds(0, 0, 10, 30));
  TPanel* second = Add(form, alTop, Bounds(0, 30, 10, 20));
  TPanel* client = Add(form, alClient, {});

  // Hiding first lets second move up to 0 and client start at 20 with the remaining 80 rows.
  // Showing first again restores its place above second.
  first->Hide();
  EXPECT_EQ(second->Top(), 0);
  EXPECT_EQ(client->BoundsRect(), Bounds(0, 20, 200, 80));

  first->Show();
  EXPECT_EQ(first->Top(), 0);
  EXPECT_EQ(second->Top(), 30);

  // Heights of 30 and 40 leave client the rows from 70 to 100, which is 30.
  second->SetHeight(40);
  EXPECT_EQ(client->BoundsRect(), Bounds(0, 70, 200, 30));

  // Widening the form stretches the top-aligned and client-aligned controls to 300.
  form->SetClientWidth(300);
  EXPECT_EQ(first->Width(), 300);
  EXPECT_EQ(client->Width(), 300);

  // Setting alNone frees second's 40 rows, so client now starts right under first, at 30.
  second->SetAlign(alNone);
  EXPECT_EQ(client->BoundsRect(), Bounds(0, 30, 300, 70)) << "leaving the alignment frees its space";
}

TEST_F(Layout, FormFramesFollowTheBorderStyle) {
  struct Case {
    TFormBorderStyle style;
    TRect insets;
  } cases[] = {
      {bsNone, {0, 0, 0, 0}},        {bsSingle, {3, 22, 3, 3}},   {bsDialog, {3, 22, 3, 3}},
      {bsToolWindow, {3, 22, 3, 3}}, {bsSizeable, {4, 23, 4, 4}}, {bsSizeToolWin, {4, 23, 4, 4}},
  };
  // The client size stays 134 by 182, and the window size is that size plus the insets (left, top,
  // right, bottom). For bsSizeable that is 134+4+4 = 142 wide and 182+23+4 = 209 high.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    form->SetBorderStyle(c.style);
    form->SetClientWidth(134);
    form->SetClientHeight(182);
    EXPECT_EQ(form->BorderInsets(), c.insets);
    EXPECT_EQ(form->Width(), 134 + c.insets.Left + c.insets.Right);
    EXPECT_EQ(form->Height(), 182 + c.insets.Top + c.insets.Bottom);
  }
}

TEST_F(Layout, ZOrderDecidesWhichControlAClickFinds) {
  TPanel* a = Add(form, alNone, Bounds(0, 0, 50, 50));
  TPanel* b = Add(form, alNone, Bounds(25, 25, 50, 50));
  auto* label = new TLabel(form);
  label->SetBounds(0, 0, 100, 100);
  label->SetParent(form);

  // a and b overlap at (30,30). b, added later, is on top until BringToFront moves a to the last
  // index of Controls; SendToBack moves it to index 0.
  EXPECT_EQ(form->ControlAtPos({30, 30}), b) << "the later control lies on top";
  a->BringToFront();
  EXPECT_EQ(form->Controls(form->ControlCount() - 1), a);
  EXPECT_EQ(form->ControlAtPos({30, 30}), a);
  a->SendToBack();
  EXPECT_EQ(form->Controls(0), a);
  EXPECT_EQ(form->ControlAtPos({30, 30}), b);
  EXPECT_EQ(form->ControlAtPos({90, 90}), label) << "windowed controls lie above labels, where they are";
  b->Hide();
  EXPECT_EQ(form->ControlAtPos({30, 30}), a);
  // b is disabled but visible again: ControlAtPos skips it by default and returns it only when its
  // second argument is true.
  b->SetEnabled(false);
  b->Show();
  EXPECT_EQ(form->ControlAtPos({30, 30}), a) << "a disabled control is passed over unless asked for";
  EXPECT_EQ(form->ControlAtPos({30, 30}, true), b);
}

// The controls and the showing controls are both kept in z-order and found
// by their place in it: after any mix of moves, hiding and leaving, both
// lists are exactly what moving entries around a plain list gives.
TEST_F(Layout, ZOrderListsStayExactThroughManyMoves) {
  // model holds the expected z-order of form->Controls. Each step applies the same move to the
  // control and to model, then compares both lists.
  std::vector<TControl*> model;
  for (int i = 0; i < 8; ++i) model.push_back(Add(form, alNone, Bounds(i, i, 10, 10)));
  const auto expectLists = [&](int step) {
    SCOPED_TRACE(step);
    std::vector<TControl*> controls, shown;
    for (int i = 0; i < form->ControlCount(); ++i) controls.push_back(form->Controls(i));
    EXPECT_EQ(controls, model);
    for (TControl* c : model)
      if (c->Visible()) shown.push_back(c);
    EXPECT_EQ(form->ShownControls(), shown);
  };
  enum TMove { Front, Back, Hide, Show, Leave, Return };
  const struct {
    TMove move;
    int at;  // index in the model
  } steps[] = {{Front, 0}, {Front, 3}, {Back, 7}, {Hide, 2}, {Front, 2}, {Back, 4}, {Show, 7},
               {Hide, 0}, {Leave, 5}, {Return, 5}, {Front, 0}, {Back, 0}, {Show, 1}, {Leave, 0},
               {Return, 0}, {Front, 4}, {Hide, 7}, {Back, 7}, {Show, 7}, {Front, 6}};
  TControl* away = nullptr;
  int step = 0;
  for (const auto& [move, at] : steps) {
    TControl* c = model[static_cast<std::size_t>(at)];
    switch (move) {
      case Front:
        c->BringToFront();
        std::erase(model, c);
        model.push_back(c);
        break;
      case Back:
        c->SendToBack();
        std::erase(model, c);
        model.insert(model.begin(), c);
        break;
      // Hiding and showing leave the z-order alone, so model stays as it is and only ShownControls
      // changes.
      case Hide: c->Hide(); break;
      case Show: c->Show(); break;
      // Leave drops the control from model. Return gives the form back the control that left last
      // and expects it appended at the top of the z-order.
      case Leave:
        away = c;
        c->SetParent(nullptr);
        std::erase(model, c);
        break;
      case Return:
        away->SetParent(form);
        model.push_back(away);
        break;
    }
    expectLists(step++);
  }
}

// Deleting a child removes it from its parent's control list and tab list. Deleting outer also
// takes inner and the button on inner, so the form, which owned them all, ends with no components.
TEST_F(Layout, ParentDestroysItsChildrenAndAChildLeavesItsParent) {
  TPanel* outer = Add(form, alNone, Bounds(0, 0, 50, 50));
  TPanel* inner = Add(outer, alClient, {});
  auto* button = new TButton(form);
  button->SetParent(inner);
  delete button;
  EXPECT_EQ(inner->ControlCount(), 0);
  EXPECT_TRUE(inner->TabList().empty());
  auto* other = new TButton(form);
  other->SetName("Other");
  other->SetParent(inner);
  delete outer;
  EXPECT_EQ(form->ControlCount(), 0);
  EXPECT_EQ(form->FindComponent("Other"), nullptr) << "the child on the destroyed parent went with it";
  EXPECT_EQ(form->ComponentCount(), 0);
}

// outer is inner's parent, so making inner (or outer itself) its parent would form a cycle. Both
// calls throw and leave outer on the form.
TEST_F(Layout, ControlCannotBecomeItsOwnAncestor) {
  TPanel* outer = Add(form, alNone, {});
  TPanel* inner = Add(outer, alNone, {});
  EXPECT_THROW(outer->SetParent(inner), EInvalidOperation);
  EXPECT_THROW(outer->SetParent(outer), EInvalidOperation);
  EXPECT_EQ(outer->Parent(), form);
}

}  // namespace
