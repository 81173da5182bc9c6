// The property grid beside a design window: its pictures, and the values it
// sets on a selection of several components.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "host/DesignWindow.h"
#include "host/HandlerSource.h"
#include "host/PropertyGrid.h"
#include "platform/display/Looks.h"
#include "platform/display/Png.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"
#include "tests/host/DesignerTestSupport.h"

namespace vx {
namespace {

using namespace vcl;

// The wizard of the designer tests in a design window, two buttons on its
// second page, and the grid following the window's selection.
class PropertyGridTest : public testing::FormDesignerTest {
protected:
  // The base SetUp runs first because the project and package used below come from it. The global
  // Application is saved and replaced with a fresh one here, and TearDown puts the saved one back.
  void SetUp() override {
    FormDesignerTest::SetUp();
    FSavedApplication = Application;
    Application = new TApplication(nullptr);
    window = std::make_unique<TDesignWindow>(*project, *project->FindModule("vxWizard1"), package->Registry(),
                                             package->Module(), nullptr, FOut);
    window->Show();
    // The buttons land at (16,16) and (120,24), both 75 by 25, so with both selected Left and Top
    // differ while Width is 75 on each, as the first grid test expects.
    for (int i = 0; i < 2; ++i)
      window->Designer().CreateComponent(TButton::StaticClass(), Find("vxWizardPage2"), 16 + 104 * i, 16 + 8 * i,
                                         75, 25);
    // History starts only once both buttons exist, so the FormText snapshot the undo test compares
    // against already contains them.
    window->Designer().StartHistory();
    grid = std::make_unique<TPropertyGrid>(package->Registry());
    grid->SetDesigner(&window->Designer());
    // Both directions are wired: a selection change rebuilds the grid's rows, and a value the grid
    // applies repaints the window.
    window->OnSelectionChanged = [this](TDesignWindow&) { grid->Refresh(); };
    grid->OnChanged = [this] { window->Update(); };
    grid->Form()->Show();
  }
  // The grid goes before the window because it holds a pointer to the window's designer. Pending
  // messages are processed while the application object still exists, and only then is it deleted.
  void TearDown() override {
    grid.reset();
    window.reset();
    Application->ProcessMessages();
    delete Application;
    Application = FSavedApplication;
    FormDesignerTest::TearDown();
  }

  TComponent* Find(const std::string& name) { return window->Designer().FindComponent(name); }
  // SelectionChanged is called by hand after SetSelections, and through OnSelectionChanged it
  // refreshes the grid, so rows read after Select match the new selection.
  void Select(std::vector<TComponent*> components) {
    window->Designer().SetSelections(components);
    window->SelectionChanged();
  }
  // This is a linear search by name that throws with the name when no row matches, so a missing
  // row fails the test with a readable message.
  const TGridRow& Row(const std::string& name) {
    for (const TGridRow& row : grid->Properties().Rows())
      if (row.Name == name) return row;
    throw std::runtime_error("no row " + name);
  }
  bool HasRow(const std::string& name) {
    const auto& rows = grid->Properties().Rows();
    return std::ranges::any_of(rows, [&](const TGridRow& row) { return row.Name == name; });
  }

