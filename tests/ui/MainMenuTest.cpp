// A form's menu bar: read from a form description, driven by the keyboard,
// the mouse (through the input driver) and scripts.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Script.h"
#include "platform/ui/StdCtrls.h"
#include "tests/ui/UiTestSupport.h"

using namespace vcl;

namespace {

// Tests a form's main menu read from kMenuFormText. It covers how the menu bar takes room from the
// client area, keyboard movement checked through the menu's Path, mouse driving through the input
// driver, and scripts run by TScriptDisplay during ShowModal. ItemClick records each item's
// caption without its accelerator. Titles bind it too, so opening File also logs File. The
// MainMenu fixture creates and shows the form in SetUp. MainMenuKeys runs the parameterized key
// cases on that fixture, and MainMenuScript replaces the display with a script and returns the
// transcript.
class TMenuForm : public TForm {
  VCL_CLASS(TMenuForm, TForm)

public:
  using TForm::TForm;

  TMainMenu* MainMenu1 = nullptr;
  TEdit* Edit1 = nullptr;
  std::vector<std::string> chosen;

  // StripHotkey turns '&Open...' into 'Open...', the text the tests compare.
  void ItemClick(TObject* Sender) { chosen.push_back(StripHotkey(static_cast<TMenuItem*>(Sender)->Caption())); }
};

VCL_PUBLISHED(TMenuForm) {
  p.Field("MainMenu1", &TMenuForm::MainMenu1);
  p.Field("Edit1", &TMenuForm::Edit1);
  p.Method("ItemClick", &TMenuForm::ItemClick);
}

class TClientSizeForm : public TForm {
  VCL_CLASS(TClientSizeForm, TForm)

public:
  using TForm::TForm;
};

// Publishes nothing: the class only has to be known by name so its description can be read.
VCL_PUBLISHED(TClientSizeForm) {}

// Hidden1 is not visible, so keys and mouse pass over it and dump leaves it out. N1's caption '-'
// makes a line that arrows skip.
constexpr char kMenuFormText[] = R"(object MenuForm: TMenuForm
  Left = 0
  Top = 0
  Width = 400
  Height = 300
  Caption = 'Menus'
  Menu = MainMenu1
  object Edit1: TEdit
    Left = 8
    Top = 8
    TabOrder = 0
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      OnClick = ItemClick
      object New1: TMenuItem
        Caption = '&New'
        ShortCut = 16462
        OnClick = ItemClick
      end
      object Open1: TMenuItem
        Caption = '&Open...'
        OnClick = ItemClick
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object Recent1: TMenuItem
        Caption = '&Recent'
        object First1: TMenuItem
          Caption = 'First file'
          OnClick = ItemClick
        end
        object Second1: TMenuItem
          Caption = 'Second file'
          OnClick = ItemClick
        end
      end
      object Exit1: TMenuItem
        Caption = 'E&xit'
        OnClick = ItemClick
      end
    end
    object Edit2: TMenuItem
      Caption = '&Edit'
      object Undo1: TMenuItem
        Caption = '&Undo'
        Enabled = False
        ShortCut = 16474
        OnClick = ItemClick
      end
      object Wrap1: TMenuItem
        Caption = '&Wrap'
        Checked = True
        OnClick = ItemClick
      end
    end
    object Hidden1: TMenuItem
      Caption = '&Tools'
      Visible = False
    end
    object Help1: TMenuItem
      Caption = '&Help'
      OnClick = ItemClick
    end
  end
end
)";

class MainMenu : public vcl::testing::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    form = TCustomForm::Create<TMenuForm>(nullptr);
    form->Show();
  }
  void TearDown() override {
    delete form;
    UiTest::TearDown();
  }

  // Presses the keys, named as a script names them, one after the other.
  void Keys(const std::vector<std::string>& keys) {
    for (const std::string& name : keys) {
      TKeyCode key;
      TShiftState shift;
      ASSERT_TRUE(TextToKey(name, key, shift)) << name;
      Application->Input().PressKey(key, shift);
    }
    Application->ProcessMessages();
  }
  TMenuItem* Item(const char* name) { return static_cast<TMenuItem*>(form->FindComponent(name)); }

  vcl::testing::TTestFormResource resource{kMenuFormText};
  TMenuForm* form = nullptr;
};

