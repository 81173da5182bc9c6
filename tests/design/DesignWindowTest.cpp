/*
 * Builds a temporary project folder holding a generated three-page wizard module, registers the
 * package's editors into a registry of its own, and shows a palette strip and a design window over
 * that module. Each test drives the window through the application's input driver as a person
 * would, then calls Run so the queued input is handled before it checks the selection, the
 * rendering, the popup verbs, palette drops or the close-and-save path. The report and closed
 * fields collect what the window passes to its flow-report and close handlers. FormFile reads the
 * saved form text back from disk so that a save, or the lack of one, can be compared byte for
 * byte.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <memory>

#include "design/vxWizardsReg.h"
#include "expert/vxWizardText.h"
#include "host/DesignControls.h"
#include "host/DesignWindow.h"
#include "platform/designtime/Registration.h"
#include "platform/display/Looks.h"
#include "platform/display/Png.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"
#include "tests/design/DesignTestSupport.h"

namespace vx::testing {
namespace {

using namespace vcl;

// A generated wizard of three pages in a design window, with the package's
// palette and editors, driven through the input driver as a person would.
class DesignWindowTest : public DesignTest {
protected:
  void SetUp() override {
    DesignTest::SetUp();
    // The process id and the test name keep concurrent runs and successive tests out of each
    // other's folders; remove_all then clears anything left by an earlier run that had the same id
    // and name.
    FFolder = std::filesystem::temp_directory_path() /
              ("vx-design-window-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(FFolder);
    std::filesystem::create_directories(FFolder);
    FProject = std::make_unique<TProject>(FFolder);
    // Three pages numbered from the "%d" pattern give vxWizardPage1 to vxWizardPage3, the names
    // the tests below look up.
    TvxWizardText text = MakeWizardText("Unit1", "vxWizard1", 3, "vxWizardPage%d");
    FProject->AddModule({"Unit1", "vxWizard1", "TvxWizard", true}, text.UnitText, text.FormText);
    {
      // Registration goes into FRegistry only while the scope lives, and the scope ends before the
      // palette and the window read the registry.
      TRegistrationScope scope(FRegistry);
      vxWizardsReg::Register();
    }
    FPaletteForm.reset(new TForm(nullptr));
    // The handle of the module that holds Register, the same handle the glyph test in the editor
    // tests loads palette bitmaps from.
    const HINSTANCE package = ModuleOfAddress(reinterpret_cast<const void*>(&vxWizardsReg::Register));
    FPalette = std::make_unique<TPaletteStrip>(FPaletteForm.get(), FRegistry, package);
    FPaletteForm->Show();
    window = std::make_unique<TDesignWindow>(*FProject, *FProject->FindModule("vxWizard1"), FRegistry, package,
                                             FPalette.get(), FOut);
    // Each report replaces the last one, so report holds only the lines of the most recent flow
    // check.
    window->OnFlowReport = [this](const std::vector<std::string>& lines) { report = lines; };
    window->OnClosed = [this](TDesignWindow&) { ++closed; };
    window->Show();
  }
  void TearDown() override {
    // The window goes first because it was handed references to the project, the registry, the
    // palette and FOut; the palette strip goes before the form that hosts it.
    window.reset();
    FPalette.reset();
    FPaletteForm.reset();
    // Lets queued closes and releases run before the folder is removed and the base fixture checks
    // that no form has survived.
    Application->ProcessMessages();
    std::filesystem::remove_all(FFolder);
    DesignTest::TearDown();
  }

  TCustomForm* Designed() { return window->Form(); }
  TComponent* Find(const std::string& name) { return window->Designer().FindComponent(name); }
  TControl* Control(const std::string& name) { return As<TControl>(Find(name)); }
  // The control that stands for a component on the form: itself, or its icon.
  TControl* IconOf(const std::string& name) {
    // Components that are not controls, such as the page list, stand on the designed form as
    // TComponentIcon children that carry the component's name; the loop returns null when no icon
    // matches.
    for (int i = 0; i < Designed()->ControlCount(); ++i)
      if (auto* icon = dynamic_cast<TComponentIcon*>(Designed()->Controls(i)); icon && icon->Name() == name)
        return icon;
    return nullptr;
  }
  void Run() { Application->ProcessMessages(); }
  TInputDriver& Input() { return Application->Input(); }
  std::string FormFile() { return ReadText(FFolder / "Unit1.dfm"); }
  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Read in binary so that line endings count in comparisons; a file that cannot be opened reads
    // as an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The navigator windows that are open.
  static std::vector<TvxWizardDesigner*> Navigators() {
    std::vector<TvxWizardDesigner*> found;
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* navigator = dynamic_cast<TvxWizardDesigner*>(Screen->Forms(i)); navigator && navigator->Visible())
        found.push_back(navigator);
    return found;
  }
  // Answers the question that the next queued input raises.
  static void Answer(const std::string& button) {
    // Posting defers the click until the message loop runs, when the close question is the active
    // form, so Answer must be called after the input that raises the question and before Run. The
    // button name is captured by value because this function has returned by the time the lambda
    // runs.
    Application->PostMessage(nullptr, [button] {
      As<TButton>(Screen->ActiveForm()->FindComponent(button))->Click();
    });
  }
  static std::vector<std::string> Captions(TPopupMenu* menu) {
    std::vector<std::string> captions;
    for (int i = 0; i < menu->Items()->Count(); ++i) captions.push_back(menu->Items()->Items(i)->Caption());
    return captions;
  }

  std::unique_ptr<TDesignWindow> window;
  std::vector<std::string> report;
  int closed = 0;
  std::unique_ptr<TPaletteStrip> FPalette;

private:
  std::filesystem::path FFolder;
  std::unique_ptr<TProject> FProject;
  TDesignRegistry FRegistry;
  std::unique_ptr<TForm> FPaletteForm;
  std::ostringstream FOut;
};

TEST_F(DesignWindowTest, AClickSelectsAComponentAndLeavesTheControlsStill) {
  ASSERT_TRUE(Designed()->Showing());
  ASSERT_NE(IconOf("Pages"), nullptr) << "the page list stands on the form as an icon";

  // Clicks the page, then the button on it, then types a key; every one of them should reach the
  // designer and none the designed controls.
  Input().Click(Control("vxWizardPage2"));
  Input().Click(Control("BNext"));
  Input().TypeText("x");
  Run();
  EXPECT_EQ(window->Designer().Selection(), Find("BNext"));
  // mrNone shows that the click on BNext was taken as a selection and never delivered to the
  // button as a press.
  EXPECT_EQ(As<TCustomForm>(Designed())->ModalResult(), mrNone) << "a designed button is not pressed";
  EXPECT_TRUE(window->IsSelected(Control("BNext")));
  EXPECT_FALSE(window->IsSelected(Control("vxWizardPage2")));

  Input().Click(IconOf("Pages"));
  Run();
  EXPECT_EQ(window->Designer().Selection(), Find("Pages"));
  EXPECT_TRUE(window->IsSelected(IconOf("Pages")));
  // Selecting, even several times, does not mark the form as modified.
  EXPECT_FALSE(window->Designer().IsModified());
}

TEST_F(DesignWindowTest, TheSelectionCarriesGrabHandles) {
  TControl* page = Control("vxWizardPage3");
  const TRect in = Designed()->BorderInsets();
  const TPoint origin = page->ClientOriginInForm();
  // The middle of the page's bottom edge, in the picture of the whole window.
  const int x = in.Left + origin.X + page->Width() / 2, y = in.Top + origin.Y + page->Height() - 2;
  EXPECT_NE(RenderForm(*Designed()).At(x, y), PixelOf(clBlack));
  Input().Click(page);
  Run();
  EXPECT_EQ(RenderForm(*Designed()).At(x, y), PixelOf(clBlack));
}

// The picture of the README (tools/render-screenshots) is this one.
TEST_F(DesignWindowTest, LooksAsTheReadmeShowsIt) {
  Input().Click(Control("vxWizardPage3"));
  Run();
  // A pixel-for-pixel comparison with the PNG file under VX_DOCS_PICTURES, taken after the third
  // page has been selected.
  EXPECT_TRUE(RenderForm(*Designed()) == ReadPng(VX_DOCS_PICTURES "/vxide-design.png"))
      << "the design window no longer looks as docs/pictures/vxide-design.png shows it";
}

TEST_F(DesignWindowTest, ARightClickOffersTheEditorsVerbsAndRunsTheOneChosen) {
  TPopupMenu* menu = FindPopupMenu(Control("vxWizardPage2"));
  ASSERT_NE(menu, nullptr);
  // The editor's verbs, then the design window's own commands.
  auto verbs = [](TPopupMenu* menu) {
    std::vector<std::string> captions = Captions(menu);
    EXPECT_EQ(captions.back(), "Tab &Order...");
    return std::vector(captions.begin(), std::find(captions.begin(), captions.end(), "-"));
  };
  EXPECT_EQ(verbs(menu), (std::vector<std::string>{"&Next page", "&Back page"}));
  EXPECT_EQ(verbs(FindPopupMenu(IconOf("Pages"))), (std::vector<std::string>{"&New page...", "P&age navigator..."}));
  // With no verbs from the editor, the menu starts directly with the design window's own commands.
  EXPECT_EQ(Captions(FindPopupMenu(Control("BNext"))).front(), "Bring to &Front") << "a button's editor has no verbs";

  // The generated pages are chained, so Back page on the second page reaches the first, which is
  // then selected.
  Input().ChooseMenuItem(Control("vxWizardPage2"), "Back page");
  Run();
  EXPECT_EQ(window->Designer().Selection(), Find("vxWizardPage1"));
  EXPECT_EQ(Control("Place")->Parent(), Designed());
  auto* place = As<TWinControl>(Find("Place"));
  // Being in front means being last in Place's list of controls.
  EXPECT_EQ(place->Controls(place->ControlCount() - 1), Find("vxWizardPage1")) << "brought to the front";

  Input().ChooseMenuItem(IconOf("Pages"), "New page...");
  Run();
  // The new page takes the next free number after the three generated pages.
  EXPECT_NE(Designed()->FindComponent("vxWizardPage4"), nullptr);
  EXPECT_TRUE(window->Designer().IsModified());
}

TEST_F(DesignWindowTest, ADoubleClickRunsEditAndTheNavigatorFollowsTheDesigner) {
  Input().DoubleClick(IconOf("Pages"));
  Run();
  ASSERT_EQ(Navigators().size(), 1u) << "the page list's Edit opens its navigator";
  TvxWizardDesigner* navigator = Navigators()[0];
  EXPECT_EQ(Lines(navigator), "vxWizardPage1,vxWizardPage2,vxWizardPage3");

  // A click on a line selects the page in the designer; Delete deletes it, and its line goes.
  navigator->ListBox->SetItemIndex(1);
  // Setting the item index does not fire the click handler, so the handler is called directly.
  navigator->ListBoxClick(navigator->ListBox);
  EXPECT_EQ(window->Designer().Selection(), Find("vxWizardPage2"));
  Input().PressKey(VK_DELETE);  // the navigator is active: its list takes the key
  Run();
  // The page is still there because the key went to the navigator's list and not to the designer.
  EXPECT_NE(Designed()->FindComponent("vxWizardPage2"), nullptr);
  // Once the designed form is active, Delete goes to the designer and removes the selected page.
  Designed()->Activate();
  Input().PressKey(VK_DELETE);
  Run();
  EXPECT_EQ(Designed()->FindComponent("vxWizardPage2"), nullptr);
  EXPECT_EQ(Lines(navigator), "vxWizardPage1,vxWizardPage3");

  Input().ChooseMenuItem(IconOf("Pages"), "New page...");
  Run();
  // The new page reuses the freed name vxWizardPage2, and its line is added at the end of the
  // navigator's list rather than where the old one stood.
  EXPECT_EQ(Lines(navigator), "vxWizardPage1,vxWizardPage3,vxWizardPage2");
}

TEST_F(DesignWindowTest, DeleteRefusesWhatTheFormInherits) {
  Input().Click(IconOf("Pages"));
  Input().PressKey(VK_DELETE);
  Run();
  EXPECT_EQ(reported, (std::vector<std::string>{"Cannot delete Pages: the form inherits it from TvxWizard"}));
  // The page list's icon stays on the form and the form is still unchanged.
  EXPECT_NE(IconOf("Pages"), nullptr);
  EXPECT_FALSE(window->Designer().IsModified());
}

TEST_F(DesignWindowTest, APickedPaletteClassIsCreatedWhereTheFormIsClickedNext) {
  TPaletteStrip& palette = *FPalette;
  ASSERT_NE(palette.ButtonOf(TvxWizardPage::StaticClass()), nullptr);
  Input().Click(palette.ButtonOf(TvxWizardPage::StaticClass()));
  Run();
  // The picked class stays held until the next click on the form uses it.
  EXPECT_EQ(palette.Picked(), TvxWizardPage::StaticClass());

  Input().Click(Control("Place"));
  Run();
  TComponent* page = Designed()->FindComponent("vxWizardPage4");
  ASSERT_NE(page, nullptr);
  // The page is created on Place because that is where the click landed.
  EXPECT_EQ(As<TControl>(page)->Parent(), Find("Place"));
  EXPECT_EQ(window->Designer().Selection(), page);
  EXPECT_EQ(palette.Picked(), nullptr) << "one click, one component";
  // A page dropped from the palette is owned by the form but is not added to the Pages list.
  EXPECT_EQ(As<TvxWizard>(Designed())->Pages->GetIndexOf(page), -1) << "the palette does not list pages";

  // A component that is no control gets an icon where the form was clicked.
  palette.Pick(TvxWizardPageList::StaticClass());
  // Clicks at form coordinates 40,50; the icon's Left and the component's DesignTop then carry
  // those same numbers.
  Input().ClickAt(Designed(), {40, 50});
  Run();
  ASSERT_NE(IconOf("vxWizardPageList1"), nullptr);
  EXPECT_EQ(IconOf("vxWizardPageList1")->Left(), 40);
  EXPECT_EQ(Find("vxWizardPageList1")->DesignTop(), 50);
  EXPECT_TRUE(window->Designer().IsModified());
}

TEST_F(DesignWindowTest, ClosingAChangedFormAsksToSaveCancelKeepsItOpenAndNoDropsTheChange) {
  // The saved form text before the change, to show that answering No writes nothing to disk.
  const std::string before = FormFile();
  Input().ChooseMenuItem(IconOf("Pages"), "New page...");
  Input().CloseWindow(Designed());
  // The Cancel click is queued before Run so it lands on the question once that question is shown.
  Answer("CancelButton");
  Run();
  EXPECT_FALSE(window->Closed());
  EXPECT_TRUE(Designed()->Showing());

  Input().CloseWindow(Designed());
  Answer("NoButton");
  Run();
  EXPECT_TRUE(window->Closed());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(FormFile(), before);
  EXPECT_TRUE(report.empty()) << "nothing was saved, nothing checked";
}

TEST_F(DesignWindowTest, SavingOnCloseChecksThePageFlow) {
  // A page put from the palette is not listed: the checks say so.
  FPalette->Pick(TvxWizardPage::StaticClass());
  Input().Click(Control("Place"));
  Input().CloseWindow(Designed());
  Answer("YesButton");
  Run();
  EXPECT_TRUE(window->Closed());
  // The dropped page was written into the saved form file.
  EXPECT_NE(FormFile().find("object vxWizardPage4: TvxWizardPage"), std::string::npos);
  ASSERT_EQ(report.size(), 2u);
  // rfind from position 0 returning 0 checks that the line starts with this prefix; the rest names
  // the error.
  EXPECT_EQ(report[0].rfind("error unlisted-page: vxWizardPage4 ", 0), 0u) << report[0];
  // The summary counts four pages: the three generated ones and the dropped one.
  EXPECT_EQ(report[1], "vxWizard1: 4 pages, 1 error, 0 warnings");
}

TEST_F(DesignWindowTest, AnUnchangedFormClosesWithoutAQuestion) {
  // No answer is queued here.
  Input().CloseWindow(Designed());
  Run();
  EXPECT_TRUE(window->Closed());
  EXPECT_EQ(closed, 1);
  // A question would have waited for an answer that never comes, and failed.
  EXPECT_TRUE(reported.empty()) << reported.front();
}

}  // namespace
}  // namespace vx::testing