  std::unique_ptr<TDesignWindow> window;
  std::unique_ptr<TPropertyGrid> grid;

private:
  std::ostringstream FOut;
  TApplication* FSavedApplication = nullptr;
};

// The picture compared with tests/host/golden/NAME.png pixel for pixel;
// VX_UPDATE_GOLDEN=1 in the environment writes it instead.
bool MatchesGolden(const TFramebuffer& picture, const std::string& name) {
  const std::string golden = std::string(VX_GOLDEN_DIR) + "/" + name + ".png";
  // Only the exact value "1" writes the file first. The read that follows then returns what was
  // just written, so the comparison passes, while any other value only compares.
  if (const char* update = std::getenv("VX_UPDATE_GOLDEN"); update && std::string(update) == "1")
    WritePng(picture, golden);
  return picture == ReadPng(golden);
}

// Only declarations inside the class that carry a trailing "// Component.Event" comment count as
// handlers, so Field and Outside get no body. A void handler gets an empty body and any other gets
// "return {};", each after a blank line.
TEST(HandlerSource, AddsAnEmptyMethodForEachHandlerTheSourceLacks) {
  const std::string header =
      "class TForm1 : public vcl::TForm {\n  int Field = 0;\n\n  // The handlers the form names.\n"
      "  void Button1Click(vcl::TObject* Sender);  // Button1.OnClick\n"
      "  bool PageCanGo(vx::TvxCustomWizardPage* Page, std::string& Reason);  // Page1.OnValidate\n};\n"
      "  void Outside(vcl::TObject* Sender);\n";
  const struct {
    const char* source;
    const char* expected;
  } cases[] = {
      {"#include \"Unit1.h\"\n",
       "#include \"Unit1.h\"\n\nvoid TForm1::Button1Click(vcl::TObject* Sender) {}\n\n"
       "bool TForm1::PageCanGo(vx::TvxCustomWizardPage* Page, std::string& Reason) {\n  return {};\n}\n"},
      // One defined already (written by a person) stays as it is; no line break at the end gets one.
      {"void TForm1::Button1Click(vcl::TObject*) { Close(); }",
       "void TForm1::Button1Click(vcl::TObject*) { Close(); }\n\n"
       "bool TForm1::PageCanGo(vx::TvxCustomWizardPage* Page, std::string& Reason) {\n  return {};\n}\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(SourceWithHandlers(c.source, header, "TForm1"), c.expected) << c.source;
  // A class that declares no handlers leaves the source exactly as given.
  EXPECT_EQ(SourceWithHandlers("x\n", "class TForm1 {};\n", "TForm1"), "x\n") << "a form without handlers";
}

TEST_F(PropertyGridTest, SeveralComponentsShareTheirPropertiesAndTakeAValueAsOneStep) {
  Select({Find("Button1"), Find("Button2")});
  // Left is mixed, so its value shows empty (16 against 120), while Width agrees at 75.
  EXPECT_FALSE(HasRow("Name")) << "two components never share a name";
  EXPECT_TRUE(Row("Left").Mixed);
  EXPECT_EQ(Row("Left").Value, "");
  EXPECT_EQ(Row("Width").Value, "75");
  EXPECT_FALSE(Row("Width").Mixed);

  const std::string before = window->Designer().FormText();
  // One Apply changes both selected buttons and is recorded as a single undo step named after the
  // property.
  EXPECT_TRUE(grid->Apply(false, "Top", "40"));
  EXPECT_EQ(As<TControl>(Find("Button1"))->Top(), 40);
  EXPECT_EQ(As<TControl>(Find("Button2"))->Top(), 40);
  EXPECT_EQ(Row("Top").Value, "40");
  EXPECT_TRUE(window->Designer().IsModified());
  EXPECT_EQ(window->Designer().UndoName(), "Top");
  ASSERT_TRUE(window->Designer().Undo());
  EXPECT_EQ(window->Designer().FormText(), before) << "one undo takes back both";
}

TEST_F(PropertyGridTest, AGroupOpensToItsPartsAndASetToItsElements) {
  Select({Find("Button1")});
  EXPECT_EQ(Row("Font").Edit, TRowEdit::Group);
  EXPECT_FALSE(HasRow("Font.Name")) << "closed at first";
  // Select takes an index, found here as the distance from the start of the row array to the Font
  // row.
  grid->Properties().Select(static_cast<int>(&Row("Font") - grid->Properties().Rows().data()));
  // KeyDown takes the key as a variable the grid can change, which is why it is set again before
  // the second use. Right on a closed group row opens its parts beneath it.
  TKeyCode right = VK_RIGHT;
  grid->Properties().KeyDown(right, {});
  EXPECT_EQ(Row("Font.Name").Value, "Tahoma");
  EXPECT_EQ(Row("Font.Color").Edit, TRowEdit::Combo) << "a colour by name or by value";
  EXPECT_EQ(Row("Visible").Choices, (std::vector<std::string>{"False", "True"}));
  EXPECT_EQ(Row("Action").Edit, TRowEdit::List) << "a reference picks a component";

  // A set opens the same way into one True/False row per element, and applying an element rewrites
  // the set's own value.
  grid->Properties().Select(static_cast<int>(&Row("Anchors") - grid->Properties().Rows().data()));
  right = VK_RIGHT;  // the grid took the first
  grid->Properties().KeyDown(right, {});
  EXPECT_EQ(Row("Anchors.akBottom").Value, "False");
  EXPECT_TRUE(grid->Apply(false, "Anchors.akBottom", "True"));
  EXPECT_EQ(Row("Anchors").Value, "[akLeft,akTop,akBottom]");
}

TEST_F(PropertyGridTest, RowsOutOfViewScrollIntoItByTheBarAndTheKeys) {
  Select({Find("vxWizardPage2")});
  TPropertyRows& rows = grid->Properties();
  ASSERT_TRUE(rows.Bar().Needed()) << "a page has more properties than the window shows";
  const TRect bar = rows.BarRect();
  // A point 4 pixels inside the bar's bottom-left corner hits the down arrow, and one click
  // scrolls a single row.
  rows.MouseDown(mbLeft, {}, {bar.Left + 4, bar.Bottom - 4});  // the arrow down
  rows.MouseUp(mbLeft, {}, {bar.Left + 4, bar.Bottom - 4});
  EXPECT_EQ(rows.TopRow(), 1);
  EXPECT_EQ(rows.RowAt({20, 4}), 1) << "the first row shown is the second";
  // Selecting the last row scrolls it to the bottom of the view. For example, 30 rows with 12 in
  // view gives TopRow 18, which leaves row 0 out of view with an empty value rectangle.
  rows.Select(static_cast<int>(rows.Rows().size()) - 1);
  EXPECT_EQ(rows.TopRow(), static_cast<int>(rows.Rows().size()) - rows.Bar().Page()) << "the last row in view";
  EXPECT_EQ(rows.ValueRect(0), TRect{}) << "the first row is out of view";
}

TEST_F(PropertyGridTest, TheGridLooksAsItsGoldenPicture) {
  Select({Find("vxWizardPage2")});
  // The selected Caption row is part of the golden picture, so the selection is set before
  // rendering.
  grid->Properties().Select(static_cast<int>(&Row("Caption") - grid->Properties().Rows().data()));
  EXPECT_TRUE(MatchesGolden(RenderForm(*grid->Form()), "property-grid"));
}

TEST_F(PropertyGridTest, AMultipleSelectionLooksAsItsGoldenPicture) {
  Select({Find("Button1"), Find("Button2")});
  EXPECT_TRUE(MatchesGolden(RenderForm(*grid->Form()), "property-grid-multiple-selection"));
}

}  // namespace
}  // namespace vx
