#pragma once
// A small dialog with one control of each kind, for the terminal's tests.
#include <string>
#include <vector>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "tests/ui/UiTestSupport.h"

namespace vcl::testing {

class TTerminalForm : public TForm {
  VCL_CLASS(TTerminalForm, TForm)

public:
  using TForm::TForm;

  TEdit* Edit = nullptr;
  TRadioButton* Slow = nullptr;
  TListBox* List = nullptr;
  TButton* OK = nullptr;
  TPopupMenu* Menu = nullptr;
  std::vector<std::string> log;

  void OKClick(TObject*) { log.push_back("OK"); }
  void ListClick(TObject*) { log.push_back("list " + List->Items()->Strings(List->ItemIndex())); }
  void WrapClick(TObject*) { log.push_back("wrap"); }
};

// Its description in the text notation.
extern const char kTerminalForm[];

// Makes the form for each test (Show it when the display is ready) and frees it after.
class TerminalFormTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    form = TCustomForm::Create<TTerminalForm>(nullptr);
  }
  void TearDown() override {
    delete form;
    UiTest::TearDown();
  }

  TTestFormResource resource{kTerminalForm};
  TTerminalForm* form = nullptr;
};

}  // namespace vcl::testing
