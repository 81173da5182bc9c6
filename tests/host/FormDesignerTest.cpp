/*
 * Drives the form designer over the wizard module that the FormDesignerTest fixture adds. It opens
 * the form, looks up components, creates, selects and deletes them, and saves the form text and
 * the unit's field list. It then reopens the result to check that a save reads back unchanged.
 * Each test opens its own designer with Open(), and the fixture's temporary folder holds the
 * module's files, so any file read back after Save() is one the designer wrote. Errors are checked
 * by the type and message of the exception the designer throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/FormDesigner.h"
#include "host/Package.h"
#include "platform/core/FormText.h"
#include "platform/ui/Controls.h"
#include "tests/host/DesignerTestSupport.h"

namespace vx {
namespace {

using testing::ReadText;

using testing::FormDesignerTest;
using testing::WizardForm;

// The form is built as the ancestor class TvxWizard, not the unit's TvxWizard1, while its name and
// caption come from the form text; the lower- and upper-case queries show that lookups by name
// ignore case.
TEST_F(FormDesignerTest, ReadsTheFormAsItsAncestorInTheDesigningState) {
  auto designer = Open();
  vcl::TCustomForm* form = designer->Form();
  EXPECT_EQ(form->ClassName(), "TvxWizard");
  EXPECT_EQ(form->Name(), "vxWizard1");
  EXPECT_EQ(form->Caption(), "vxWizard1");
  auto* page = vcl::As<vcl::TControl>(designer->FindComponent("vxwizardpage1"));
  EXPECT_TRUE(page->InState(vcl::csDesigning));
  // vxWizardPage1 is nested inside the inherited Place panel in the form text, so Place becomes
  // its parent.
  EXPECT_EQ(page->Parent(), designer->FindComponent("Place"));
  EXPECT_EQ(designer->FindComponent("VXWIZARD1"), form);
  EXPECT_FALSE(designer->IsModified());
  // A name that is not on the form raises EProjectError naming the form, rather than returning
  // null.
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

  // Pages 1 and 2 are already taken, so the new pages are numbered 3 and then 4, while the first
  // TvxComponentList starts at 1; the designer owns each new component and marks it as designing.
  auto* onPlace = vcl::As<vcl::TControl>(designer->CreateComponent(pageClass, place, 10, 11, 20, 21));
  EXPECT_EQ(onPlace->Name(), "vxWizardPage3");
  EXPECT_EQ(onPlace->Owner(), designer->Form());
  EXPECT_EQ(onPlace->Parent(), place);
  EXPECT_TRUE(onPlace->InState(vcl::csDesigning));
  // A null parent puts the component on the form itself.
  auto* onForm = vcl::As<vcl::TControl>(designer->CreateComponent(pageClass, nullptr, 1, 2, 3, 4));
  EXPECT_EQ(onForm->Name(), "vxWizardPage4");
  EXPECT_EQ(onForm->Parent(), designer->Form());
  vcl::TComponent* list = designer->CreateComponent(vcl::FindClass("TvxComponentList"), place, 5, 6, 0, 0);
  EXPECT_EQ(list->Name(), "vxComponentList1");
  EXPECT_EQ(list->DesignLeft(), 5);
  EXPECT_TRUE(designer->IsModified());

  designer->SelectComponent(onForm);
  EXPECT_EQ(designer->Selection(), onForm);
  // Deleting the selected component clears the selection, and the deleted page must leave no trace
  // in the saved form or unit.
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
  // An ancestor component that was not changed stays out of the inherited form text, so only what
  // differs from the ancestor is written.
  EXPECT_EQ(form.find("BNext"), std::string::npos) << "an unchanged ancestor component was written: " << form;
  const std::string source = ReadText(folder / "Unit1.pas");
  // The new fields follow the last existing field and come before the private section, in creation
  // order; vxWizardPage4 gets none because it was deleted.
  EXPECT_NE(source.find("    vxWizardPage2: TvxWizardPage;\r\n    vxWizardPage3: TvxWizardPage;\r\n"
                        "    vxComponentList1: TvxComponentList;\r\n  private\r\n"),
            std::string::npos)
      << source;
  // A second save must find the fields already declared and leave the unit byte for byte as
  // before.
  designer->Save();
  EXPECT_EQ(ReadText(folder / "Unit1.pas"), source) << "a second save added the fields again";
  designer->Close();

  auto reopened = Open();
  auto* page3 = vcl::As<vcl::TControl>(reopened->FindComponent("vxWizardPage3"));
  EXPECT_EQ(page3->Parent(), reopened->FindComponent("Place"));
  EXPECT_NE(reopened->FindComponent("vxComponentList1"), nullptr);
  // Reopening alone writes nothing, and the save after it must reproduce the first save exactly,
  // so reading and writing round-trip.
  EXPECT_EQ(ReadText(folder / "Unit1.dfm"), form) << "reading and saving again changed the form";
  reopened->Save();
  EXPECT_EQ(ReadText(folder / "Unit1.dfm"), form);
}

TEST_F(FormDesignerTest, RefusesWhatItCannotCreateOrPlace) {
  auto designer = Open();
  vcl::TComPtr<TFormDesigner> other = Open();
  const vcl::TClass pageClass = vcl::FindClass("TvxWizardPage");
  // Each refusal comes before anything is added: TStringList is no component, a parent from
  // another designer's form is refused, and the Pages list fails the cast as a parent. None of
  // them may leave a vxWizardPage3 behind.
  EXPECT_THROW(designer->CreateComponent(vcl::FindClass("TStringList"), nullptr, 0, 0, 0, 0), vcl::EComponentError);
  EXPECT_THROW(designer->CreateComponent(pageClass, other->FindComponent("Place"), 0, 0, 0, 0), vcl::EComponentError);
  EXPECT_THROW(designer->CreateComponent(pageClass, designer->FindComponent("Pages"), 0, 0, 0, 0), vcl::EInvalidCast);
  EXPECT_EQ(designer->Form()->FindComponent("vxWizardPage3"), nullptr) << "a refused component was left behind";
}

TEST_F(FormDesignerTest, SavesNothingWhenTheUnitDeclaresNoFormClass) {
  testing::WriteText(folder / "Unit1.pas", "unit Unit1;\r\nend.\r\n");
  auto designer = Open();
  designer->CreateComponent(vcl::FindClass("TvxWizardPage"), nullptr, 0, 0, 10, 10);
  // With no form class in the unit the save throws, and the form file still holds the fixture's
  // text, so the form is not written ahead of the unit.
  EXPECT_THROW(designer->Save(), EProjectError);
  EXPECT_EQ(ReadText(folder / "Unit1.dfm"), WizardForm);
}

TEST_F(FormDesignerTest, DeletingAComponentDropsItsFieldLineEvenWithAComment) {
  const std::string source =
      "unit Unit1;\r\n\r\ninterface\r\n\r\ntype\r\n  TvxWizard1 = class(TvxWizard)\r\n"
      "    vxWizardPage1: TvxWizardPage; // the first page\r\n\r\n"
      "    { the last page }\r\n    vxWizardPage2: TvxWizardPage;  { goes }\r\n"
      "  private\r\n    Count: Integer; // not a component's\r\n  public\r\n  end;\r\n\r\nend.\r\n";
  testing::WriteText(folder / "Unit1.pas", source);
  auto designer = Open();
  designer->DeleteComponent(designer->FindComponent("vxWizardPage2"));
  designer->DeleteComponent(designer->FindComponent("vxWizardPage1"));
  designer->Save();
  // Each deleted field's whole line goes, its trailing comment included, while the blank line and
  // the standalone comment above vxWizardPage2 stay and the private Count field is kept.
  EXPECT_EQ(ReadText(folder / "Unit1.pas"),
            "unit Unit1;\r\n\r\ninterface\r\n\r\ntype\r\n  TvxWizard1 = class(TvxWizard)\r\n\r\n"
            "    { the last page }\r\n"
            "  private\r\n    Count: Integer; // not a component's\r\n  public\r\n  end;\r\n\r\nend.\r\n");
}

// Only the long run of leading spaces is expected to open, which its empty message marks. A throw
// for that case fails the second check in the catch.
TEST_F(FormDesignerTest, AFormThatDoesNotReadIsNamedWithItsLine) {
  const std::string path = (std::filesystem::canonical(folder) / "Unit1.dfm").string();
  const struct {
    std::string text, message;
  } cases[] = {
      {"inherited vxWizard1: TvxWizard1\n  Caption = \nend",
       path + ":3: Expected 'end' but found end of text"},
      {std::string("TPF0\x0aTvxWizard1\x09vxWizard1\0\0", 25),
       path + ": the form is stored as a binary form, not as form text; convert it with formconv bin2text"},
      {std::string("\xff\x0a\0TVXWIZARD1\0\x30\x10\0\0\0\0", 20),
       path + ": the form is stored as a binary resource, not as form text; convert it with formconv bin2text"},
      {std::string(300000, ' ') + "inherited vxWizard1: TvxWizard1\nend", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    testing::WriteText(folder / "Unit1.dfm", c.text);
    try {
      Open()->Close();
      EXPECT_EQ(c.message, "") << "opened";
    } catch (const EProjectError& e) {
      // Each message starts with the canonical path of the form file, followed by a line number
      // for a text error or by the binary-form advice.
      EXPECT_TRUE(e.Message().starts_with(c.message)) << e.Message();
      EXPECT_FALSE(c.message.empty()) << e.Message();
    }
  }
}

}  // namespace
}  // namespace vx
