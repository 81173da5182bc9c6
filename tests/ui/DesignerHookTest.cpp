// A form with a designer: its controls keep still, it runs none of its own
// events, and the input that reaches it goes to the designer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "tests/ui/UiTestSupport.h"

using namespace vcl;

namespace {

// Records every designer call in journal. No control is ever selected, and the popup asked for is
// always menu.
class TRecordingHook : public IDesignerHook {
public:
  void DesignClick(TControl* Sender, TPoint, bool Double) override {
    journal.push_back((Double ? "double " : "click ") + Sender->Name());
  }
  void DesignKey(TKeyCode Key, TShiftState) override { journal.push_back("key " + std::to_string(Key)); }
  TPopupMenu* DesignPopupMenu(TControl* Sender) override {
    journal.push_back("menu " + Sender->Name());
    return menu;
  }
  void DesignClose() override { journal.push_back("close"); }
  bool IsSelected(const TControl*) const override { return false; }

  std::vector<std::string> journal;
  TPopupMenu* menu = nullptr;
};

class DesignerHook : public vcl::testing::UiTest {
public:
  // Every event of the form and the button is bound to one of these, so events counts them all
  // whatever their kind.
  void Count(TObject*) { ++events; }
  // CanClose is left as it is; only the call is counted.
  void CountQuery(TObject*, bool&) { ++events; }
  int events = 0;
};

TEST_F(DesignerHook, TakesTheInputOfItsFormWhileItsControlsAndEventsKeepStill) {
  // The form has no owner and the unique_ptr deletes it; the button and both menus are owned by
  // the form.
  std::unique_ptr<TForm> form(new TForm(nullptr));
  auto* button = new TButton(form.get());
  button->SetName("Button");
  button->SetParent(form.get());
  button->SetModalResult(mrOk);
  button->SetOnClick(TNotifyEvent(this, &DesignerHook::Count));
  button->SetOnDblClick(TNotifyEvent(this, &DesignerHook::Count));
  auto* own = new TPopupMenu(form.get());
  button->SetPopupMenu(own);
  form->SetOnShow(TNotifyEvent(this, &DesignerHook::Count));
  form->SetOnActivate(TNotifyEvent(this, &DesignerHook::Count));
  form->SetOnCloseQuery(TCloseQueryEvent(this, &DesignerHook::CountQuery));

  TRecordingHook hook;
  hook.menu = new TPopupMenu(form.get());
  // The designer is set before Show, so showing runs neither OnShow nor OnActivate.
  form->SetDesigner(&hook);
  form->Show();
  EXPECT_EQ(form->ActiveControl(), nullptr) << "no control takes the focus";

  TInputDriver& input = Application->Input();
  input.Click(button);
  input.DoubleClick(button);
  input.PressKey(VK_DELETE);
  // Typed text reaches no hook method: the journal has no entry for "x".
  input.TypeText("x");
  input.CloseWindow(form.get());
  Application->ProcessMessages();
  EXPECT_EQ(hook.journal, (std::vector<std::string>{"click Button", "double Button", "key 46", "close"}));
  // While a designer is set, the button's popup menu is the one the designer gives.
  EXPECT_EQ(FindPopupMenu(button), hook.menu);
  EXPECT_EQ(events, 0) << "no event of the form or of its controls ran";
  // The button's mrOk is not passed on by the click that went to the designer.
  EXPECT_EQ(form->ModalResult(), mrNone);
  EXPECT_TRUE(form->Visible()) << "closing is the designer's affair";

  form->SetDesigner(nullptr);
  EXPECT_EQ(FindPopupMenu(button), own);
  input.DoubleClick(button);
  Application->ProcessMessages();
  EXPECT_EQ(events, 1) << "without a designer a double click runs OnDblClick";
}

}  // namespace
