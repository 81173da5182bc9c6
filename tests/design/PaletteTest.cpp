// The designer's palette: the package's pages, then the platform's controls
// on the pages of the classic IDE, one page shown at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/PaletteStrip.h"
#include "platform/designtime/ModuleResources.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "tests/design/DesignTestSupport.h"

namespace vx {
namespace {

using namespace vcl;

class PaletteTest : public testing::DesignTest {
protected:
  void SetUp() override {
    DesignTest::SetUp();
    registry.RegisterComponents("Testing", {TPanel::StaticClass(), TButton::StaticClass()});
  }

  // The names of a page's classes, or none when there is no such page.
  static std::vector<std::string> PageClasses(const std::vector<TPalettePage>& pages, const std::string& name) {
    std::vector<std::string> classes;
    for (const TPalettePage& page : pages)
      if (page.Name == name)
        for (TClass c : page.Classes) classes.push_back(c->name);
    return classes;
  }

  // Whether Expected appear in Actual in this order (others may come between:
  // the classes the platform gains as it grows).
  static bool InOrder(const std::vector<std::string>& Actual, const std::vector<std::string>& Expected) {
    auto at = Actual.begin();
    for (const std::string& name : Expected) {
      at = std::find(at, Actual.end(), name);
      if (at == Actual.end()) return false;
    }
    return true;
  }

  TDesignRegistry registry;
};

TEST_F(PaletteTest, ThePlatformsClassesSitOnTheClassicPagesAfterThePackagesOwn) {
  const std::vector<TPalettePage> pages = PalettePages(registry);
  std::vector<std::string> names;
  for (const TPalettePage& page : pages) names.push_back(page.Name);
  EXPECT_TRUE(InOrder(names, {"Testing", "Standard", "Additional", "Win32", "Dialogs"}));
  EXPECT_EQ(names.front(), "Testing");

  const struct {
    const char* page;
    std::vector<std::string> classes;
  } expected[] = {
      {"Standard", {"TPopupMenu", "TLabel", "TEdit", "TRadioButton", "TListBox"}},
      {"Additional", {"TImage", "TBevel"}},
      {"Win32", {"TImageList"}},
      {"Dialogs", {"TOpenDialog", "TSaveDialog"}},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.page);
    EXPECT_TRUE(InOrder(PageClasses(pages, e.page), e.classes)) << ::testing::PrintToString(PageClasses(pages, e.page));
  }
  // A class the package put on a page of its own is not shown twice.
  const std::vector<std::string> standard = PageClasses(pages, "Standard");
  EXPECT_EQ(std::ranges::count(standard, "TPanel") + std::ranges::count(standard, "TButton"), 0);
  // Every class shown can be created by the designer.
  for (const TPalettePage& page : pages)
    for (TClass c : page.Classes) EXPECT_TRUE(c->create && c->InheritsFrom(TComponent::StaticClass())) << c->name;
}

TEST_F(PaletteTest, ATabShowsItsPageAndPickingAClassShowsItsPage) {
  TForm parent(nullptr);
  TPaletteStrip strip(&parent, registry, nullptr);
  ASSERT_GE(strip.PageCount(), 2);
  EXPECT_EQ(strip.ActivePage(), 0);
  auto shown = [&] {
    std::vector<std::string> names;
    for (TPaletteButton* button : strip.Buttons())
      if (button->Visible()) names.push_back(button->ComponentClass()->name);
    return names;
  };
  EXPECT_EQ(shown(), (std::vector<std::string>{"TPanel", "TButton"}));

  parent.Show();
  TControl* tab = nullptr;
  for (int i = 0; i < parent.ControlCount(); ++i)
    if (parent.Controls(i)->Caption() == "Dialogs") tab = parent.Controls(i);
  ASSERT_NE(tab, nullptr);
  Application->Input().Click(tab);
  Application->ProcessMessages();
  EXPECT_EQ(strip.PageName(strip.ActivePage()), "Dialogs");
  EXPECT_TRUE(InOrder(shown(), {"TOpenDialog", "TSaveDialog"}));

  strip.Pick(TLabel::StaticClass());
  EXPECT_EQ(strip.PageName(strip.ActivePage()), "Standard");
  EXPECT_EQ(strip.Picked(), TLabel::StaticClass());
  EXPECT_TRUE(strip.ButtonOf(TLabel::StaticClass())->Visible());
  parent.Hide();
}

}  // namespace
}  // namespace vx