TEST_F(MainMenu, TakesItsRoomFromTheClientArea) {
  EXPECT_EQ(form->Menu(), form->MainMenu1);
  EXPECT_EQ(form->MainMenu1->Form(), form);
  EXPECT_EQ(form->MenuBarHeight(), 19);
  EXPECT_EQ(form->Height(), 300) << "the window keeps its size";
  // The menu bar takes 19 rows: 300-8-19-19 = 254 with the menu, against 273 without it, while the
  // window stays 300 high.
  EXPECT_EQ(form->ClientHeight(), 300 - 8 - 19 - 19);
  form->SetMenu(nullptr);
  EXPECT_EQ(form->ClientHeight(), 300 - 8 - 19);
  form->SetMenu(form->MainMenu1);
  // Deleting the menu component detaches it from the form, so Menu() becomes null and the client
  // area grows back.
  delete form->MainMenu1;
  EXPECT_EQ(form->Menu(), nullptr) << "a menu that goes leaves the form";
  EXPECT_EQ(form->ClientHeight(), 300 - 8 - 19);
}

TEST_F(MainMenu, AFormThatStoresItsClientSizeKeepsIt) {
  vcl::testing::TTestFormResource other{R"(object ClientSizeForm: TClientSizeForm
  AutoScroll = False
  ClientHeight = 200
  ClientWidth = 300
  Menu = M
  object M: TMainMenu
    object A: TMenuItem
      Caption = 'A'
      object B: TMenuItem
        Caption = 'B'
      end
    end
  end
end
)"};
  // This description stores ClientHeight, so the window grows to fit the menu instead: 200+8+19+19
  // = 246 high.
  std::unique_ptr<TClientSizeForm> read(TCustomForm::Create<TClientSizeForm>(nullptr));
  EXPECT_EQ(read->ClientHeight(), 200);
  EXPECT_EQ(read->ClientWidth(), 300);
  EXPECT_EQ(read->Height(), 200 + 8 + 19 + 19);
}

// One case: a test name, the key names to press, the expected Path (the selected index at each
// open level, with -1 for an open menu with nothing highlighted) and the items expected to run.
struct TKeyCase {
  const char* name;
  std::vector<std::string> keys;
  std::vector<int> path;               // where the menu is afterwards
  std::vector<std::string> chosen;     // the items that ran
};

class MainMenuKeys : public MainMenu, public ::testing::WithParamInterface<TKeyCase> {};

TEST_P(MainMenuKeys, MoveAndChooseAsOnTheDesktop) {
  const TKeyCase& c = GetParam();
  // Keys queues every key before it processes messages, so the whole sequence is handled in one
  // ProcessMessages call.
  Keys(c.keys);
  EXPECT_EQ(form->MainMenu1->Path(), c.path);
  EXPECT_EQ(form->chosen, c.chosen);
}

