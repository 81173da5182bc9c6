// Laying out a designed form with the mouse and the keyboard, through the
// input driver as a display sends a person's input.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "host/DesignClipboard.h"
#include "host/DesignControls.h"
#include "host/DesignGeometry.h"
#include "host/DesignWindow.h"
#include "host/TabOrderDialog.h"
#include "platform/display/Looks.h"
#include "platform/display/Png.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "tests/host/DesignerTestSupport.h"

namespace vx {
namespace {

using namespace vcl;
using vcl::TPoint;  // not the one of X11

// Snap rounds to the nearest multiple of the grid, and a value at half a step goes up: 4 on 8
// gives 8 and 13 gives 16, -3 gives 0 and -5 gives -8. A grid of 0 or 1 leaves the value as it is.
TEST(DesignGeometry, SnapsToTheNearestGridLine) {
  const struct {
    int value, grid, snapped;
  } cases[] = {{0, 8, 0}, {3, 8, 0}, {4, 8, 8}, {13, 8, 16}, {-3, 8, 0}, {-5, 8, -8}, {13, 0, 13}, {13, 1, 13}};
  for (const auto& c : cases) EXPECT_EQ(Snap(c.value, c.grid), c.snapped) << c.value << " on " << c.grid;
}

TEST(DesignGeometry, HandlesResizeTheSidesTheyLieOn) {
  const TRect r = Bounds(10, 20, 100, 50);  // handles at x 10, 57, 105 and y 20, 42, 65
  EXPECT_EQ(HandleAt(r, {11, 21}), THandle::TopLeft);
  // The point (59,44) lies where the middle x and middle y of the handles cross, but no handle
  // sits there.
  EXPECT_EQ(HandleAt(r, {59, 44}), THandle::None) << "no handle in the middle";
  EXPECT_EQ(HandleAt(r, {109, 69}), THandle::BottomRight);
  EXPECT_EQ(HandleAt(r, {9, 44}), THandle::Left) << "a pixel beside a handle counts";
  EXPECT_EQ(HandleAt(r, {30, 30}), THandle::None);

  // With grid 8 the moved corner snaps: the right edge, 110+13 = 123, goes to 120, and the bottom,
  // 70+7 = 77, goes to 80. With grid 0 the offsets stand unchanged.
  EXPECT_EQ(ResizedByHandle(r, THandle::BottomRight, 13, 7, 8), (TRect{10, 20, 120, 80}));
  EXPECT_EQ(ResizedByHandle(r, THandle::BottomRight, 13, 7, 0), (TRect{10, 20, 123, 77}));
  // The top handle takes only the vertical offset of -5, so the dx of 13 is ignored.
  EXPECT_EQ(ResizedByHandle(r, THandle::Top, 13, -5, 0), (TRect{10, 15, 110, 70})) << "a side handle keeps the width";
  // Moving the left edge by 500 would put it past the right edge at 110, so it stops at 109.
  EXPECT_EQ(ResizedByHandle(r, THandle::Left, 500, 0, 0), (TRect{109, 20, 110, 70})) << "never narrower than a pixel";
}

// From (100,100), the button at 160 is nearer to the right than the one at 190, so it wins even
// though it sits 10 pixels off the line. The button at (70,20) lies left of every other one, so it
// has no left neighbour.
TEST(DesignGeometry, AnArrowLeadsToTheNearestSiblingThatWay) {
  TPanel parent(nullptr);
  // The panel is both owner and parent of each button, so all five buttons are siblings and the
  // panel frees them.
  auto add = [&](int left, int top) {
    auto* c = new TButton(&parent);
    c->SetParent(&parent);
    c->SetBounds(left, top, 20, 20);
    return c;
  };
  TButton* from = add(100, 100);
  TButton* right = add(160, 110);
  TButton* farRightInLine = add(190, 100);
  TButton* below = add(100, 200);
  TButton* up = add(70, 20);
  EXPECT_EQ(NeighbourOf(*from, VK_RIGHT), right);
  EXPECT_EQ(NeighbourOf(*right, VK_RIGHT), farRightInLine);
  EXPECT_EQ(NeighbourOf(*from, VK_DOWN), below);
  EXPECT_EQ(NeighbourOf(*from, VK_UP), up);
  EXPECT_EQ(NeighbourOf(*up, VK_LEFT), nullptr);
}

// The wizard of the designer tests in a design window with the package's
// palette, two buttons on its second page (which lies above the first).
class DesignSurfaceTest : public testing::FormDesignerTest {
protected:
  void SetUp() override {
    FormDesignerTest::SetUp();
    // The global Application is replaced for each test and restored in TearDown. Its OnException
    // sends every message raised while input is handled to Report.
    FSavedApplication = Application;
    Application = new TApplication(nullptr);
    Application->SetOnException(TExceptionEvent(this, &DesignSurfaceTest::Report));
    FPaletteForm.reset(new TForm(nullptr));
    palette = std::make_unique<TPaletteStrip>(FPaletteForm.get(), package->Registry(), package->Module());
    window = std::make_unique<TDesignWindow>(*project, *project->FindModule("vxWizard1"), package->Registry(),
                                             package->Module(), palette.get(), FOut);
    window->Show();
    page = As<TWinControl>(Find("vxWizardPage2"));
    // Buttons are placed at left 16 and 120 (16+104), top 16, size 75 by 25. CreateComponent names
    // them Button1 and Button2, and the tests look them up by those names.
    for (int i = 0; i < 2; ++i)
      window->Designer().CreateComponent(TButton::StaticClass(), page, 16 + 104 * i, 16, 75, 25);
    window->Designer().Save();  // unchanged from here
    // The history starts after the buttons exist, so no undo can go back past this state.
    window->Designer().StartHistory();
  }
  void TearDown() override {
    // The window goes before the palette it was given, and the palette before the form it lives
    // on.
    window.reset();
    palette.reset();
    FPaletteForm.reset();
    // Pending messages run while the test's Application still exists; only after that is the saved
    // one put back.
    Application->ProcessMessages();
    delete Application;
    Application = FSavedApplication;
    // Any exception that Report took fails the test here. A test that expects one clears reported
    // itself.
    EXPECT_TRUE(reported.empty()) << reported.front();
    FormDesignerTest::TearDown();
  }

