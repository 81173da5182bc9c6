// The expert as the IDE meets it: its identity, its registration, and Execute
// from the dialog to the module handed to the tool services, in both builds.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "expert/vxWizardText.h"
#include "expert/vxWizardsExpert.h"
#include "platform/core/FormConvert.h"
#include "platform/designtime/Registration.h"
#include "tests/expert/FakeToolServices.h"
#include "tests/ui/UiTestSupport.h"

namespace vx::testing {

using namespace vcl;
using Journal = std::vector<std::string>;

TEST(WizardExpert, SaysWhatItIsAndWhereItAppears) {
  const TComPtr<TIExpert> expert = MakeInterfaced<TvxWizardExpert>();
  EXPECT_EQ(expert->GetName(), "Wizard");
  EXPECT_NE(expert->GetAuthor().find("Vexmora"), std::string::npos);
  EXPECT_EQ(expert->GetComment(), "Vexmora Wizard Wizard");
  EXPECT_EQ(expert->GetPage(), "New");
  EXPECT_EQ(expert->GetStyle(), esForm);
  EXPECT_EQ(expert->GetState(), TExpertStates{esEnabled});
  EXPECT_EQ(expert->GetIDString(), "Vexmora.vxWizardsExpert");
  EXPECT_EQ(expert->GetMenuText(), "");
  // The glyph is a 32 by 32 icon.
  HICON glyph = expert->GetGlyph();
  ASSERT_NE(glyph, nullptr);
  EXPECT_EQ(glyph->Width(), 32);
  EXPECT_EQ(glyph->Height(), 32);
}

TEST(WizardExpert, RegisterHandsTheExpertsToTheIdeOnceHoweverOftenItRuns) {
  TDesignRegistry registry;
  {
    // Registrations go into this registry only while the scope lives.
    TRegistrationScope scope(registry);
    vxWizardsExpert::Register();
    // Although Register runs twice, the registry ends with two experts, the wizard's and the
    // application's, and ExpertInstalled is set.
    vxWizardsExpert::Register();
  }
  EXPECT_TRUE(vxWizardsExpert::ExpertInstalled);
  ASSERT_EQ(registry.Experts().size(), 2u);
  EXPECT_EQ(registry.Experts()[0]->GetIDString(), "Vexmora.vxWizardsExpert");
  EXPECT_EQ(registry.Experts()[1]->GetIDString(), "Vexmora.vxApplicationExpert");
  EXPECT_EQ(registry.Experts()[1]->GetPage(), "New");
}

// Swaps the global ToolServices for the fake in each test and restores the previous pointer
// afterwards, so Execute talks to ide.
class ExpertTest : public vcl::testing::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // std::exchange installs the fake and returns the old pointer in one step.
    FSavedToolServices = std::exchange(ToolServices, &ide);
  }
  void TearDown() override {
    ToolServices = FSavedToolServices;
    UiTest::TearDown();
  }

public:
  // What a person does in the dialog, queued before it shows. The focus
  // starts in the unit name; reaching a field by the keyboard selects its
  // text, so typing replaces it.
  void EnterFormName(const std::string& Text) { Keys({{VK_TAB, {}}}, Text); }
  // Alt+P reaches the page count through its label's accelerator.
  void EnterPageCount(const std::string& Text) { Keys({{'P', {ssAlt}}}, Text); }
  // The pattern field follows the page count in the tab order, so Alt+P then Tab reaches it.
  void EnterPattern(const std::string& Text) { Keys({{'P', {ssAlt}}, {VK_TAB, {}}}, Text); }
  // Enter presses the default OK button from whichever field holds the focus.
  void PressOk() { Application->Input().PressKey(VK_RETURN); }

  // Runs Execute of this build's expert, as the IDE calls it.
  void Execute() { MakeInterfaced<TvxWizardExpert>()->Execute(); }

  TFakeToolServices ide;

private:
  // Presses the keys, then types the text, all queued for the dialog that Execute shows.
  void Keys(std::initializer_list<std::pair<TKeyCode, TShiftState>> Presses, const std::string& Text) {
    for (auto [key, shift] : Presses) Application->Input().PressKey(key, shift);
    Application->Input().TypeText(Text);
  }
  TIToolServices* FSavedToolServices = nullptr;
};

TEST_F(ExpertTest, HandsTheProposedWizardOverAsTextAndAddsItToTheProject) {
  PressOk();
  Execute();

  // Order of IDE calls: names are proposed with prefix vxWizard, the module is created, source and
  // form are shown, and the fake module's destructor logs its release last.
  EXPECT_EQ(ide.journal, (Journal{"propose vxWizard", "create Unit7.pas", "show source", "show form", "module released"}));
  ASSERT_TRUE(ide.created);
  // One page by default, named by the default pattern.
  const TvxWizardText expected = MakeWizardText("Unit7", "vxWizard7", 1, "vxWizardPage%d");
  EXPECT_EQ(ide.created->ModuleName, "Unit7.pas") << "the unit name makes the file name, not the IDE's proposal";
  EXPECT_EQ(ide.created->FormName, "vxWizard7");
  EXPECT_EQ(ide.created->AncestorClass, "TvxWizard");
  EXPECT_EQ(ide.created->FileSystem, "");
  EXPECT_EQ(ide.created->Source, expected.UnitText);
  EXPECT_EQ(ide.created->Form, expected.FormText);
  // This build adds the module to the project; the version-4 build below leaves cmAddToProject
  // out.
  EXPECT_EQ(ide.created->Flags, (TCreateModuleFlags{cmAddToProject, cmShowSource, cmShowForm, cmUnNamed}));
  EXPECT_EQ(Screen->FormCount(), 0) << "the dialog is freed";
}

