#pragma once
// A wizard form being designed, a form designer that records what the
// editors ask of it, and a fixture that gives every test an application of
// its own and checks that no form outlives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/vxWizardsDesigner.h"
#include "platform/core/Reflection.h"
#include "platform/designtime/Designer.h"
#include "runtime/vxWizards.h"
#include "tests/ui/UiTestSupport.h"

namespace vx::testing {

class TDesignedWizard : public TvxWizard {
  VCL_CLASS(TDesignedWizard, TvxWizard)

public:
  using TvxWizard::TvxWizard;
};

// Two chained pages on Place, listed in Pages; Stray is on Place but not listed.
inline const char* const kDesignedWizardText = R"(inherited DesignedWizard: TDesignedWizard
  Caption = 'Designed'
  inherited Place: TPanel
    object Page1: TvxWizardPage
      NextPage = Page2
    end
    object Page2: TvxWizardPage
      BackPage = Page1
    end
    object Stray: TvxWizardPage
    end
  end
  inherited Pages: TvxWizardPageList
    Components.Strings = (
      'Page1'
      'Page2')
  end
end
)";

// What an IDE's designer does for the editors, on one form, with a journal.
class TRecordingDesigner : public vcl::TInterfacedObject<vcl::IFormDesigner> {
public:
  explicit TRecordingDesigner(vcl::TCustomForm* AForm) : FForm(AForm) {}

  void Modified() override { ++modified; }
  vcl::TComponent* CreateComponent(vcl::TClass ComponentClass, vcl::TComponent* Parent, int Left, int Top, int Width,
                                   int Height) override;
  void SelectComponent(vcl::TPersistent* Instance) override {
    selected = Instance;
    ++selections;
  }
  vcl::TCustomForm* Form() override { return FForm; }

  int modified = 0;
  int selections = 0;
  vcl::TPersistent* selected = nullptr;

private:
  vcl::TCustomForm* FForm;
};

class DesignTest : public vcl::testing::UiTest {
protected:
  // The IDE's own window is the application's main form: closing a tool
  // window must not end the application.
  void SetUp() override {
    UiTest::SetUp();
    vcl::Application->CreateForm<vcl::TForm>();
  }
  void TearDown() override {
    delete FForm;
    vcl::Application->ProcessMessages();
    UiTest::TearDown();
  }

  // The designed wizard, made on first use and freed after the test.
  TDesignedWizard* Form() {
    if (!FForm) FForm = vcl::TCustomForm::Create<TDesignedWizard>(nullptr);
    return FForm;
  }
  // Drops the designed form now (the designer closes it).
  void CloseForm() {
    delete FForm;
    FForm = nullptr;
  }
  TvxWizardPage* Page(const std::string& Name) { return vcl::As<TvxWizardPage>(Form()->FindComponent(Name)); }
  vcl::TComPtr<TRecordingDesigner> Designer() {
    if (!FDesigner) FDesigner = vcl::MakeInterfaced<TRecordingDesigner>(Form());
    return FDesigner;
  }

  // The lines of a navigator, joined by commas.
  static std::string Lines(const TvxWizardDesigner* Navigator) {
    std::string lines;
    for (int i = 0; i < Navigator->ListBox->Items()->Count(); ++i)
      lines += (i ? "," : "") + Navigator->ListBox->Items()->Strings(i);
    return lines;
  }
  // Whether a navigator window of the application is still alive.
  static bool Alive(const TvxWizardDesigner* Navigator) {
    for (int i = 0; i < vcl::Screen->FormCount(); ++i)
      if (vcl::Screen->Forms(i) == Navigator) return true;
    return false;
  }

private:
  vcl::testing::TTestFormResource FResource{kDesignedWizardText};
  TDesignedWizard* FForm = nullptr;
  vcl::TComPtr<TRecordingDesigner> FDesigner;
};

}  // namespace vx::testing