  TCustomForm* Form() { return window->Form(); }
  TComponent* Find(const std::string& name) { return window->Designer().FindComponent(name); }
  TControl* Control(const std::string& name) { return As<TControl>(Find(name)); }
  // Gives the control's rectangle in form coordinates, the ones Press and Drag pass to the input
  // driver, whatever the control's parent.
  TRect InForm(const std::string& name) { return RectInForm(*Control(name)); }
  // By default the point lies 10 pixels in from the top left corner.
  static TPoint Inside(const TRect& r, int dx = 10, int dy = 10) { return {r.Left + dx, r.Top + dy}; }
  std::vector<TComponent*> Selected() { return window->Designer().Selections(); }

  // A press and a release where a display sends the click after the release.
  void Press(TPoint at, TShiftState shift = {}) {
    Application->Input().MouseDown(Form(), at, mbLeft, shift);
    Application->Input().MouseUp(Form(), at, mbLeft, shift);
    Application->Input().ClickAt(Form(), at);
    // Messages posted by the input run before the test inspects the designer.
    Application->ProcessMessages();
  }
  void Drag(TPoint from, TPoint to, TShiftState shift = {}) {
    Application->Input().MouseDown(Form(), from, mbLeft, shift);
    // Passing through the midpoint gives the designer a move before the final one, and the button
    // is released at the target.
    Application->Input().MouseMove(Form(), {(from.X + to.X) / 2, (from.Y + to.Y) / 2}, shift);
    Application->Input().MouseMove(Form(), to, shift);
    Application->Input().MouseUp(Form(), to, mbLeft, shift);
    Application->ProcessMessages();
  }
  void Key(TKeyCode key, TShiftState shift = {}) {
    Application->Input().PressKey(key, shift);
    Application->ProcessMessages();
  }
  // An item of the design window's menu, opened on the control.
  void Choose(const std::string& control, const std::string& item) {
    Application->Input().ChooseMenuItem(Control(control), item);
    Application->ProcessMessages();
  }

