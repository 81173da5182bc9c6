// Anchors and size constraints: a control keeps its anchored sides' distance
// from its parent's when the parent is resized, within its constraints.
#include <gtest/gtest.h>

#include "platform/core/FormText.h"
#include "platform/core/FormWriter.h"
#include "platform/core/FormReader.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "tests/ui/UiTestSupport.h"

using namespace vcl;

namespace {

// Each test starts from a 200 by 100 panel holding a 50 by 20 button at 10,10, so the button's
// right side is 140 and its bottom 70 from the panel's edges.
class AnchorsTest : public vcl::testing::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    form = std::make_unique<TForm>(nullptr);
    panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(0, 0, 200, 100);
    button = new TButton(form.get());
    button->SetParent(panel);
    button->SetBounds(10, 10, 50, 20);
  }
  void TearDown() override {
    // The panel and button have the form as owner and are not deleted here, so their pointers must
    // not be used after this line.
    form.reset();
    UiTest::TearDown();
  }

  std::unique_ptr<TForm> form;
  TPanel* panel = nullptr;
  TButton* button = nullptr;
};

// From 200 by 100 to 300 by 150, right and bottom anchors keep the 140 and 70 gaps: Left = 300 -
// 140 - 50 = 110 and Top = 150 - 70 - 20 = 60. With no anchors the button moves half the growth,
// to 60 and 35.
TEST_F(AnchorsTest, AControlKeepsItsAnchoredSidesWhereTheParentsAre) {
  const struct {
    const char* name;
    TAnchors anchors;
    int width, height;  // the panel's new size
    TRect expected;
  } cases[] = {
      {"left and top: stays", {akLeft, akTop}, 300, 150, Bounds(10, 10, 50, 20)},
      {"left and right: stretches", {akLeft, akTop, akRight}, 300, 150, Bounds(10, 10, 150, 20)},
      {"right and bottom: moves", {akRight, akBottom}, 300, 150, Bounds(110, 60, 50, 20)},
      {"all four: stretches both ways", {akLeft, akTop, akRight, akBottom}, 300, 150, Bounds(10, 10, 150, 70)},
      {"none: keeps its centre", {}, 300, 150, Bounds(60, 35, 50, 20)},
      {"right when shrinking: moves left", {akTop, akRight}, 150, 100, Bounds(-40, 10, 50, 20)},
      {"left and right when shrinking past it: no width", {akLeft, akTop, akRight}, 100, 100, Bounds(10, 10, 0, 20)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case first restores the panel and the button with the default anchors and only then
    // sets its own anchors, so one case's resize cannot shift the next case's start.
    panel->SetBounds(0, 0, 200, 100);
    button->SetAnchors(DefaultAnchors);
    button->SetBounds(10, 10, 50, 20);
    button->SetAnchors(c.anchors);
    panel->SetBounds(0, 0, c.width, c.height);
    EXPECT_EQ(button->BoundsRect(), c.expected);
  }
}

// At 20 by 10 the width would be 50 - 180. Getting 50 by 20 back shows that the kept distances
// were not taken again from the clamped size.
TEST_F(AnchorsTest, ResizingBackRestoresTheBoundsEvenAfterTheWidthRanOut) {
  button->SetAnchors({akLeft, akTop, akRight, akBottom});
  panel->SetBounds(0, 0, 20, 10);
  EXPECT_EQ(button->Width(), 0);
  panel->SetBounds(0, 0, 200, 100);
  EXPECT_EQ(button->BoundsRect(), Bounds(10, 10, 50, 20));
}

// SetLeft(200) turns the 140 right gap into 300 - 250 = 50, so at 250 wide the left side is 250 -
// 50 - 50 = 150.
TEST_F(AnchorsTest, AControlPlacedAgainKeepsTheDistancesOfItsNewPlace) {
  button->SetAnchors({akTop, akRight});
  panel->SetBounds(0, 0, 300, 100);
  button->SetLeft(200);  // 50 from the right edge now
  panel->SetBounds(0, 0, 250, 100);
  EXPECT_EQ(button->Left(), 150);
}

// A 300-wide panel asks for width 150 and gets Max 100; a 150-wide panel asks for 0 and gets Min
// 40.
TEST_F(AnchorsTest, ConstraintsLimitEveryResize) {
  button->Constraints()->SetMinWidth(40);
  button->Constraints()->SetMaxWidth(100);
  button->Constraints()->SetMaxHeight(15);
  EXPECT_EQ(button->Height(), 15) << "a new limit applies at once";
  button->SetAnchors({akLeft, akTop, akRight});
  panel->SetBounds(0, 0, 300, 100);
  EXPECT_EQ(button->Width(), 100);
  panel->SetBounds(0, 0, 150, 100);
  EXPECT_EQ(button->Width(), 40);
  button->SetWidth(500);
  EXPECT_EQ(button->Width(), 100);
}

// Growing the form by 100 and 60 makes List 300 by 180 and moves Close to 316. A request for 100
// by 100 is held at the minimums read from the text.
TEST_F(AnchorsTest, AFormReadFromItsDescriptionKeepsItsLayoutWhenResized) {
  constexpr std::string_view text = R"(object Form1: TForm
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  Constraints.MinHeight = 150
  Constraints.MinWidth = 200
  Caption = 'Resizable'
  object List: TListBox
    Left = 8
    Top = 8
    Width = 200
    Height = 120
    Anchors = [akLeft, akTop, akRight, akBottom]
    TabOrder = 0
  end
  object Close: TButton
    Left = 216
    Top = 8
    Width = 75
    Height = 25
    Anchors = [akTop, akRight]
    Caption = 'Close'
    TabOrder = 1
  end
end
)";
  TForm read(nullptr);
  ReadComponentFromDescription(ParseFormText(text), &read);
  read.SetBounds(0, 0, 400, 260);
  EXPECT_EQ(As<TControl>(read.FindComponent("List"))->BoundsRect(), Bounds(8, 8, 300, 180));
  EXPECT_EQ(As<TControl>(read.FindComponent("Close"))->Left(), 316);
  read.SetBounds(0, 0, 100, 100);
  EXPECT_EQ(read.Width(), 200);
  EXPECT_EQ(read.Height(), 150);
  read.SetBounds(0, 0, 300, 200);
  const std::string written = FormToText(WriteComponentToDescription(&read));
  for (const char* line : {"Constraints.MinHeight = 150", "Constraints.MinWidth = 200", "Anchors = [akTop, akRight]",
                           "Anchors = [akLeft, akTop, akRight, akBottom]"})
    EXPECT_NE(written.find(line), std::string::npos) << line << " in\n" << written;
}

}  // namespace