// Indices count hidden titles. In RightPassesTheHiddenTitle, Right from File reaches Edit (1),
// then skips Tools to Help at index 3. Edit binds no OnClick, so opening it logs nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainMenuKeys,
    ::testing::Values(
        TKeyCase{"F10SelectsTheFirstTitle", {"F10"}, {0}, {}},
        TKeyCase{"AltAloneToo", {"Alt"}, {0}, {}},
        TKeyCase{"AltAgainLeaves", {"Alt", "Alt"}, {}, {}},
        TKeyCase{"RightPassesTheHiddenTitle", {"F10", "Right", "Right"}, {3}, {}},
        TKeyCase{"LeftWraps", {"F10", "Left"}, {3}, {}},
        TKeyCase{"DownOpensAndRunsTheTitlesClick", {"F10", "Down"}, {0, 0}, {"File"}},
        TKeyCase{"AltLetterOpensTheTitle", {"Alt+E"}, {1, 0}, {}},
        TKeyCase{"ArrowsPassTheLine", {"Alt+F", "Down", "Down"}, {0, 3}, {"File"}},
        TKeyCase{"UpWrapsToTheLast", {"Alt+F", "Up"}, {0, 4}, {"File"}},
        TKeyCase{"RightOpensASubmenu", {"Alt+F", "Up", "Up", "Right"}, {0, 3, 0}, {"File"}},
        TKeyCase{"LeftClosesIt", {"Alt+F", "R", "Left"}, {0, 3}, {"File"}},
        TKeyCase{"RightOnALeafMovesToTheNextMenu", {"Alt+F", "Right"}, {1, 0}, {"File"}},
        TKeyCase{"EnterRunsTheItem", {"Alt+F", "Down", "Enter"}, {}, {"File", "Open..."}},
        TKeyCase{"ALetterRunsTheItem", {"Alt+F", "X"}, {}, {"File", "Exit"}},
        TKeyCase{"ASubmenuItem", {"Alt+F", "R", "Down", "Enter"}, {}, {"File", "Second file"}},
        TKeyCase{"ADisabledItemDoesNothing", {"Alt+E", "Enter"}, {1, 0}, {}},
        TKeyCase{"EscapeClosesOneLevelAtATime", {"Alt+F", "Escape"}, {0}, {"File"}},
        TKeyCase{"AndThenTheBar", {"Alt+F", "Escape", "Escape"}, {}, {"File"}},
        TKeyCase{"ATitleWithoutItemsRunsAtOnce", {"Alt+H"}, {}, {"Help"}},
        TKeyCase{"ShortCutsRunFromTheForm", {"Ctrl+N", "Ctrl+Z"}, {}, {"New"}},
        TKeyCase{"AnUnknownLetterKeepsTheBar", {"F10", "Q"}, {0}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenu, TheMenuHasTheKeyboardWhileInUse) {
  // While the menu is in use, it takes Tab and typed letters. The path stays at File, the focus
  // stays on Edit1, and w reaches neither the edit box nor any item.
  Keys({"F10", "Tab"});
  Application->Input().TypeText("w");  // typed, as a window sends letters
  Application->ProcessMessages();
  EXPECT_TRUE(form->Edit1->Text().empty());
  EXPECT_EQ(form->Edit1, form->ActiveControl()) << "Tab went to the menu, not the dialog";
  EXPECT_EQ(form->MainMenu1->Path(), (std::vector<int>{0}));
  EXPECT_EQ(form->chosen, (std::vector<std::string>{}));
  // Escape leaves the bar. Alt+E opens Edit, where the typed w matches &Wrap and runs it instead
  // of going to the edit box.
  Keys({"Escape", "Alt+E"});
  Application->Input().TypeText("w");
  Application->ProcessMessages();
  EXPECT_EQ(form->chosen, (std::vector<std::string>{"Wrap"}));
  EXPECT_TRUE(form->Edit1->Text().empty());
}

TEST_F(MainMenu, TheMouseOpensHighlightsAndChooses) {
  TInputDriver& input = Application->Input();
  input.MenuClick(Item("File1"));
  Application->ProcessMessages();
  // A menu opened by the mouse has nothing highlighted, shown as -1. Hovering another title
  // switches the open menu, and hovering Open1, which is outside the open menu, changes nothing,
  // so only Wrap (1) becomes selected.
  EXPECT_EQ(form->MainMenu1->Path(), (std::vector<int>{0, -1})) << "opened by the mouse: nothing highlighted";
  input.MenuHover(Item("Edit2"));
  Application->ProcessMessages();
  EXPECT_EQ(form->MainMenu1->Path(), (std::vector<int>{1, -1})) << "moving along the bar opens the next menu";
  input.MenuHover(Item("Wrap1"));
  input.MenuHover(Item("Open1"));  // not in an open menu
  Application->ProcessMessages();
  EXPECT_EQ(form->MainMenu1->Path(), (std::vector<int>{1, 1}));
  input.MenuClick(Item("Edit2"));
  Application->ProcessMessages();
  EXPECT_EQ(form->MainMenu1->Path(), (std::vector<int>{})) << "a click on the open title closes it";
  // Clicking File then Recent opens the submenu with its first item selected. File is logged once
  // for each click that opened it, then First file runs.
  input.MenuClick(Item("File1"));
  input.MenuClick(Item("Recent1"));
  Application->ProcessMessages();
  EXPECT_EQ(form->MainMenu1->Path(), (std::vector<int>{0, 3, 0}));
  input.MenuClick(Item("First1"));
  Application->ProcessMessages();
  EXPECT_EQ(form->chosen, (std::vector<std::string>{"File", "File", "First file"}));
  input.MenuClick(Item("File1"));
  // CloseMenus closes the File menu opened just before, so the menu is no longer in use.
  input.CloseMenus(form);
  Application->ProcessMessages();
  EXPECT_FALSE(form->MainMenu1->InUse());
}

class MainMenuScript : public MainMenu {
protected:
  // Each script line is echoed to the transcript, and its errors appear there after "!". std::cerr
  // is pointed at a local stream for the run and restored on both paths, so a throw from ShowModal
  // cannot leave it pointing at a destroyed buffer.
  std::string Run(const std::string& script) {
    std::ostringstream transcript, errors;
    Application->SetDisplay(std::make_unique<TScriptDisplay>(std::make_unique<std::istringstream>(script), transcript));
    std::streambuf* saved = std::cerr.rdbuf(errors.rdbuf());
    // The fixture has already shown the form, so it is hidden and its modal result cleared before
    // ShowModal runs the script.
    form->Hide();
    form->SetModalResult(mrNone);
    try {
      form->ShowModal();
    } catch (...) {
      std::cerr.rdbuf(saved);
      throw;
    }
    std::cerr.rdbuf(saved);
    return transcript.str();
  }
};

TEST_F(MainMenuScript, ChoosesByPathAndDumpShowsTheBar) {
  // "menu MainMenu1 \"Help\"" names the menu component and quotes the item. Edit binds no OnClick,
  // so opening it adds nothing to chosen. Undo is disabled, so the tenth line reports an error
  // with its line number.
  std::string transcript = Run(
      "menu File Open\nmenu File Recent Second file\nmenu MainMenu1 \"Help\"\nmenu Edit\nkey Down\nkey Down\ndump\n"
      "key Escape\nkey Escape\nmenu Edit Undo\n");
  EXPECT_EQ(form->chosen, (std::vector<std::string>{"File", "Open...", "File", "Second file", "Help"}));
  EXPECT_EQ(transcript, R"(> menu File Open
> menu File Recent Second file
> menu MainMenu1 "Help"
> menu Edit
> key Down
> key Down
> dump
MenuForm "Menus"
  TMainMenu MainMenu1
    TMenuItem File1 "&File"
    TMenuItem Edit2 "&Edit" open
      TMenuItem Undo1 "&Undo" disabled shortcut Ctrl+Z
      TMenuItem Wrap1 "&Wrap" checked selected
    TMenuItem Help1 "&Help"
  TEdit Edit1 "" focused
> key Escape
> key Escape
> menu Edit Undo
! line 10: menu Edit Undo: the menu item 'Edit > Undo' is disabled
)");
}

TEST_F(MainMenuScript, NamesWhatItCannotFind) {
  // File has no visible item called Close, so the error quotes the whole unmatched path and names
  // the form whose bar was searched.
  std::string transcript = Run("menu File Close\n");
  EXPECT_NE(transcript.find("! line 1: menu File Close: the menu bar of MenuForm has no visible item 'File Close'"),
            std::string::npos)
      << transcript;
}

}  // namespace