  std::unique_ptr<TPaletteStrip> palette;
  std::unique_ptr<TDesignWindow> window;
  // This pointer is into the form. An undo that remakes the form leaves it stale, so tests that
  // undo look it up again.
  TWinControl* page = nullptr;
  std::vector<std::string> reported;

private:
  // Collects each message raised while input was handled; TearDown expects the list to be empty.
  void Report(TObject*, const Exception& E) { reported.push_back(E.Message()); }
  TApplication* FSavedApplication = nullptr;
  std::unique_ptr<TForm> FPaletteForm;
  std::ostringstream FOut;
};

TEST_F(DesignSurfaceTest, ClicksShiftClicksAndARubberBandSelect) {
  TComponent* b1 = Find("Button1");
  TComponent* b2 = Find("Button2");
  Press(Inside(InForm("Button1")));
  EXPECT_EQ(Selected(), std::vector{b1});
  Press(Inside(InForm("Button2")), {ssShift});
  EXPECT_EQ(Selected(), (std::vector{b1, b2}));
  EXPECT_TRUE(window->IsSelected(Control("Button1")));
  EXPECT_TRUE(window->IsSelected(Control("Button2")));
  Press(Inside(InForm("Button1")), {ssShift});
  EXPECT_EQ(Selected(), std::vector{b2}) << "a second Shift+click takes it out";

  // A drag on the client-aligned page spans a band over what it touches.
  const TRect p = InForm("vxWizardPage2"), r1 = InForm("Button1");
  // (Beside the page list's icon at the top left.)
  Drag(Inside(p, 2, 50), {r1.Right + 40, r1.Top + 3});
  // The band ends 40 pixels past Button1's right edge (91 in the page, so 131), which is beyond
  // Button2's left at 120. It also ends 3 pixels below their tops, so touching is enough to select
  // both.
  EXPECT_EQ(Selected(), (std::vector{b1, b2}));
  EXPECT_EQ(window->Surface().Band(), TRect{}) << "the band is gone after the release";
  Press(Inside(p, 2, 50));
  EXPECT_EQ(Selected(), std::vector<TComponent*>{page}) << "a click on the page selects it";
  // Selecting, by click or by band, never marks the form as modified.
  EXPECT_FALSE(window->Designer().IsModified());
}

TEST_F(DesignSurfaceTest, EscapeTabAndArrowsWalkTheComponents) {
  Press(Inside(InForm("Button2")));
  Key(VK_LEFT);
  // Button1 is the only sibling to the left of Button2.
  EXPECT_EQ(window->Designer().Selection(), Find("Button1")) << "a plain arrow selects the neighbour";
  Key(VK_TAB);
  EXPECT_EQ(window->Designer().Selection(), Find("Button2"));
  Key(VK_TAB, {ssShift});
  Key(VK_TAB, {ssShift});
  // Button2 is the last component made, so two steps back from it reach the third component from
  // the end of the form's list.
  EXPECT_EQ(Form()->Components(Form()->ComponentCount() - 3), window->Designer().Selection())
      << "Shift+Tab walks back";
  Press(Inside(InForm("Button1")));
  // Each Escape selects the parent of the selection: Button1's page, then Place. The fourth Escape
  // reaches the form itself.
  Key(VK_ESCAPE);
  EXPECT_EQ(window->Designer().Selection(), page);
  Key(VK_ESCAPE);
  EXPECT_EQ(window->Designer().Selection(), Find("Place"));
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_EQ(window->Designer().Selection(), Form());
  EXPECT_FALSE(window->Designer().IsModified());
}

TEST_F(DesignSurfaceTest, DraggingMovesTheSelectionOnTheGridOrFreelyWithAlt) {
  Press(Inside(InForm("Button1")));
  Press(Inside(InForm("Button2")), {ssShift});
  const TRect b1 = Control("Button1")->BoundsRect(), b2 = Control("Button2")->BoundsRect();
  Drag(Inside(InForm("Button1")), Inside(InForm("Button1"), 10 + 13, 10 + 7));
  // Both buttons were selected before the drag, so the move applies to each of them.
  EXPECT_EQ(Control("Button1")->BoundsRect(), Bounds(32, 24, 75, 25)) << "16+13 and 16+7 snap to the grid";
  EXPECT_EQ(Control("Button2")->Left() - Control("Button1")->Left(), b2.Left - b1.Left) << "they move together";
  EXPECT_TRUE(window->Designer().IsModified());

  Drag(Inside(InForm("Button1")), Inside(InForm("Button1"), 10 + 13, 10 + 7), {ssAlt});
  EXPECT_EQ(Control("Button1")->BoundsRect(), Bounds(32 + 13, 24 + 7, 75, 25));
  // Button2 moved by the same 16 as Button1 in the snapped drag and by 13 in the free one, so the
  // gap of 104 between them is kept.
  EXPECT_EQ(Control("Button2")->BoundsRect(), Bounds(b2.Left + 16 + 13, 24 + 7, 75, 25));

  // An aligned control keeps its bounds.
  const TRect pageBounds = page->BoundsRect();
  // The page is aligned to its parent's client area, so Ctrl+Right leaves it where it is.
  Press(Inside(InForm("vxWizardPage2"), 2, 50));
  ASSERT_EQ(Selected(), std::vector<TComponent*>{page});
  Key(VK_RIGHT, {ssCtrl});
  EXPECT_EQ(page->BoundsRect(), pageBounds);
}

TEST_F(DesignSurfaceTest, ADropOnAnotherContainerMovesTheControlsIntoIt) {
  // Panel1 sits on the same page as the buttons, below them, at 16,80 with size 200 by 100.
  auto* panel = As<TWinControl>(window->Designer().CreateComponent(TPanel::StaticClass(), page, 16, 80, 200, 100));
  const TRect before = InForm("Button1");
  const TRect target = InForm("Panel1");
  Press(Inside(before));
  Drag(Inside(before), Inside(target, 40, 40), {ssAlt});
  EXPECT_EQ(Control("Button1")->Parent(), panel);
  // The button was grabbed 10 pixels in and dropped 40 pixels into the panel, so its corner lies
  // 30 pixels in; Alt stops the grid from moving it.
  EXPECT_EQ(InForm("Button1"), Bounds(target.Left + 30, target.Top + 30, 75, 25)) << "it lies where it was dropped";
  EXPECT_EQ(Control("Button2")->Parent(), page);
}

TEST_F(DesignSurfaceTest, KeysMoveAndResizeTheSelection) {
  Press(Inside(InForm("Button1")));
  // Ctrl+arrow moves the control one pixel and Shift+arrow resizes it one pixel at the right or
  // bottom. Ctrl+Shift+arrow moves a whole grid step, so the top goes from 16 to 8.
  const struct {
    TKeyCode key;
    TShiftState shift;
    TRect bounds;
  } steps[] = {
      {VK_RIGHT, {ssCtrl}, Bounds(17, 16, 75, 25)},
      {VK_DOWN, {ssShift}, Bounds(17, 16, 75, 26)},
      {VK_LEFT, {ssShift}, Bounds(17, 16, 74, 26)},
      {VK_UP, {ssCtrl, ssShift}, Bounds(17, 8, 74, 26)},
  };
  for (const auto& step : steps) {
    Key(step.key, step.shift);
    EXPECT_EQ(Control("Button1")->BoundsRect(), step.bounds) << step.key;
  }
  EXPECT_TRUE(window->Designer().IsModified());
}

TEST_F(DesignSurfaceTest, TheHandlesResizeOnTheGrid) {
  Press(Inside(InForm("Button1")));
  const TRect r = InForm("Button1");
  // The press lands 2 pixels inside the bottom right corner, which is where its handle lies. The
  // drag then adds 22 to the width and 12 to the height.
  Drag({r.Right - 2, r.Bottom - 2}, {r.Right + 20, r.Bottom + 10});
  EXPECT_EQ(Control("Button1")->BoundsRect(), (TRect{16, 16, 112, 56})) << "91+22 and 41+12 snap";
  const TRect s = InForm("Button1");
  // The press lands in the middle of the left side handle and the drag goes 10 pixels left. With
  // Alt the left edge goes from 16 to 6 unsnapped, and the 40-pixel drop leaves the height alone.
  Drag({s.Left + 1, s.Top + (s.Height() - kHandleSize) / 2 + 1}, {s.Left - 9, s.Top + 40}, {ssAlt});
  EXPECT_EQ(Control("Button1")->BoundsRect(), (TRect{6, 16, 112, 56})) << "the left handle leaves the height";
  EXPECT_EQ(Selected(), std::vector{Find("Button1")});
}

TEST_F(DesignSurfaceTest, APickedClassIsCreatedWhereARectangleIsDraggedOrAtAClick) {
  palette->Pick(TButton::StaticClass());
  const TRect p = InForm("vxWizardPage2");
  // The dragged rectangle, from 30,60 to 150,93 in the page, snaps to 32,64 and 152,96.
  Drag(Inside(p, 30, 60), Inside(p, 150, 93));
  TControl* made = Control("Button3");
  EXPECT_EQ(made->Parent(), page);
  EXPECT_EQ(made->BoundsRect(), (TRect{32, 64, 152, 96}));
  EXPECT_EQ(Selected(), std::vector<TComponent*>{made});
  // Creating a component clears the pick, so the next click selects rather than creates.
  EXPECT_EQ(palette->Picked(), nullptr);

  palette->Pick(TButton::StaticClass());
  Press(Inside(p, 30, 120));
  // The click's point is used unsnapped, so 30 and 120 stay as they are.
  EXPECT_EQ(Control("Button4")->BoundsRect(), Bounds(30, 120, 75, 25)) << "a click makes the default size";
  EXPECT_EQ(Form()->FindComponent("Button5"), nullptr) << "the click after the release made a second one";
}

// A new selection repaints the controls marked before and now, not the form,
// and the picture painted from that damage is the form painted whole.
TEST_F(DesignSurfaceTest, SelectingRepaintsTheMarkedControlsAndLeavesNoHandleBehind) {
  TFramebuffer shown = RenderForm(*Form());
  // Damage left over from the first render is cleared, so RepaintForm sees only what each
  // selection change marks.
  Form()->TakeDamage();
  const TRect whole{0, 0, Form()->Width(), Form()->Height()};
  for (const char* name : {"Button1", "Button2", "vxWizardPage2"}) {
    SCOPED_TRACE(name);
    window->Designer().SelectComponent(Find(name));
    window->SelectionChanged();
    // Each rectangle repainted must be smaller than the whole form, and painting only those areas
    // over the old picture must give a fresh full render.
    for (const TRect& area : RepaintForm(*Form(), shown)) EXPECT_NE(area, whole);
    EXPECT_TRUE(shown == RenderForm(*Form()));
  }
}

TEST_F(DesignSurfaceTest, APanelWithoutBevelsShowsADashedOutline) {
  const TFramebuffer picture = RenderForm(*Form());
  const TRect p = InForm("vxWizardPage2");
  const TRect in = Form()->BorderInsets();
  // The picture includes the form's border, so page coordinates are shifted by the border insets.
  auto at = [&](int x, int y) { return picture.At(in.Left + x, in.Top + y); };
  EXPECT_EQ(at(p.Left, p.Bottom - 1), PixelOf(clBtnShadow));
  EXPECT_EQ(at(p.Left + 4, p.Bottom - 1), PixelOf(page->Color())) << "a dash has a gap";
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

// Steps that only moved or sized controls are put back on the form as it is;
// any other step remakes the form from its text. Both end at the same text.
TEST_F(DesignSurfaceTest, MovesAndSizesAreUndoneInPlaceAndOtherStepsByRemakingTheForm) {
  TFormDesigner& designer = window->Designer();
  const std::string opened = designer.FormText();
  TCustomForm* const form = Form();
  Press(Inside(InForm("Button1")));
  Drag(Inside(InForm("Button1")), Inside(InForm("Button1"), 30, 20));
  Key(VK_RIGHT, {ssShift});
  const std::string moved = designer.FormText();
  // The first undo takes back the Shift+Right resize, and the second takes back the drag.
  Key('Z', {ssCtrl});
  Key('Z', {ssCtrl});
  EXPECT_EQ(designer.FormText(), opened);
  EXPECT_EQ(Form(), form) << "a move and a resize put back in place";
  Key('Y', {ssCtrl});
  Key('Y', {ssCtrl});
  EXPECT_EQ(designer.FormText(), moved);
  // Delete removes Button1, which the earlier press selected. Undoing a delete rebuilds the form
  // from its text, so the window then holds a different form object.
  Key(VK_DELETE);
  Key('Z', {ssCtrl});
  EXPECT_EQ(designer.FormText(), moved);
  EXPECT_NE(Form(), form) << "a delete undone remakes the form";
}

TEST_F(DesignSurfaceTest, EveryStepUndoesToTheFormTextBeforeItAndRedoes) {
  TFormDesigner& designer = window->Designer();
  // These are the files as they stand before any step; the final Save must write them back byte
  // for byte.
  const std::string saved = testing::ReadText(folder / "Unit1.dfm");
  const std::string source = testing::ReadText(folder / "Unit1.pas");
  std::vector<std::string> texts{designer.FormText()};
  Press(Inside(InForm("Button1")));
  Drag(Inside(InForm("Button1")), Inside(InForm("Button1"), 30, 20));
  texts.push_back(designer.FormText());
  Key(VK_RIGHT, {ssShift});
  texts.push_back(designer.FormText());
  palette->Pick(TButton::StaticClass());
  Drag(Inside(InForm("vxWizardPage2"), 20, 100), Inside(InForm("vxWizardPage2"), 100, 140));
  texts.push_back(designer.FormText());
  Key(VK_DELETE);  // the new button
  texts.push_back(designer.FormText());
  Press(Inside(InForm("Button2")));
  Key(VK_DELETE);
  texts.push_back(designer.FormText());
  ASSERT_EQ(Form()->FindComponent("Button2"), nullptr);
  // Each of the five steps must change the form text: move, resize, create, delete Button3, delete
  // Button2.
  for (std::size_t i = 1; i < texts.size(); ++i) ASSERT_NE(texts[i], texts[i - 1]) << "step " << i << " changed nothing";
  EXPECT_EQ(designer.UndoName(), "Delete");
  // Button1 is selected now so that, after all the undos, the selection can be checked by name.
  Press(Inside(InForm("Button1")));

  for (std::size_t i = texts.size() - 1; i > 0; --i) {
    Key('Z', {ssCtrl});
    EXPECT_EQ(designer.FormText(), texts[i - 1]) << "undoing step " << i;
  }
  EXPECT_FALSE(designer.Undo()) << "nothing before the form as opened";
  EXPECT_EQ(designer.RedoName(), "Move");
  EXPECT_EQ(Selected(), std::vector{Find("Button1")}) << "the selection keeps its names";
  // Ctrl+Y and Ctrl+Shift+Z both redo, so from the opened text these two reach texts[2].
  Key('Y', {ssCtrl});
  Key('Z', {ssCtrl, ssShift});
  EXPECT_EQ(designer.FormText(), texts[2]);
  // Two undos go back to texts[0]. From there all five steps redo in order, and a sixth redo has
  // nothing left.
  Key('Z', {ssCtrl});
  Key('Z', {ssCtrl});
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(designer.Redo());
  EXPECT_FALSE(designer.Redo());
  EXPECT_EQ(designer.FormText(), texts.back());
  Key('Z', {ssCtrl});
  Key('Z', {ssCtrl});
  // Two undos from the end bring back Button2 and then Button3, which leaves the create as the
  // last step done.
  EXPECT_EQ(designer.FormText(), texts[3]) << "Button3 back, Button2 too";
  Press(Inside(InForm("Button3")));
  designer.Save();
  EXPECT_NE(testing::ReadText(folder / "Unit1.pas").find("Button3: TButton;"), std::string::npos);
  EXPECT_EQ(designer.UndoName(), "Create") << "saving keeps the history";

  // Back to the form as saved at the start: the same bytes, the same unit.
  for (int i = 0; i < 3; ++i) Key('Z', {ssCtrl});
  // Three undos from texts[3] take back the create, the resize and the move.
  designer.Save();
  EXPECT_EQ(testing::ReadText(folder / "Unit1.dfm"), saved);
  EXPECT_EQ(testing::ReadText(folder / "Unit1.pas"), source);
  EXPECT_TRUE(Form()->Showing()) << "the form made anew is shown in the old one's place";
  EXPECT_EQ(Form()->Designer(), window.get());
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

TEST_F(DesignSurfaceTest, CopiedPagesPasteWithFreeNamesAndLinkTheCopies) {
  // Button1 lies on vxWizardPage2, so copying it with its page writes it into the clipboard text
  // only once.
  window->Designer().SetSelections({Find("vxWizardPage1"), Find("vxWizardPage2"), Find("Button1")});
  Key('C', {ssCtrl});
  const std::string copied = Clipboard().AsText();
  EXPECT_TRUE(copied.starts_with("object vxWizardPage1: TvxWizardPage\n")) << copied;
  EXPECT_EQ(copied.find("object Button1"), copied.rfind("object Button1")) << "Button1 goes once, with its page";

  window->Designer().SelectComponent(Find("Place"));
  // With Place selected, the pages are pasted into it. Names 1 and 2 are taken, so the copies get
  // 3 and 4, and the copy of Button1 becomes Button3.
  Key('V', {ssCtrl});
  const std::vector<TComponent*> pasted = Selected();
  ASSERT_EQ(pasted.size(), 2u);
  EXPECT_EQ(pasted[0]->Name(), "vxWizardPage3");
  EXPECT_EQ(pasted[1]->Name(), "vxWizardPage4");
  EXPECT_EQ(Control("Button3")->Parent(), pasted[1]);
  EXPECT_EQ(Control("Button3")->BoundsRect(), Control("Button1")->BoundsRect());
  // The pasted pages' NextPage and BackPage point at each other, not at the pages they were copied
  // from.
  const std::string text = ComponentsToText(*Form(), pasted);
  EXPECT_NE(text.find("NextPage = vxWizardPage4\n"), std::string::npos) << text;
  EXPECT_NE(text.find("BackPage = vxWizardPage3\n"), std::string::npos) << text;
  EXPECT_NE(text.find("OnEnter = vxWizardPage1Enter\n"), std::string::npos) << "handlers stay: " << text;

  // Pasted again beside a control: onto its page.
  window->Designer().SelectComponent(Find("Button1"));
  // The class is TButton even though the name is Edit1; only the name is checked.
  Clipboard().SetAsText("object Edit1: TButton\n  Left = 3\n  Top = 4\nend\n");
  Key('V', {ssCtrl});
  EXPECT_EQ(Control("Edit1")->Parent(), page);

  // Text holding no components raises an exception, which reaches Report. The list is cleared
  // afterwards so TearDown passes.
  Clipboard().SetAsText("no components here");
  Key('V', {ssCtrl});
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], "The clipboard holds no components");
  reported.clear();
}

TEST_F(DesignSurfaceTest, CutTakesTheSelectionAwayAndUndoBringsItBack) {
  const std::string before = window->Designer().FormText();
  Press(Inside(InForm("Button1")));
  Press(Inside(InForm("Button2")), {ssShift});
  Key('X', {ssCtrl});
  EXPECT_EQ(Form()->FindComponent("Button1"), nullptr);
  EXPECT_EQ(window->Designer().UndoName(), "Cut");
  Key('Z', {ssCtrl});
  EXPECT_EQ(window->Designer().FormText(), before);
  window->Designer().SelectComponent(Find("vxWizardPage2"));  // the undo made the form anew
  // The clipboard still holds the cut buttons. Button1 and Button2 exist again, so the pasted
  // copies are named Button3 and Button4.
  Key('V', {ssCtrl});
  EXPECT_EQ(Selected(), (std::vector{Find("Button3"), Find("Button4")}));
  EXPECT_EQ(window->Designer().UndoName(), "Paste");
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

// The picture compared with tests/host/golden/NAME.png pixel for pixel;
// VX_UPDATE_GOLDEN=1 in the environment writes it instead.
bool MatchesGolden(const TFramebuffer& picture, const std::string& name) {
  const std::string golden = std::string(VX_GOLDEN_DIR) + "/" + name + ".png";
  // When the variable is "1", the picture is written first, so the comparison that follows reads
  // it back and passes. Any other value only compares.
  if (const char* update = std::getenv("VX_UPDATE_GOLDEN"); update && std::string(update) == "1")
    WritePng(picture, golden);
  return picture == ReadPng(golden);
}

TEST_F(DesignSurfaceTest, AMultipleSelectionLooksAsItsGoldenPicture) {
  Press(Inside(InForm("Button1")));
  Press(Inside(InForm("Button2")), {ssShift});
  // Both buttons are selected, so the golden picture shows the marks of a multiple selection.
  EXPECT_TRUE(MatchesGolden(RenderForm(*Form()), "designer-multiple-selection"));
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

// The arrange commands from the design window's menu: the others line up
// with or take the size of the first selected, on any parent, an aligned
// control stays, and each command is one step undone to the text before it.
// (A control inside a selected one goes with it, so it is not arranged.)
TEST_F(DesignSurfaceTest, ArrangeCommandsFollowTheFirstSelectedAsOneStepEach) {
  TFormDesigner& designer = window->Designer();
  auto* panel = As<TWinControl>(designer.CreateComponent(TPanel::StaticClass(), page, 40, 80, 200, 100));
  // This button, Button3, lies on the panel, not on the page, so it tests arranging across
  // parents.
  designer.CreateComponent(TButton::StaticClass(), panel, 10, 10, 50, 30);
  // Button2 is given bounds that differ from Button1's (16,16, size 75 by 25) in every measure, so
  // each command has something to change.
  Control("Button2")->SetBounds(120, 40, 60, 21);
  // Restarting the history keeps the setup steps out of the undos checked below.
  designer.StartHistory();
  using TMeasure = int (*)(const TRect&);
  const struct {
    TArrange command;
    TMeasure measure;
    bool sizing;
  } cases[] = {
      {TArrange::AlignLefts, [](const TRect& r) { return r.Left; }, false},
      {TArrange::AlignRights, [](const TRect& r) { return r.Right; }, false},
      {TArrange::AlignTops, [](const TRect& r) { return r.Top; }, false},
      {TArrange::AlignBottoms, [](const TRect& r) { return r.Bottom; }, false},
      {TArrange::AlignHorizontalCentres, [](const TRect& r) { return r.Left + r.Width() / 2; }, false},
      {TArrange::AlignVerticalCentres, [](const TRect& r) { return r.Top + r.Height() / 2; }, false},
      {TArrange::SameWidth, [](const TRect& r) { return r.Width(); }, true},
      {TArrange::SameHeight, [](const TRect& r) { return r.Height(); }, true},
      {TArrange::SameSize, [](const TRect& r) { return r.Width() * 1000 + r.Height(); }, true},
  };
  // SameSize folds both sizes into one number, width*1000+height; for example, 75 by 25 gives
  // 75025.
  for (const auto& c : cases) {
    const std::string before = designer.FormText();
    // Button1 is selected first, so it is the anchor. PSys is selected too, to check that an
    // aligned control is left alone.
    designer.SetSelections({Find("Button1"), Find("Button2"), Find("Button3"), Find("PSys")});
    const TRect b2 = InForm("Button2"), b3 = InForm("Button3"), aligned = InForm("PSys");
    // The menu is opened on Button2, not on the first selected control, yet the result still
    // follows Button1.
    Choose("Button2", ArrangeCaption(c.command));
    SCOPED_TRACE(ArrangeStepName(c.command) + std::string(" ") + ArrangeCaption(c.command));
    const int anchor = c.measure(InForm("Button1"));
    EXPECT_EQ(c.measure(InForm("Button2")), anchor);
    EXPECT_EQ(c.measure(InForm("Button3")), anchor) << "a control on another parent lines up in the form";
    for (const auto& [name, was] : {std::pair{"Button2", b2}, std::pair{"Button3", b3}}) {
      const TRect now = InForm(name);
      // Sizing commands keep each control's top left corner, and alignment commands keep its size.
      if (c.sizing)
        EXPECT_EQ(std::pair(now.Left, now.Top), std::pair(was.Left, was.Top)) << name;
      else
        EXPECT_EQ(std::pair(now.Width(), now.Height()), std::pair(was.Width(), was.Height())) << name;
    }
    ASSERT_NE(Control("PSys")->Align(), alNone);
    EXPECT_EQ(InForm("PSys"), aligned) << "an aligned control stays";
    EXPECT_EQ(designer.UndoName(), ArrangeStepName(c.command));
    // Each command is a single step, so one undo restores the text from before it.
    Key('Z', {ssCtrl});
    EXPECT_EQ(designer.FormText(), before);
  }
}

TEST_F(DesignSurfaceTest, SendToBackAndBringToFrontChangeTheZOrderAsOneStep) {
  window->Designer().CreateComponent(TButton::StaticClass(), page, 16, 80, 75, 25);
  // The history restarts so that the creation of Button3 is not undone below.
  window->Designer().StartHistory();
  auto names = [this] {
    std::vector<std::string> order;
    for (int i = 0; i < page->ControlCount(); ++i) order.push_back(page->Controls(i)->Name());
    return order;
  };
  ASSERT_EQ(names(), (std::vector<std::string>{"Button1", "Button2", "Button3"}));
  const std::string text = window->Designer().FormText();
  window->Designer().SetSelections({Find("Button3"), Find("Button2")});
  // Children are listed back to front. Button2 and Button3 go to the back in their existing order,
  // leaving Button1 last.
  Choose("Button3", "Send to Back");
  EXPECT_EQ(names(), (std::vector<std::string>{"Button2", "Button3", "Button1"}))
      << "they keep their order among themselves";
  EXPECT_EQ(window->Designer().Selections().size(), 2u) << "the right click kept the selection";
  window->Designer().SetSelections({Find("Button1"), Find("Button2")});
  Choose("Button1", "Bring to Front");
  // Button2 came before Button1, so they reach the front in that order.
  EXPECT_EQ(names(), (std::vector<std::string>{"Button3", "Button2", "Button1"}));
  Key('Z', {ssCtrl});
  // An undo of a z-order step remakes the form, so the page is looked up again.
  page = As<TWinControl>(Find("vxWizardPage2"));
  EXPECT_EQ(names(), (std::vector<std::string>{"Button2", "Button3", "Button1"}));
  Key('Z', {ssCtrl});
  page = As<TWinControl>(Find("vxWizardPage2"));
  EXPECT_EQ(window->Designer().FormText(), text);
}

// The dialog as a person uses it: Down and Ctrl+Up move the control picked,
// the ends stay put, and the order applies only when OK is pressed.
TEST_F(DesignSurfaceTest, TheTabOrderDialogMovesThePickedControl) {
  window->Designer().CreateComponent(TEdit::StaticClass(), page, 16, 80, 120, 21);
  // The dialog lists the page's controls in tab order with the first one picked, and it changes
  // nothing until its order is applied.
  TTabOrderDialog dialog(*page);
  dialog.Form().Show();
  auto listed = [&] { return dialog.List->Items()->Text(); };
  auto press = [](TButton* button) {
    Application->Input().Click(button);
    Application->ProcessMessages();
  };
  EXPECT_EQ(listed(), "Button1: TButton\nButton2: TButton\nEdit1: TEdit\n");
  EXPECT_TRUE(MatchesGolden(RenderForm(dialog.Form()), "tab-order-dialog"));
  // Button1 moves below Button2 and stays picked; the next Down moves it below Edit1, and the
  // third finds it already last.
  press(dialog.DownButton);
  EXPECT_EQ(listed(), "Button2: TButton\nButton1: TButton\nEdit1: TEdit\n");
  press(dialog.DownButton);
  press(dialog.DownButton);
  EXPECT_EQ(listed(), "Button2: TButton\nEdit1: TEdit\nButton1: TButton\n") << "the last stays last";
  dialog.Form().SetActiveControl(dialog.List);
  Key(VK_UP, {ssCtrl});
  EXPECT_EQ(listed(), "Button2: TButton\nButton1: TButton\nEdit1: TEdit\n");
  EXPECT_EQ(dialog.List->ItemIndex(), 1) << "the moved control stays picked";
  // A plain Up only moves the pick to Button2 at the top, so the Ctrl+Up after it has nowhere to
  // move it.
  Key(VK_UP);
  Key(VK_UP, {ssCtrl});
  EXPECT_EQ(listed(), "Button2: TButton\nButton1: TButton\nEdit1: TEdit\n") << "the first stays first";
  EXPECT_EQ(As<TWinControl>(Find("Button1"))->TabOrder(), 0) << "nothing applies before OK";

  // ApplyTabOrder returns true when it changed the page's tab order.
  EXPECT_TRUE(ApplyTabOrder(dialog.Order()));
  EXPECT_EQ(TabOrderControls(*page), (std::vector<TWinControl*>{As<TWinControl>(Find("Button2")),
                                                                As<TWinControl>(Find("Button1")),
                                                                As<TWinControl>(Find("Edit1"))}));
  EXPECT_FALSE(ApplyTabOrder(dialog.Order())) << "the same order again changes nothing";
}

}  // namespace
}  // namespace vx
