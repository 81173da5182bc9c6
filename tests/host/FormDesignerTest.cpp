#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/FormDesigner.h"
#include "host/Package.h"
#include "platform/core/FormText.h"
#include "platform/ui/Controls.h"
#include "tests/host/HostTestSupport.h"

namespace vx {
namespace {

using testing::ReadText;

// A wizard unit and form as the new-wizard expert writes them, with a
// handler that only the unit's own class would have.
const char* const WizardSource =
    "unit Unit1;\r\n\r\ninterface\r\n\r\nuses\r\n  vxWizards, vxWizardsPage, StdCtrls, ExtCtrls;\r\n\r\ntype\r\n"
    "  TvxWizard1 = class(TvxWizard)\r\n    vxWizardPage1: TvxWizardPage;\r\n    vxWizardPage2: TvxWizardPage;\r\n"
    "  private\r\n  public\r\n  end;\r\n\r\nimplementation\r\n\r\n{$R *.DFM}\r\n\r\nend.\r\n";
const char* const WizardForm =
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

TEST_F(FormDesignerTest, ReadsTheFormAsItsAncestorInTheDesigningState) {
  auto designer = Open();
  vcl::TCustomForm* form = designer->Form();
  EXPECT_EQ(form->ClassName(), "TvxWizard");
  EXPECT_EQ(form->Name(), "vxWizard1");
  EXPECT_EQ(form->Caption(), "vxWizard1");
  auto* page = vcl::As<vcl::TControl>(designer->FindComponent("vxwizardpage1"));
  EXPECT_TRUE(page->InState(vcl::csDesigning));
  EXPECT_EQ(page->Parent(), designer->FindComponent("Place"));
  EXPECT_EQ(designer->FindComponent("VXWIZARD1"), form);
  EXPECT_FALSE(designer->IsModified());
  try {
    designer->FindComponent("vxWizardPage9");
    FAIL() << "no exception";
  } catch (const EProjectError& e) {
    EXPECT_EQ(e.Message(), "The form vxWizard1 has no component named vxWizardPage9");
  }
}

TEST_F(FormDesignerTest, CreatesComponentsThatTheSavedFormAndUnitKeep) {
  auto designer = Open();
  const vcl::TClass pageClass = vcl::FindClass("TvxWizardPage");
  vcl::TComponent* place = designer->FindComponent("Place");

  auto* onPlace = vcl::As<vcl::TControl>(designer->CreateComponent(pageClass, place, 10, 11, 20, 21));
  EXPECT_EQ(onPlace->Name(), "vxWizardPage3");
  EXPECT_EQ(onPlace->Owner(), designer->Form());
  EXPECT_EQ(onPlace->Parent(), place);
  EXPECT_TRUE(onPlace->InState(vcl::csDesigning));
  auto* onForm = vcl::As<vcl::TControl>(designer->CreateComponent(pageClass, nullptr, 1, 2, 3, 4));
  EXPECT_EQ(onForm->Name(), "vxWizardPage4");
  EXPECT_EQ(onForm->Parent(), designer->Form());
  vcl::TComponent* list = designer->CreateComponent(vcl::FindClass("TvxComponentList"), place, 5, 6, 0, 0);
  EXPECT_EQ(list->Name(), "vxComponentList1");
  EXPECT_EQ(list->DesignLeft(), 5);
  EXPECT_TRUE(designer->IsModified());

  designer->SelectComponent(onForm);
  EXPECT_EQ(designer->Selection(), onForm);
  delete onForm;  // deleted in the designer before the save: no field for it
  EXPECT_EQ(designer->Selection(), nullptr);
  designer->SelectComponent(nullptr);

  designer->Save();
  EXPECT_FALSE(designer->IsModified());
  const std::string form = ReadText(folder / "Unit1.dfm");
  EXPECT_TRUE(form.starts_with("inherited vxWizard1: TvxWizard1\r\n  Caption = 'vxWizard1'\r\n")) << form;
  EXPECT_NE(form.find("OnEnter = vxWizardPage1Enter\r\n"), std::string::npos) << "the handler's name was lost";
  EXPECT_NE(form.find("object vxWizardPage3: TvxWizardPage\r\n"), std::string::npos) << form;
  EXPECT_EQ(form.find("vxWizardPage4"), std::string::npos) << form;
  EXPECT_EQ(form.find("BNext"), std::string::npos) << "an unchanged ancestor component was written: " << form;
  const std::string source = ReadText(folder / "Unit1.pas");
  EXPECT_NE(source.find("    vxWizardPage2: TvxWizardPage;\r\n    vxWizardPage3: TvxWizardPage;\r\n"
                        "    vxComponentList1: TvxComponentList;\r\n  private\r\n"),
            std::string::npos)
      << source;
  designer->Save();
  EXPECT_EQ(ReadText(folder / "Unit1.pas"), source) << "a second save added the fields again";
  designer->Close();

  auto reopened = Open();
  auto* page3 = vcl::As<vcl::TControl>(reopened->FindComponent("vxWizardPage3"));
  EXPECT_EQ(page3->Parent(), reopened->FindComponent("Place"));
  EXPECT_NE(reopened->FindComponent("vxComponentList1"), nullptr);
  EXPECT_EQ(ReadText(folder / "Unit1.dfm"), form) << "reading and saving again changed the form";
  reopened->Save();
  EXPECT_EQ(ReadText(folder / "Unit1.dfm"), form);
}

TEST_F(FormDesignerTest, RefusesWhatItCannotCreateOrPlace) {
  auto designer = Open();
  vcl::TComPtr<TFormDesigner> other = Open();
  const vcl::TClass pageClass = vcl::FindClass("TvxWizardPage");
  EXPECT_THROW(designer->CreateComponent(vcl::FindClass("TStringList"), nullptr, 0, 0, 0, 0), vcl::EComponentError);
  EXPECT_THROW(designer->CreateComponent(pageClass, other->FindComponent("Place"), 0, 0, 0, 0), vcl::EComponentError);
  EXPECT_THROW(designer->CreateComponent(pageClass, designer->FindComponent("Pages"), 0, 0, 0, 0), vcl::EInvalidCast);
  EXPECT_EQ(designer->Form()->FindComponent("vxWizardPage3"), nullptr) << "a refused component was left behind";
}

TEST_F(FormDesignerTest, SavesNothingWhenTheUnitDeclaresNoFormClass) {
  auto designer = Open();
  testing::WriteText(folder / "Unit1.pas", "unit Unit1;\r\nend.\r\n");
  designer->CreateComponent(vcl::FindClass("TvxWizardPage"), nullptr, 0, 0, 10, 10);
  EXPECT_THROW(designer->Save(), EProjectError);
  EXPECT_EQ(ReadText(folder / "Unit1.dfm"), WizardForm);
}

}  // namespace
}  // namespace vx
