/*
 * Builds a three-page test wizard from form text whose published handlers append each page and
 * wizard event to a journal. Switches such as valid, vetoCancel, cancelRaises, nextRaises and
 * nextCaption are set by a test before Start to change how those handlers answer. The WizardTest
 * fixture keeps the form text available as a resource, builds wizards with no owner, and queues
 * input through the application's input driver. NameOf and Buttons turn components and button
 * states into the strings the tests compare.
 */
#pragma once
// A three-page test wizard whose handlers write what happens into a journal,
// and a fixture that gives every test an application object of its own.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Reflection.h"
#include "runtime/vxWizards.h"
#include "tests/ui/UiTestSupport.h"

namespace vx::testing {

class TTestWizard : public TvxWizard {
  VCL_CLASS(TTestWizard, TvxWizard)

public:
  using TvxWizard::TvxWizard;

  TvxWizardPage* Page1 = nullptr;
  TvxWizardPage* Page2 = nullptr;
  TvxWizardPage* Page3 = nullptr;
  vcl::TEdit* Edit1 = nullptr;
  vcl::TRadioButton* Branch = nullptr;

  // Each entry is "<event> <sender name>", so the order of entries is the order of events.
  std::vector<std::string> journal;
  bool valid = true;            // what OnValidate answers
  bool vetoCancel = false;      // DoCancel keeps the wizard open, once
  std::string cancelRaises;     // "abort" or "other": OnCancel raises, once
  std::string nextRaises;       // "abort" or "other": OnNext raises
  std::string nextCaption;      // overrides GetNextButtonName when set

  void PageFirstEnter(vcl::TObject* Sender) { journal.push_back("first " + NameOf(Sender)); }
  void PageEnter(vcl::TObject* Sender) {
    journal.push_back("enter " + NameOf(Sender) + " (current " + NameOf(CurrentPage()) + ")");
  }
  void PageNext(vcl::TObject* Sender) {
    journal.push_back("next " + NameOf(Sender));
    // EAbort is the silent abort; the plain Exception is the kind whose message is reported.
    if (nextRaises == "abort") throw vcl::EAbort();
    if (nextRaises == "other") throw vcl::Exception("next failed");
  }
  void PageBack(vcl::TObject* Sender) { journal.push_back("back " + NameOf(Sender)); }
  bool PageValidate(TvxCustomWizardPage* Page, std::string& Reason) {
    journal.push_back("validate " + NameOf(Page));
    Reason = "ignored";
    return valid;
  }
  void WizardFinish(vcl::TObject* Sender) { journal.push_back("finish " + NameOf(Sender)); }
  void WizardCancel(vcl::TObject* Sender) {
    journal.push_back("cancel " + NameOf(Sender));
    // exchange empties the switch before throwing, so only the first cancel raises and a later
    // attempt can close.
    std::string raises = std::exchange(cancelRaises, "");
    if (raises == "abort") throw vcl::EAbort();
    if (raises == "other") throw vcl::Exception("cancel failed");
  }
  // Branch checked: Page2 is a last page; unchecked: it leads to Page3.
  void BranchClick(vcl::TObject*) { SetNextPage(Branch->Checked() ? nullptr : Page3); }

  // Yields "none" for null and for any object that is not a component, so a missing current page
  // still reads clearly.
  static std::string NameOf(const vcl::TObject* Object) {
    auto* c = dynamic_cast<const vcl::TComponent*>(Object);
    return c ? c->Name() : "none";
  }

  // The buttons as a person sees them.
  std::string Buttons() const {
    auto state = [](vcl::TButton* b) {
      // Disabled buttons get " (disabled)", and a nonzero modal result is appended as " =N".
      return b->Text() + (b->Enabled() ? "" : " (disabled)") + (b->ModalResult() ? " =" + std::to_string(b->ModalResult()) : "");
    };
    return state(BBack) + " | " + state(BNext);
  }

protected:
  void DoCancel(bool& CanClose) override {
    journal.push_back("DoCancel");
    // Vetoes only the first cancel, since exchange resets the flag.
    if (std::exchange(vetoCancel, false)) CanClose = false;
  }
  std::string GetNextButtonName() override {
    return nextCaption.empty() ? TvxWizard::GetNextButtonName() : nextCaption;
  }
};

// Place and Pages are inherited from the base form. Components.Strings gives the page order, and
// the NextPage lines link Page1 to Page2 to Page3.
inline const char* const kTestWizardText = R"(inherited TestWizard: TTestWizard
  Caption = 'Test: %s'
  inherited Place: TPanel
    object Page1: TvxWizardPage
      OnFirstEnter = PageFirstEnter
      OnEnter = PageEnter
      OnNext = PageNext
      OnBack = PageBack
      OnValidate = PageValidate
      NextPage = Page2
      Title = 'One'
      object Edit1: TEdit
        Left = 8
        Top = 8
        TabOrder = 0
      end
    end
    object Page2: TvxWizardPage
      OnFirstEnter = PageFirstEnter
      OnEnter = PageEnter
      OnNext = PageNext
      OnBack = PageBack
      OnValidate = PageValidate
      NextPage = Page3
      Title = 'Two'
      object Branch: TRadioButton
        Left = 8
        Top = 8
        Caption = 'Stop here'
        OnClick = BranchClick
      end
    end
    object Page3: TvxWizardPage
      OnFirstEnter = PageFirstEnter
      OnEnter = PageEnter
      OnNext = PageNext
      OnBack = PageBack
      OnValidate = PageValidate
      Title = 'Three'
    end
  end
  inherited Pages: TvxWizardPageList
    OnCancel = WizardCancel
    OnFinish = WizardFinish
    Components.Strings = (
      'Page1'
      'Page2'
      'Page3')
  end
end
)";

class WizardTest : public vcl::testing::UiTest {
protected:
  // Keeps kTestWizardText available while the test runs, so every wizard built by MakeWizard loads
  // it.
  vcl::testing::TTestFormResource resource{kTestWizardText};

  // The wizard has no owner; the caller frees it, wraps it in a unique_ptr, or hands it to a host
  // through Join.
  TTestWizard* MakeWizard() { return vcl::TCustomForm::Create<TTestWizard>(nullptr); }
  vcl::TInputDriver& Input() { return vcl::Application->Input(); }
};

}  // namespace vx::testing
