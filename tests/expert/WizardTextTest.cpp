// The unit and form text of a new wizard, byte for byte, and the form read
// back into a wizard by the system itself.
#include <memory>
#include <string>

#include "expert/vxWizardText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Reflection.h"
#include "runtime/vxWizards.h"
#include "tests/expert/Fixtures.h"
#include "tests/ui/UiTestSupport.h"

namespace vx::testing {

using namespace vcl;

namespace {

// One fixture pair, <fixture>.unit.txt and <fixture>.form.txt, with the arguments that must
// produce it.
struct TTextCase {
  const char* fixture;
  const char* unitName;
  const char* formName;
  int pageCount;
  const char* pattern;
};

}  // namespace

TEST(MakeWizardText, WritesTheFixedTextsByteForByte) {
  const TTextCase cases[] = {
      {"pages0", "Unit1", "vxWizard1", 0, "vxWizardPage%d"},
      {"pages1", "Unit1", "vxWizard1", 1, "vxWizardPage%d"},
      {"pages2", "Unit1", "vxWizard1", 2, "vxWizardPage%d"},
      {"pages3", "Unit1", "vxWizard1", 3, "vxWizardPage%d"},
      // Without a placeholder every page has the same name; the texts come all the same.
      {"same-names", "Setup", "SetupWizard", 2, "Page"},
  };
  for (const TTextCase& c : cases) {
    SCOPED_TRACE(c.fixture);
    const TvxWizardText text = MakeWizardText(c.unitName, c.formName, c.pageCount, c.pattern);
    EXPECT_EQ(text.UnitText, ReadFixture(std::string(c.fixture) + ".unit.txt"));
    EXPECT_EQ(text.FormText, ReadFixture(std::string(c.fixture) + ".form.txt"));
    // FileName is the unit name plus .pas, unchanged.
    EXPECT_EQ(text.FileName, std::string(c.unitName) + ".pas");
  }
}

TEST(MakeWizardText, InsertsNamesExactlyAsTheyStand) {
  // Percent signs in a name are no directives, quotes are not doubled, blanks stay.
  const TvxWizardText text = MakeWizardText(" My%sUnit", "O'Form%d", 1, "P%d'x");
  EXPECT_EQ(text.FileName, " My%sUnit.pas");
  EXPECT_TRUE(text.UnitText.starts_with("unit  My%sUnit;\r\n"));
  // The class is T plus the form name, and the pattern P%d'x applied to page 1 gives P1'x.
  EXPECT_NE(text.UnitText.find("\r\n  TO'Form%d = class(TvxWizard)\r\n    P1'x: TvxWizardPage;\r\n"), std::string::npos);
  EXPECT_TRUE(text.FormText.starts_with("inherited O'Form%d: TO'Form%d\r\n  Caption = 'O'Form%d'\r\n"));
  EXPECT_NE(text.FormText.find("      Caption = 'P1'x'\r\n"), std::string::npos);
}

TEST(MakeWizardText, PatternsThatTakeNoSingleIntegerRaiseTheFormatError) {
  // %s and %f take other argument types, %d%d takes two integers, and a lone % is incomplete; each
  // raises EConvertError.
  for (const char* pattern : {"Page%s", "Page%f", "Page%d%d", "Page%"}) {
    SCOPED_TRACE(pattern);
    EXPECT_THROW(MakeWizardText("Unit1", "vxWizard1", 2, pattern), EConvertError);
  }
  // Without pages the pattern is never applied.
  EXPECT_NO_THROW(MakeWizardText("Unit1", "vxWizard1", 0, "Page%s"));
}

// The class the generated unit declares, as C++.
class TNewWizard : public TvxWizard {
  VCL_CLASS(TNewWizard, TvxWizard)

public:
  using TvxWizard::TvxWizard;
  // Only pages 1 and 3 have fields, so the read-back shows that fields bind by name while page 2
  // has no field.
  TvxWizardPage* vxWizardPage1 = nullptr;
  TvxWizardPage* vxWizardPage3 = nullptr;
};

VCL_PUBLISHED(TNewWizard) {
  p.Field("vxWizardPage1", &TNewWizard::vxWizardPage1);
  p.Field("vxWizardPage3", &TNewWizard::vxWizardPage3);
}

class GeneratedWizardTest : public vcl::testing::UiTest {};

TEST_F(GeneratedWizardTest, ReadsBackWithItsPagesOnPlaceChainedAndListedInOrder) {
  // The counts include 0 and 5, so an empty wizard and a chain longer than the fixtures are both
  // read back.
  for (int count : {0, 1, 2, 3, 5}) {
    SCOPED_TRACE(count);
    const TvxWizardText text = MakeWizardText("NewUnit", "NewWizard", count, "vxWizardPage%d");
    // Supplies the generated form text as the resource the new form reads while this object lives.
    vcl::testing::TTestFormResource resource(text.FormText);
    std::unique_ptr<TNewWizard> wizard(TCustomForm::Create<TNewWizard>(nullptr));

    EXPECT_EQ(wizard->Name(), "NewWizard");
    EXPECT_EQ(wizard->Caption(), "NewWizard");
    ASSERT_EQ(wizard->GetPageCount(), count);
    for (int i = 0; i < count; ++i) {
      TvxWizardPage* page = wizard->GetPages(i);
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(page->Name(), "vxWizardPage" + std::to_string(i + 1));
      EXPECT_EQ(page->Caption(), page->Name());
      EXPECT_EQ(page->Parent(), wizard->Place);
      // With 3 pages, page 2 links back to page 1 and on to page 3; the first page has no back
      // page and the last no next page.
      EXPECT_EQ(page->BackPage(), i > 0 ? wizard->GetPages(i - 1) : nullptr);
      EXPECT_EQ(page->NextPage(), i + 1 < count ? wizard->GetPages(i + 1) : nullptr);
    }
    if (count >= 3) {
      EXPECT_EQ(wizard->vxWizardPage1, wizard->GetPages(0)) << "page fields are bound by name";
      EXPECT_EQ(wizard->vxWizardPage3, wizard->GetPages(2));
    }
  }
}

TEST_F(GeneratedWizardTest, RunsFromTheFirstPageToFinish) {
  const TvxWizardText text = MakeWizardText("NewUnit", "NewWizard", 3, "vxWizardPage%d");
  vcl::testing::TTestFormResource resource(text.FormText);
  std::unique_ptr<TNewWizard> wizard(TCustomForm::Create<TNewWizard>(nullptr));
  // Three Next clicks are queued before Start runs them: two move from page 1 to page 3, and the
  // third finishes with mrOk.
  for (int i = 0; i < 3; ++i) Application->Input().Click(wizard->BNext);
  EXPECT_EQ(wizard->Start(nullptr), mrOk);
  EXPECT_EQ(wizard->CurrentPage(), wizard->vxWizardPage3);
}

}  // namespace vx::testing
