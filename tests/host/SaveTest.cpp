// A project's files under bad conditions: links and folders where a save
// writes, a write that fails half way, read-only and private files, a crash
// while files are replaced, and two processes saving one form.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/ui/Controls.h"
#include "tests/host/DesignerTestSupport.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using testing::FormDesignerTest;
using testing::ReadText;
using testing::WizardForm;
using testing::WizardSource;
using testing::WriteText;

// What a save may leave besides the files it means to: nothing.
std::set<std::string> Leftovers(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".tmp") || name == TProject::JournalFileName) names.insert(name);
  }
  return names;
}

using SaveTest = FormDesignerTest;

TEST_F(SaveTest, NeverWritesThroughALinkOrIntoAFolderAtATemporaryName) {
  const fs::path outside = folder.parent_path() / (folder.filename().string() + "-victim");
  WriteText(outside, "keep me");
  // Names a save used to take for its temporary files.
  fs::create_symlink(outside, folder / ".Unit1.dfm.tmp");
  fs::create_directory(folder / ".Unit1.pas.tmp");
  fs::create_symlink(outside, folder / ".Unit1.h.tmp");

  auto designer = Open();
  designer->CreateComponent(vcl::FindClass("TvxWizardPage"), designer->FindComponent("Place"), 0, 0, 10, 10);
  designer->Save();

  EXPECT_EQ(ReadText(outside), "keep me");
  EXPECT_FALSE(fs::is_symlink(folder / "Unit1.dfm"));
  EXPECT_NE(ReadText(folder / "Unit1.dfm").find("vxWizardPage3"), std::string::npos);
  EXPECT_NE(ReadText(folder / "Unit1.pas").find("    vxWizardPage3: TvxWizardPage;\r\n"), std::string::npos);
  EXPECT_EQ(Leftovers(folder), (std::set<std::string>{".Unit1.dfm.tmp", ".Unit1.pas.tmp", ".Unit1.h.tmp"}));
  fs::remove(outside);
}

// A write that fails half way (here the unit is larger than the process may
// write, as on a full disk) changes no file; the next save writes them all.
TEST_F(SaveTest, AFailedWriteLeavesEveryFileAsItWas) {
  std::string source = WizardSource;
  source += std::string(256 * 1024, ' ') + "\r\n";
  WriteText(folder / "Unit1.pas", source);
  const std::string header = ReadText(folder / "Unit1.h");
  auto designer = Open();
  designer->CreateComponent(vcl::FindClass("TvxWizardPage"), designer->FindComponent("Place"), 0, 0, 10, 10);

  struct rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  struct rlimit limited = before;
  limited.rlim_cur = 64 * 1024;
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  std::string message;
  try {
    designer->Save();
  } catch (const EProjectError& e) {
    message = e.Message();
  }
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(message, "Cannot write " + (fs::canonical(folder) / "Unit1.pas").string() + ": File too large");
  EXPECT_EQ(ReadText(folder / "Unit1.dfm"), WizardForm);
  EXPECT_EQ(ReadText(folder / "Unit1.pas"), source);
  EXPECT_EQ(ReadText(folder / "Unit1.h"), header);
  EXPECT_EQ(Leftovers(folder), std::set<std::string>{});
  EXPECT_TRUE(designer->IsModified());

  designer->Save();
  EXPECT_NE(ReadText(folder / "Unit1.dfm").find("vxWizardPage3"), std::string::npos);
  EXPECT_NE(ReadText(folder / "Unit1.pas").find("    vxWizardPage3: TvxWizardPage;\r\n"), std::string::npos);
  EXPECT_NE(ReadText(folder / "Unit1.h").find("vxWizardPage3"), std::string::npos);
}

