/*
 * Drives the host's form designer over a wizard module built by MakeWizardText, checking the page
 * list editor's verbs, the navigator it opens and a page editor's verbs. Each test gets its own
 * temporary project folder. Generate adds the module. Open builds a TFormDesigner over it, first
 * closing any earlier designer. Wizard, ListEditor and ListedNames all read the current designer's
 * form. The page-adding test reopens the form after Save, so its checks read what was written
 * rather than what was in memory.
 */
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "design/vxWizardsReg.h"
#include "expert/vxWizardText.h"
#include "host/FormDesigner.h"
#include "tests/design/DesignTestSupport.h"

namespace vx::testing {
namespace {

using namespace vcl;

// The editors on a wizard that the new-wizard expert generated, designed by
// the host's form designer in a project folder of the test's own.
class HostDesigner : public DesignTest {
protected:
  void SetUp() override {
    DesignTest::SetUp();
    // The process id and the current test's name keep parallel runs and successive tests from
    // sharing a folder. The remove_all that follows clears a folder left behind by an earlier run.
    FFolder = std::filesystem::temp_directory_path() /
              ("vx-design-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(FFolder);
    std::filesystem::create_directories(FFolder);
    FProject = std::make_unique<TProject>(FFolder);
  }
  void TearDown() override {
    // The designer is closed and released before its folder is deleted.
    if (FDesigner) FDesigner->Close();
    FDesigner = {};
    std::filesystem::remove_all(FFolder);
    DesignTest::TearDown();
  }

  void Generate(int PageCount) {
    // The page pattern is numbered per page, so Generate(3) yields vxWizardPage1 to vxWizardPage3,
    // as the page editor test relies on.
    TvxWizardText text = MakeWizardText("Unit1", "vxWizard1", PageCount, "vxWizardPage%d");
    FProject->AddModule({"Unit1", "vxWizard1", "TvxWizard", true}, text.UnitText, text.FormText);
  }
  // Opens the form in a new designer (saving and closing the one before).
  TFormDesigner& Open() {
    if (FDesigner) FDesigner->Close();
    // FindModule's result is dereferenced unchecked, so Generate must run before Open.
    FDesigner = TComPtr<TFormDesigner>(new TFormDesigner(*FProject, *FProject->FindModule("vxWizard1")));
    return *FDesigner;
  }
  TvxWizard* Wizard() { return As<TvxWizard>(FDesigner->Form()); }
  std::unique_ptr<TvxWizardPageListEditor> ListEditor() {
    // Each call makes a new editor bound to the current designer; the first test uses two in a
    // row, one per verb.
    return std::make_unique<TvxWizardPageListEditor>(Wizard()->Pages, FDesigner);
  }
  std::string ListedNames() {
    std::string names;
    // Names are joined with commas and no trailing comma; an empty list gives "".
    for (int i = 0; i < Wizard()->Pages->GetCount(); ++i) names += (i ? "," : "") + Wizard()->Pages->GetItems(i)->Name();
    return names;
  }

  TComPtr<TFormDesigner> FDesigner;

private:
  std::filesystem::path FFolder;
  std::unique_ptr<TProject> FProject;
};

TEST_F(HostDesigner, NewPageTwiceOnAnEmptyListIsSavedWithTheForm) {
  Generate(0);
  Open();
  // Verb 0 adds a page; run twice on an empty list it yields vxWizardPage1 and vxWizardPage2.
  ListEditor()->ExecuteVerb(0);
  ListEditor()->ExecuteVerb(0);
  EXPECT_TRUE(FDesigner->IsModified());
  FDesigner->Save();

  // Reopening closes the saved designer and loads the form again, so the checks below see only
  // what Save kept.
  Open();
  EXPECT_EQ(ListedNames(), "vxWizardPage1,vxWizardPage2");
  for (int i = 0; i < 2; ++i) {
    auto* page = As<TvxWizardPage>(Wizard()->Pages->GetItems(i));
    EXPECT_EQ(page->Parent(), Wizard()->Place);
    EXPECT_EQ(page->Align(), alClient);
    EXPECT_EQ(page->BevelOuter(), bvNone);
    EXPECT_EQ(page->NextPage(), nullptr);
  }
}

TEST_F(HostDesigner, TheNavigatorFollowsPagesAddedInsertedRenamedAndDeleted) {
  Generate(2);
  Open();
  auto editor = ListEditor();
  // Verb 1 opens the navigator, whose lines start as the two generated pages.
  editor->ExecuteVerb(1);
  TvxWizardDesigner* navigator = editor->Navigator();
  EXPECT_EQ(Lines(navigator), "vxWizardPage1,vxWizardPage2");

  // Verb 0 appends vxWizardPage3; the page created directly becomes vxWizardPage4 and is inserted
  // at index 1, and the navigator shows each at its list position.
  editor->ExecuteVerb(0);
  auto* inserted = FDesigner->CreateComponent(TvxWizardPage::StaticClass(), Wizard()->Place, 0, 0, 10, 10);
  Wizard()->Pages->Insert(1, inserted);
  EXPECT_EQ(Lines(navigator), "vxWizardPage1,vxWizardPage4,vxWizardPage2,vxWizardPage3");

  // The renamed page keeps its old line, vxWizardPage2, while deleting vxWizardPage1 drops its
  // line.
  FDesigner->FindComponent("vxWizardPage2")->SetName("Renamed");
  FDesigner->DeleteComponent(FDesigner->FindComponent("vxWizardPage1"));
  EXPECT_EQ(Lines(navigator), "vxWizardPage4,vxWizardPage2,vxWizardPage3");

  // Index 2 reads vxWizardPage3 and selects it; index 1 still reads vxWizardPage2, a name no
  // component has now, so the selection stays.
  navigator->ListBox->SetItemIndex(2);
  navigator->ListBoxClick(navigator->ListBox);
  EXPECT_EQ(FDesigner->Selection(), FDesigner->FindComponent("vxWizardPage3"));
  navigator->ListBox->SetItemIndex(1);
  navigator->ListBoxClick(navigator->ListBox);
  EXPECT_EQ(FDesigner->Selection(), FDesigner->FindComponent("vxWizardPage3")) << "no page goes by the old name";

  FDesigner->Close();
  // The navigator goes only once queued messages are processed, so Alive is checked after
  // ProcessMessages.
  Application->ProcessMessages();
  EXPECT_FALSE(Alive(navigator)) << "closing the designed form closes its navigator";
  EXPECT_EQ(editor->Navigator(), nullptr);
}

TEST_F(HostDesigner, APageEditorShowsTheGeneratedChain) {
  Generate(3);
  Open();
  // Verb 0 on vxWizardPage2 selects the next page in the generated chain, vxWizardPage3; verb 1
  // selects the one before, vxWizardPage1, and makes it the last of Place's controls, the one in
  // front.
  TvxWizardPageEditor editor(FDesigner->FindComponent("vxWizardPage2"), FDesigner);
  editor.ExecuteVerb(0);
  EXPECT_EQ(FDesigner->Selection(), FDesigner->FindComponent("vxWizardPage3"));
  editor.ExecuteVerb(1);
  EXPECT_EQ(FDesigner->Selection(), FDesigner->FindComponent("vxWizardPage1"));
  EXPECT_EQ(Wizard()->Place->Controls(Wizard()->Place->ControlCount() - 1), FDesigner->FindComponent("vxWizardPage1"));
  EXPECT_FALSE(FDesigner->IsModified()) << "showing a page changes nothing";
}

}  // namespace
}  // namespace vx::testing
