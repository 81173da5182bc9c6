// Drawing only what changed: the demo wizard stepped through by keys and
// clicks, each step's picture painted from the damage alone against the same
// form painted whole; and what an event that changes nothing paints.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "demo/vxWizards1.h"
#include "platform/display/Looks.h"
#include "platform/display/Png.h"
#include "platform/ui/Application.h"
#include "tests/display/DisplayTestSupport.h"

namespace vcl {
namespace {

// Formats a rectangle as its two corners: {1, 2, 3, 4} gives "(1, 2)-(3, 4)".
std::string Describe(const TRect& r) {
  return "(" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ")-(" + std::to_string(r.Right) + ", " +
         std::to_string(r.Bottom) + ")";
}

// The kept picture lives across the steps of a test and is only ever repainted from damage. Any
// region that is damaged but not reported therefore shows up as a difference from a fresh whole
// rendering.
class DamageTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The wizard has no owner, so unique_ptr alone destroys it, after TearDown hides it.
    wizard.reset(TCustomForm::Create<vx::TvxWizard1>(nullptr));
    wizard->Show();
    Settle();
    // This gives the picture its first contents once the wizard has settled; every Step then
    // paints only its damage on top of it.
    RepaintForm(*wizard, picture);
  }
  void TearDown() override {
    wizard->Hide();
    wizard.reset();
  }

  void Settle() {
    // What the loop does before it waits: the queued input and the idle work.
    while (Application->MessagePending()) Application->HandleMessage();
  }

  // Carries out one step, paints its damage into the kept picture, and
  // compares that with the form painted whole.
  void Step(const std::string& What, const std::function<void()>& Action) {
    SCOPED_TRACE(What);
    Action();
    Settle();
    // Only the damage since the last repaint is painted into the kept picture.
    RepaintForm(*wizard, picture);
    const TFramebuffer whole = RenderForm(*wizard);
    if (picture == whole) return;
    // The counter goes up once per failing step, so the .actual and .whole files of one step share
    // a number and later failures do not overwrite earlier ones.
    WritePng(picture, "damage-" + std::to_string(++failures) + ".actual.png");
    WritePng(whole, "damage-" + std::to_string(failures) + ".whole.png");
    ADD_FAILURE() << "the picture painted in steps differs from the whole form within "
                  << Describe(ChangedArea(whole, picture));
  }

  // The damage of the wizard in the coordinates of its client area.
  TRect DamageInClient() const {
    const TRect in = wizard->BorderInsets();
    TDamage damage;
    for (const TRect& r : wizard->TakeDamage()) damage.Add(r);
    return OffsetRect(damage.Bounds(), -in.Left, -in.Top);
  }
  static TRect PlaceInClient(const TControl& control) {
    // A control's client origin, less its own border insets, is its outer top-left corner.
    const TPoint at = control.ClientOriginInForm();
    const TRect in = control.BorderInsets();
    return Bounds(at.X - in.Left, at.Y - in.Top, control.Width(), control.Height());
  }

  std::unique_ptr<vx::TvxWizard1> wizard;
  TFramebuffer picture;
  int failures = 0;
};

TEST_F(DamageTest, EveryStepOfTheDemoWizardPaintedFromItsDamageEqualsTheWholeForm) {
  TInputDriver& input = Application->Input();
  // The steps run in order and each starts from the state the one before left, so moving, adding
  // or removing a step changes what the later ones see.
  Step("Next to the second page", [&] { input.PressKey('N', {ssAlt}); });
  Step("typing a wrong digit", [&] { input.TypeText("9"); });
  Step("Backspace", [&] { input.PressKey(VK_BACK); });
  Step("selecting all and typing 123", [&] {
    wizard->Edit123->SelectAll();
    input.TypeText("123");
  });
  Step("Tab to the buttons", [&] { input.PressKey(VK_TAB); });
  Step("Shift+Tab back to the edit box", [&] { input.PressKey(VK_TAB, {ssShift}); });
  Step("Next to the third page", [&] { input.PressKey(VK_RETURN); });
  Step("choosing Continue", [&] { input.Click(wizard->RContinue); });
  Step("the arrow back to Finish", [&] { input.PressKey(VK_UP); });
  Step("and to Continue again", [&] { input.PressKey(VK_DOWN); });
  Step("Next to the last page", [&] { input.Click(wizard->BNext); });
  Step("choosing the second page to go back to", [&] { input.Click(wizard->RSecond); });
  Step("Back", [&] { input.PressKey('B', {ssAlt}); });
  Step("Back to the start", [&] { input.PressKey('B', {ssAlt}); });
  // The control state is set directly, without a mouse event, so only the button's look changes.
  Step("a button held down", [&] { wizard->BNext->SetControlState(csLButtonDown, true); });
  Step("and let go", [&] { wizard->BNext->SetControlState(csLButtonDown, false); });
  Step("a label moved and grown", [&] { wizard->Label1->SetBounds(20, 120, 300, 60); });
  Step("and hidden", [&] { wizard->Label1->Hide(); });
  Step("a caption changed", [&] { wizard->SetCaption("Another caption"); });
}

