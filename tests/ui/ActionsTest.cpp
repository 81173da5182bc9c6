// Actions shared by the controls and menu items that name them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/FormText.h"
#include "platform/core/FormWriter.h"
#include "platform/core/Reflection.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "tests/ui/UiTestSupport.h"

using namespace vcl;

namespace {

// A form whose two buttons and one menu item are clients of SaveAction; its handlers log to heard.
class TActionForm : public TForm {
  VCL_CLASS(TActionForm, TForm)

public:
  using TForm::TForm;

  TButton* SaveButton = nullptr;
  TButton* OtherButton = nullptr;
  TMenuItem* Save1 = nullptr;
  TAction* SaveAction = nullptr;
  TAction* WrapAction = nullptr;
  TActionList* Actions = nullptr;
  std::vector<std::string> heard;
  bool dirty = false;

  // The cast relies on Sender being a component; the tests show it is the action itself.
  void SaveExecute(TObject* Sender) { heard.push_back("save by " + static_cast<TComponent*>(Sender)->Name()); }
  // Runs when the application goes idle, so Enabled follows dirty only after Idle.
  void SaveUpdate(TObject*) { SaveAction->SetEnabled(dirty); }
  void OtherClick(TObject*) { heard.push_back("other's own click"); }
};

VCL_PUBLISHED(TActionForm) {
  p.Field("SaveButton", &TActionForm::SaveButton);
  p.Field("OtherButton", &TActionForm::OtherButton);
  p.Field("Save1", &TActionForm::Save1);
  p.Field("SaveAction", &TActionForm::SaveAction);
  p.Field("WrapAction", &TActionForm::WrapAction);
  p.Field("Actions", &TActionForm::Actions);
  p.Method("SaveExecute", &TActionForm::SaveExecute);
  p.Method("SaveUpdate", &TActionForm::SaveUpdate);
  p.Method("OtherClick", &TActionForm::OtherClick);
}

// OtherButton has its own OnClick as well as the action; Wrap1 is the only client of WrapAction.
constexpr char kActionFormText[] = R"(object ActionForm: TActionForm
  Caption = 'Actions'
  Menu = MainMenu1
  object SaveButton: TButton
    Caption = 'old caption'
    Action = SaveAction
    TabOrder = 0
  end
  object OtherButton: TButton
    Action = SaveAction
    OnClick = OtherClick
    TabOrder = 1
  end
  object Actions: TActionList
    object SaveAction: TAction
      Category = 'File'
      Caption = '&Save'
      Hint = 'Saves the file'
      ShortCut = 16467
      OnExecute = SaveExecute
      OnUpdate = SaveUpdate
    end
    object WrapAction: TAction
      AutoCheck = True
      Caption = '&Wrap'
    end
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object Save1: TMenuItem
        Action = SaveAction
      end
      object Wrap1: TMenuItem
        Action = WrapAction
      end
    end
  end
end
)";

class Actions : public vcl::testing::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // Each test gets a fresh, shown form, and TearDown frees it.
    form = TCustomForm::Create<TActionForm>(nullptr);
    form->Show();
  }
  void TearDown() override {
    delete form;
    UiTest::TearDown();
  }
  // As the loop does when it runs out of input.
  void Idle() { Application->HandleMessage(); }

  vcl::testing::TTestFormResource resource{kActionFormText};
  TActionForm* form = nullptr;
};

TEST_F(Actions, ClientsShowTheActionAndFollowItsChanges) {
  EXPECT_EQ(form->Actions->ActionCount(), 2);
  EXPECT_EQ(form->SaveAction->ActionList(), form->Actions);
  // The two buttons and Save1 are its clients.
  EXPECT_EQ(form->SaveAction->ClientCount(), 3);
  for (TControl* c : {static_cast<TControl*>(form->SaveButton), static_cast<TControl*>(form->OtherButton)}) {
    EXPECT_EQ(c->Caption(), "&Save");
    EXPECT_EQ(c->Hint(), "Saves the file");
  }
  EXPECT_EQ(form->Save1->Caption(), "&Save");
  EXPECT_EQ(form->Save1->ShortCut(), TextToShortCut("Ctrl+S"));
  // Each change to the action reaches every client at once, for both buttons and the menu item.
  form->SaveAction->SetCaption("Save &all");
  form->SaveAction->SetEnabled(false);
  form->SaveAction->SetVisible(false);
  EXPECT_EQ(form->SaveButton->Caption(), "Save &all");
  EXPECT_FALSE(form->SaveButton->Enabled());
  EXPECT_FALSE(form->SaveButton->Visible());
  EXPECT_EQ(form->Save1->Caption(), "Save &all");
  EXPECT_FALSE(form->Save1->Enabled());
  EXPECT_FALSE(form->Save1->Visible());
  form->WrapAction->SetChecked(true);
  EXPECT_TRUE(static_cast<TMenuItem*>(form->FindComponent("Wrap1"))->Checked());
}

