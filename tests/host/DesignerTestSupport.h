#pragma once
// A project with the wizard the new-wizard expert writes, and a designer on it.
#include <memory>

#include "host/FormDesigner.h"
#include "host/Package.h"
#include "tests/host/HostTestSupport.h"

namespace vx::testing {

// A wizard unit and form as the new-wizard expert writes them, with a
// handler that only the unit's own class would have.
inline const char* const WizardSource =
    "unit Unit1;\r\n\r\ninterface\r\n\r\nuses\r\n  vxWizards, vxWizardsPage, StdCtrls, ExtCtrls;\r\n\r\ntype\r\n"
    "  TvxWizard1 = class(TvxWizard)\r\n    vxWizardPage1: TvxWizardPage;\r\n    vxWizardPage2: TvxWizardPage;\r\n"
    "  private\r\n  public\r\n  end;\r\n\r\nimplementation\r\n\r\n{$R *.DFM}\r\n\r\nend.\r\n";
inline const char* const WizardForm =
    "inherited vxWizard1: TvxWizard1\r\n  Caption = 'vxWizard1'\r\n  inherited Place: TPanel\r\n"
    "    object vxWizardPage1: TvxWizardPage\r\n      Caption = 'vxWizardPage1'\r\n      NextPage = vxWizardPage2\r\n"
    "      OnEnter = vxWizardPage1Enter\r\n    end\r\n"
    "    object vxWizardPage2: TvxWizardPage\r\n      Caption = 'vxWizardPage2'\r\n      BackPage = vxWizardPage1\r\n    end\r\n"
    "  end\r\n  inherited Pages: TvxWizardPageList\r\n    Components.Strings = (\r\n      'vxWizardPage1'\r\n"
    "      'vxWizardPage2')\r\n  end\r\nend";

class FormDesignerTest : public testing::ProjectTest {
protected:
  void SetUp() override {
    ProjectTest::SetUp();
    package = std::make_unique<TPackage>(testing::PackagePath("vxwizards_D5.so"));
    project = std::make_unique<TProject>(folder);
    project->AddModule({"Unit1", "vxWizard1", "TvxWizard", true}, WizardSource, WizardForm);
  }

  vcl::TComPtr<TFormDesigner> Open() {
    return vcl::TComPtr<TFormDesigner>(new TFormDesigner(*project, *project->FindModule("vxWizard1")));
  }

  std::unique_ptr<TPackage> package;
  std::unique_ptr<TProject> project;
};

}  // namespace vx::testing