TEST_F(DamageTest, AnEventThatChangesNothingPaintsNothing) {
  TInputDriver& input = Application->Input();
  const TRect label = PlaceInClient(*wizard->Label1);
  // This point lies 2 pixels inside the label's top-left corner, so the mouse is surely over it.
  const TPoint overLabel{label.Left + 2, label.Top + 2};
  for (const auto& [what, action] : std::initializer_list<std::pair<const char*, std::function<void()>>>{
           {"Alt pressed and released alone", [&] { input.PressKey(VK_MENU); }},
           {"the mouse moved over a label", [&] { input.MouseMove(wizard.get(), overLabel); }},
           {"a caption set to what it is", [&] { wizard->Label1->SetCaption(wizard->Label1->Caption()); }},
       }) {
    SCOPED_TRACE(what);
    action();
    Settle();
    EXPECT_FALSE(wizard->Damaged());
    // RepaintForm returns the rectangles it painted; none may be painted when nothing was damaged.
    EXPECT_TRUE(RepaintForm(*wizard, picture).empty());
  }
}

// A window framed by a window manager shows the client area only: damage
// beyond it, as the caption bar's, is not painted, and what is shown stays
// exact.
TEST_F(DamageTest, ADisplayThatShowsPartOfTheFormPaintsThatPartAlone) {
  const TRect in = wizard->BorderInsets();
  // The client area in form coordinates is the form less its insets on all four sides.
  const TRect client{in.Left, in.Top, wizard->Width() - in.Right, wizard->Height() - in.Bottom};
  // This copy keeps the caption bar as it was, to show later that it was left alone.
  const TFramebuffer before = picture;
  wizard->SetCaption("Another caption");
  Application->Input().PressKey('N', {ssAlt});
  Settle();
  TRepaint shown;
  // Painting is limited to the client area, as a display that frames the window itself would need.
  shown.Within = client;
  const std::vector<TRect> painted = RepaintForm(*wizard, picture, shown);
  ASSERT_FALSE(painted.empty());
  // A rectangle lies wholly inside the client area exactly when its intersection with it is the
  // rectangle itself.
  for (const TRect& r : painted) EXPECT_EQ(IntersectRect(r, client), r) << Describe(r);
  const TFramebuffer whole = RenderForm(*wizard);
  EXPECT_TRUE(picture.Crop(client) == whole.Crop(client)) << "the client area is not the whole form's";
  EXPECT_TRUE(picture.Crop({0, 0, wizard->Width(), in.Top}) == before.Crop({0, 0, wizard->Width(), in.Top}))
      << "the caption bar was painted";
  // The new caption does change the whole rendering's caption bar, so the check before it could
  // not pass merely because nothing there changed.
  EXPECT_FALSE(whole.Crop({0, 0, wizard->Width(), in.Top}) == before.Crop({0, 0, wizard->Width(), in.Top}))
      << "the caption bar would look the same anyway";
}

TEST_F(DamageTest, TypingRepaintsTheEditBoxAlone) {
  Application->Input().PressKey('N', {ssAlt});
  Settle();
  // This repaint takes up the damage of turning the page, so the damage checked next comes from
  // typing alone.
  RepaintForm(*wizard, picture);
  Application->Input().TypeText("7");
  Settle();
  const TRect edit = PlaceInClient(*wizard->Edit123);
  const TRect damage = DamageInClient();
  EXPECT_FALSE(IsEmptyRect(damage));
  // The damage must be non-empty and lie wholly within the edit box's outer rectangle.
  EXPECT_EQ(IntersectRect(damage, edit), damage) << "damage " << Describe(damage) << ", edit box " << Describe(edit);
}

}  // namespace
}  // namespace vcl