TEST_F(ExpertTest, TheVersion4BuildHandsTheFormOverAsAResourceAndLeavesTheProjectAlone) {
  EnterFormName("Setup");
  EnterPageCount("3");
  PressOk();
  // Runs Execute with the version-4 hand-over chosen by HandOverForIde4.
  RunWizardExpert(HandOverForIde4);

  ASSERT_TRUE(ide.created);
  const TvxWizardText expected = MakeWizardText("Unit7", "Setup", 3, "vxWizardPage%d");
  EXPECT_EQ(ide.created->Source, expected.UnitText);
  EXPECT_EQ(ide.created->Flags, (TCreateModuleFlags{cmShowSource, cmShowForm, cmUnNamed}));

  // The binary image of the form text, wrapped as the resource of its class.
  const std::vector<std::uint8_t> bytes(ide.created->Form.begin(), ide.created->Form.end());
  const TFormResource resource = UnwrapFormResource(bytes);
  // The resource is named after the form's class in upper case: form Setup gives class TSetup,
  // resource TSETUP.
  EXPECT_EQ(resource.name, "TSETUP");
  TMemoryStream text, image;
  text.LoadFromString(expected.FormText);
  // The expected image is made by converting the expected text here, so the test does not fix the
  // binary layout itself.
  ObjectTextToBinary(text, image);
  EXPECT_EQ(resource.image, std::vector<std::uint8_t>(image.Bytes().begin(), image.Bytes().end()));
}

TEST_F(ExpertTest, CancellingTheDialogCreatesNothing) {
  const std::pair<const char*, std::pair<TKeyCode, TShiftState>> ways[] = {
      {"Escape", {VK_ESCAPE, {}}}, {"Alt+C", {'C', {ssAlt}}}};
  for (const auto& [name, key] : ways) {
    SCOPED_TRACE(name);
    ide.journal.clear();
    Application->Input().PressKey(key.first, key.second);
    Execute();
    // Names are proposed even when the dialog is cancelled, but nothing is created.
    EXPECT_EQ(ide.journal, Journal{"propose vxWizard"});
    EXPECT_FALSE(ide.created);
    EXPECT_EQ(Screen->FormCount(), 0);
  }
}

TEST_F(ExpertTest, WhatCannotBeConvertedEndsExecuteWithNothingHandedOver) {
  struct TCase {
    const char* name;
    // Member pointer to the helper that types the text into the right field.
    void (ExpertTest::*enter)(const std::string&);
    std::string text;
    std::string message;
  };
  const TCase cases[] = {
      {"page count", &ExpertTest::EnterPageCount, "two", "'two' is not a valid integer value"},
      {"pattern", &ExpertTest::EnterPattern, "Page%s", "Format 'Page%s' invalid or incompatible with argument"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    ide.journal.clear();
    (this->*c.enter)(c.text);
    PressOk();
    try {
      Execute();
      // Reached only when Execute returns instead of throwing.
      ADD_FAILURE() << "Execute returned";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.message);
      EXPECT_EQ(Screen->FormCount(), 0) << "the dialog is gone before the error leaves";
    }
    EXPECT_EQ(ide.journal, Journal{"propose vxWizard"});
    EXPECT_FALSE(ide.created);
  }
}

TEST_F(ExpertTest, AFormTheVersion4ConversionRejectsCreatesNothing) {
  // An identifier, but longer than the binary format's names can be.
  EnterFormName("W" + std::string(300, 'x'));
  PressOk();
  EXPECT_THROW(RunWizardExpert(HandOverForIde4), EWriteError);
  EXPECT_EQ(ide.journal, Journal{"propose vxWizard"});
  EXPECT_FALSE(ide.created);
}

TEST_F(ExpertTest, AModuleThatIsNotCreatedIsNotShown) {
  // The fake returns no module, so the journal ends at create, with neither show calls nor a
  // release.
  ide.createsNothing = true;
  PressOk();
  Execute();
  EXPECT_EQ(ide.journal, (Journal{"propose vxWizard", "create Unit7.pas"}));
}

TEST_F(ExpertTest, FaultsOfTheIdeLeaveExecuteWithTheModuleReleased) {
  // A failing create leaves no module to release. Failures in showing source or form still end
  // with the module released, so the reference is let go while the exception unwinds.
  const std::pair<const char*, Journal> cases[] = {
      {"create", {"propose vxWizard", "create Unit7.pas"}},
      {"source", {"propose vxWizard", "create Unit7.pas", "show source", "module released"}},
      {"form", {"propose vxWizard", "create Unit7.pas", "show source", "show form", "module released"}},
  };
  for (const auto& [step, journal] : cases) {
    SCOPED_TRACE(step);
    ide.journal.clear();
    // Names the step the fake throws at; the modules it returns get the same string.
    ide.raises = step;
    PressOk();
    EXPECT_THROW(Execute(), Exception);
    EXPECT_EQ(ide.journal, journal);
  }
}

TEST_F(ExpertTest, OutsideAnIdeExecuteSaysSoAndShowsNothing) {
  // Without tool services, Execute throws EInvalidOperation, and no form remains.
  ToolServices = nullptr;
  EXPECT_THROW(Execute(), EInvalidOperation);
  EXPECT_EQ(Screen->FormCount(), 0);
}

}  // namespace vx::testing