TEST_F(SaveTest, KeepsPermissionBitsAndRefusesAReadOnlyFile) {
  fs::permissions(folder / "Unit1.pas", fs::perms::owner_read | fs::perms::owner_write);
  auto designer = Open();
  designer->CreateComponent(vcl::FindClass("TvxWizardPage"), designer->FindComponent("Place"), 0, 0, 10, 10);
  designer->Save();
  EXPECT_EQ(fs::status(folder / "Unit1.pas").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  const std::string saved = ReadText(folder / "Unit1.pas");

  fs::permissions(folder / "Unit1.dfm", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string form = ReadText(folder / "Unit1.dfm");
  designer->CreateComponent(vcl::FindClass("TvxWizardPage"), designer->FindComponent("Place"), 0, 0, 10, 10);
  try {
    designer->Save();
    ADD_FAILURE() << "saved over a read-only form";
  } catch (const EProjectError& e) {
    EXPECT_EQ(e.Message(), "Cannot write " + (fs::canonical(folder) / "Unit1.dfm").string() + ": the file is read-only");
  }
  EXPECT_EQ(ReadText(folder / "Unit1.dfm"), form);
  EXPECT_EQ(ReadText(folder / "Unit1.pas"), saved);
  EXPECT_EQ(Leftovers(folder), std::set<std::string>{});
}

// The journal a save writes before it replaces its files, as a crash in
// that step leaves it: the next opening finishes the save and says so.
TEST_F(SaveTest, OpeningFinishesASaveCutShortWhileItReplacedItsFiles) {
  WriteText(folder / ".Unit1.dfm.AAAAAAAAAA.tmp", "new form");
  WriteText(folder / "Unit1.dfm", "old form");
  WriteText(folder / "Unit1.pas", "new unit");  // replaced before the crash
  WriteText(folder / TProject::JournalFileName,
            "# comment\n.Unit1.dfm.AAAAAAAAAA.tmp\tUnit1.dfm\n.Unit1.pas.BBBBBBBBBB.tmp\tUnit1.pas\n");
  TProject reopened(folder);
  EXPECT_EQ(reopened.RecoveryNote(), "An earlier save in " + fs::canonical(folder).string() +
                                         " was cut short while it replaced its files; vxide finished it now, "
                                         "replacing Unit1.dfm (Unit1.pas had been replaced before)");
  EXPECT_EQ(ReadText(folder / "Unit1.dfm"), "new form");
  EXPECT_EQ(ReadText(folder / "Unit1.pas"), "new unit");
  EXPECT_EQ(Leftovers(folder), std::set<std::string>{});
  EXPECT_EQ(TProject(folder).RecoveryNote(), "");

  // A journal naming files outside the folder is not acted on.
  WriteText(folder / TProject::JournalFileName, "../.x.tmp\tUnit1.pas\n");
  EXPECT_NE(TProject(folder).RecoveryNote().find("does not read: check the project's files"), std::string::npos);
  EXPECT_EQ(ReadText(folder / "Unit1.pas"), "new unit");
}

// Two processes save the same form, each having read it before the other
// saved: the second is refused, naming the file, or (when it read after the
// first saved) saves with the first one's change in. Either way every change
// reported saved is in the form.
TEST_F(SaveTest, TwoProcessesSavingOneFormLoseNoChange) {
  std::string form = "inherited vxWizard1: TvxWizard1\n  inherited Place: TPanel\n";
  std::string source = "unit Unit2;\ninterface\ntype\n  TvxWizard1 = class(TvxWizard)\n";
  for (int i = 1; i <= 3000; ++i) {
    form += "    object Page" + std::to_string(i) + ": TvxWizardPage\n    end\n";
    source += "    Page" + std::to_string(i) + ": TvxWizardPage;\n";
  }
  form += "  end\nend\n";
  source += "  end;\nimplementation\nend.\n";
  fs::remove(folder / "Unit1.pas");
  fs::remove(folder / "Unit1.dfm");
  fs::remove(folder / "Unit1.h");
  fs::remove(folder / TProject::ProjectFileName);
  project = std::make_unique<TProject>(folder);
  project->AddModule({"Unit1", "vxWizard1", "TvxWizard", true}, source, form);

  constexpr int Pairs = 20;
  int saves = 0;
  for (int pair = 0; pair < Pairs; ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair));
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    pid_t children[2];
    for (pid_t& child : children) {
      child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        int code = 2;
        try {
          TProject own(folder);
          vcl::TComPtr<TFormDesigner> designer(new TFormDesigner(own, *own.FindModule("Unit1")));
          designer->CreateComponent(vcl::FindClass("TvxComponentList"), nullptr, 0, 0, 0, 0);
          char byte = 1;
          (void)!write(ready[1], &byte, 1);
          (void)!read(go[0], &byte, 1);  // both have read the form: now both save
          try {
            designer->Save();
            code = 0;
          } catch (const EProjectError& e) {
            code = e.Message().find("Unit1.dfm changed on disk since it was read") != std::string::npos ? 1 : 3;
          }
          designer->Close();
        } catch (...) {
        }
        _exit(code);
      }
    }
    char byte = 0;
    for (int i = 0; i < 2; ++i) ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(write(go[1], "gg", 2), 2);
    int saved = 0;
    for (pid_t child : children) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      ASSERT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1) << "exit " << WEXITSTATUS(status);
      saved += WEXITSTATUS(status) == 0;
    }
    for (int handle : {ready[0], ready[1], go[0], go[1]}) close(handle);
    EXPECT_EQ(saved, 1) << "both read the form before either saved, so one save must be refused";
    saves += saved;
  }
  // Each save added one component list, named after the ones the form had.
  const std::string saved = ReadText(folder / "Unit1.dfm");
  for (int n = 1; n <= saves; ++n) {
    const std::string name = "vxComponentList" + std::to_string(n);
    EXPECT_NE(saved.find("object " + name + ": TvxComponentList"), std::string::npos) << name << " was lost";
    EXPECT_NE(ReadText(folder / "Unit1.pas").find("    " + name + ": TvxComponentList;\n"), std::string::npos);
  }
  EXPECT_EQ(saves, Pairs);
  EXPECT_NE(saved.find("object Page3000: TvxWizardPage"), std::string::npos);
}

}  // namespace
}  // namespace vx
