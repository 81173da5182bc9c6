// The file dialog as a window and a terminal show it: the platform's own
// controls, pictured while it waits for the person.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/display/Looks.h"
#include "platform/display/TerminalPaint.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "tests/display/DisplayTestSupport.h"
#include "tests/ui/UiTestSupport.h"

namespace vcl {
namespace {

using testing::MatchesGolden;

// Pictures the first form shown when the loop first waits, then presses Escape.
class TPicturingDisplay : public TNullDisplay {
public:
  void FormShown(TCustomForm& Form) override {
    if (!shown) shown = &Form;
  }
  bool WaitForInput(TApplication& App) override {
    if (!shown || pictured) return false;
    pictured = true;
    picture = RenderForm(*shown);
    TCellGrid grid(80, 24);
    TCellPainter painter(grid);
    painter.PaintForm(*shown, true);
    cells = grid.ToText();
    App.Input().PressKey(VK_ESCAPE);
    return true;
  }

  TCustomForm* shown = nullptr;
  bool pictured = false;
  TFramebuffer picture;
  std::string cells;
};

class FileDialogLook : public testing::UiTest {};

TEST_F(FileDialogLook, AFolderItsFilesAndTheButtonsInAWindowAndInCells) {
  testing::TTempDir dir;
  std::filesystem::create_directory(dir.Path() / "forms");
  for (const char* name : {"main.dfm", "about.dfm", "readme.txt"}) std::ofstream(dir.Path() / name) << "x";
  auto* display = new TPicturingDisplay;
  Application->SetDisplay(std::unique_ptr<IDisplay>(display));
  TOpenDialog dialog(nullptr);
  dialog.SetInitialDir(dir.Path().string());
  dialog.SetFilter("Forms (*.dfm)|*.dfm|All files (*.*)|*.*");
  dialog.SetFileName("main.dfm");
  EXPECT_FALSE(dialog.Execute()) << "Escape cancels";
  ASSERT_TRUE(display->pictured);
  // Below the folder box, whose text is the temporary folder's.
  const TFramebuffer& picture = display->picture;
  EXPECT_TRUE(MatchesGolden(picture.Crop({0, 60, picture.Width(), picture.Height()}), "file-dialog"));
  for (const char* shown : {"Open", "../", "forms/", "about.dfm", "main.dfm", "Forms (*.dfm)", "Cancel"})
    EXPECT_NE(display->cells.find(shown), std::string::npos) << shown << "\n" << display->cells;
  EXPECT_EQ(display->cells.find("readme.txt"), std::string::npos) << display->cells;
}

}  // namespace
}  // namespace vcl