TEST_F(Actions, ClicksShortCutsAndMenusRunTheActionUnlessAClientHasItsOwnHandler) {
  form->dirty = true;
  Idle();  // OnUpdate enables the action
  Application->Input().Click(form->SaveButton);
  Application->Input().Click(form->OtherButton);
  Application->Input().PressKey('S', {ssCtrl});
  Application->ProcessMessages();
  form->Save1->Click();
  // The Save button, the shortcut and the menu item run the action, which reports itself as
  // Sender; OtherButton's own OnClick runs instead of the action.
  EXPECT_EQ(form->heard, (std::vector<std::string>{"save by SaveAction", "other's own click", "save by SaveAction",
                                                   "save by SaveAction"}));
  form->dirty = false;
  form->heard.clear();
  // With dirty false, the idle update disables the action and so its clients.
  Idle();
  EXPECT_FALSE(form->SaveButton->Enabled());
  form->Save1->Click();
  form->SaveAction->Execute();
  Application->Input().PressKey('S', {ssCtrl});
  Application->ProcessMessages();
  // Neither a click, a direct Execute nor the shortcut runs a disabled action.
  EXPECT_TRUE(form->heard.empty()) << "a disabled action runs from nowhere";
}

TEST_F(Actions, AutoCheckTogglesEveryClient) {
  auto* wrap = static_cast<TMenuItem*>(form->FindComponent("Wrap1"));
  // With AutoCheck each click flips the action's Checked, and every client follows.
  wrap->Click();
  EXPECT_TRUE(form->WrapAction->Checked());
  EXPECT_TRUE(wrap->Checked());
  wrap->Click();
  EXPECT_FALSE(wrap->Checked());
}

TEST_F(Actions, ACheckBoxShowsItsActionsCheckAndChangesItForEveryClient) {
  auto* wrap = static_cast<TMenuItem*>(form->FindComponent("Wrap1"));
  auto* box = new TCheckBox(form);
  box->SetParent(form);
  box->SetAction(form->WrapAction);
  EXPECT_EQ(box->Caption(), "&Wrap");
  // With AutoCheck on, the action toggles itself and pushes its state to the menu item and to the
  // box.
  box->Toggle();  // as a click or Space does; the action checks itself (AutoCheck)
  EXPECT_TRUE(form->WrapAction->Checked());
  EXPECT_TRUE(wrap->Checked());
  EXPECT_TRUE(box->Checked());
  wrap->Click();
  EXPECT_FALSE(box->Checked()) << "the menu item's click reaches the box through the action";

  form->WrapAction->SetAutoCheck(false);
  // Without AutoCheck, the box's toggle writes its own new state into the action, which then
  // updates the other clients.
  box->Toggle();
  EXPECT_TRUE(form->WrapAction->Checked()) << "without AutoCheck the box sets the action's Checked";
  EXPECT_TRUE(wrap->Checked());
}

TEST_F(Actions, AnActionThatGoesLeavesItsClientsWithout) {
  delete form->SaveAction;
  // The field is cleared so the form no longer names the freed action.
  form->SaveAction = nullptr;
  EXPECT_EQ(form->SaveButton->Action(), nullptr);
  EXPECT_EQ(form->Save1->Action(), nullptr);
  EXPECT_EQ(form->SaveButton->Caption(), "&Save") << "what it showed stays";
  form->SaveButton->Click();  // nothing to run, nothing to crash
  EXPECT_TRUE(form->heard.empty());
  EXPECT_EQ(form->Actions->ActionCount(), 1);
  // A client that goes first leaves the action.
  delete form->OtherButton;
  // Wrap1 is now WrapAction's only client.
  EXPECT_EQ(form->WrapAction->ClientCount(), 1);
  form->SaveButton->SetAction(form->WrapAction);
  // The button, which has no action now, becomes WrapAction's second client.
  EXPECT_EQ(form->WrapAction->ClientCount(), 2);
  delete form->SaveButton;
  EXPECT_EQ(form->WrapAction->ClientCount(), 1);
}

TEST_F(Actions, TheFormWriterStoresTheActionByName) {
  // The written form text refers to the action by name in the client and keeps the action's own
  // properties, Category included.
  std::string text = FormToText(WriteComponentToDescription(form));
  EXPECT_NE(text.find("Action = SaveAction"), std::string::npos) << text;
  EXPECT_NE(text.find("object SaveAction: TAction"), std::string::npos) << text;
  EXPECT_NE(text.find("Category = 'File'"), std::string::npos) << text;
}

}  // namespace
