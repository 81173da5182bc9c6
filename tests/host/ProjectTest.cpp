/*
 * Tests TProject and TProjectToolServices on a temporary folder. It covers creating modules
 * through the services as experts do, proposing free names, refusing bad names and paths, reading
 * the project file, and keeping written files away from links and inputs. The ModuleCreation
 * fixture pairs a project with services that report what they open to the string stream out.
 * Create() hands a unit and form text to CreateModuleEx as an expert would. Each refusal test
 * checks both the message and that the folder gains no file, so a refused request must write
 * nothing.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/Package.h"
#include "host/ProjectToolServices.h"
#include "platform/core/FormText.h"
#include "tests/host/HostTestSupport.h"

namespace vx {
namespace {

using testing::ReadText;
using testing::TestPackagePath;
using testing::WriteText;

class ModuleCreation : public testing::ProjectTest {
protected:
  // The services work on the fixture's project and write their messages to out, which the tests
  // compare.
  void SetUp() override {
    ProjectTest::SetUp();
    FProject = std::make_unique<TProject>(folder);
    FServices = std::make_unique<TProjectToolServices>(*FProject, out);
  }

  // Wraps both texts in local memory streams passed by reference, asking for the module to be
  // added to the project. The unit text is fixed, so cases differ only in names, form text,
  // ancestor and file system.
  vcl::TComPtr<vcl::TIModuleInterface> Create(const std::string& moduleName, const std::string& formName,
                                              const std::string& formText, const std::string& ancestor = "TForm",
                                              const std::string& fileSystem = "") {
    vcl::TMemoryStream source, form;
    source.LoadFromString("unit Unit1;\r\n\r\ninterface\r\n\r\nend.\r\n");
    form.LoadFromString(formText);
    return services().CreateModuleEx(moduleName, formName, ancestor, fileSystem,
                                   vcl::MakeInterfaced<vcl::TStreamAdapter>(&source, vcl::soReference),
                                   vcl::MakeInterfaced<vcl::TStreamAdapter>(&form, vcl::soReference),
                                   {vcl::cmAddToProject});
  }

  TProject& project() { return *FProject; }
  TProjectToolServices& services() { return *FServices; }

  std::ostringstream out;

private:
  std::unique_ptr<TProject> FProject;
  std::unique_ptr<TProjectToolServices> FServices;
};

TEST_F(ModuleCreation, AnExpertWritesItsModuleAsTextWhateverNotationItHandsOver) {
  TPackage package(TestPackagePath("TestPackage.so"));
  package.Register();
  // The experts run while this scope lives, and their modules are written to the fixture's folder.
  TToolServicesScope scope(services());

  package.Registry().FindExpert("Text form")->Execute();
  package.Registry().FindExpert("Binary form")->Execute();

  // Each form's C++ class is written beside its unit.
  EXPECT_EQ(Files(), (std::set<std::string>{"Unit1.pas", "Unit1.dfm", "Unit1.h", "Unit2.pas", "Unit2.dfm", "Unit2.h",
                                            "project.vxp"}));
  EXPECT_NE(ReadText(folder / "Unit2.h").find("class TvxTest2 : public vcl::TForm {"), std::string::npos);
  EXPECT_NE(ReadText(folder / "Unit2.h").find("vcl::TPanel* Panel1 = nullptr;"), std::string::npos);
  EXPECT_TRUE(ReadText(folder / "Unit1.pas").starts_with("unit Unit1;\r\n"));
  // The text expert's form is written exactly as handed over, line endings included.
  EXPECT_EQ(ReadText(folder / "Unit1.dfm"),
            "object vxTest1: TvxTest1\r\n  Caption = 'vxTest1'\r\n  object Panel1: TPanel\r\n    Width = 100\r\n  end\r\nend");
  // The binary expert's form is stored as text as well: it parses as form text with the expected
  // name and class.
  const vcl::TFormObject fromBinary = vcl::ParseFormText(ReadText(folder / "Unit2.dfm"));
  EXPECT_EQ(fromBinary.name, "vxTest2");
  EXPECT_EQ(fromBinary.className, "TvxTest2");
  // Both records are kept in creation order under the header line, with Unit2 marked as not added.
  EXPECT_EQ(ReadText(folder / "project.vxp"),
            "# unit form ancestor added|not-added\n"
            "Unit1 vxTest1 TForm added\n"
            "Unit2 vxTest2 TForm not-added\n");
  EXPECT_EQ(out.str(),
            "Opening Unit1.pas in the source editor\nOpening Unit1.dfm in the form designer\n"
            "Opening Unit2.pas in the source editor\nOpening Unit2.dfm in the form designer\n");

  // A project opened afresh knows its modules.
  TProject reopened(folder);
  // Looking up the form name ignores case, and the record read back keeps its unit and its
  // not-added flag.
  ASSERT_NE(reopened.FindModule("VXTEST2"), nullptr);
  EXPECT_EQ(reopened.FindModule("vxTest2")->Unit, "Unit2");
  EXPECT_FALSE(reopened.FindModule("vxTest2")->InProject);
}

TEST_F(ModuleCreation, ProposesNamesNoUnitFormOrFileUsesYet) {
  WriteText(folder / "Unit1.pas", "");
  WriteText(folder / "Other.dfm", "object vxWizard1: TvxWizard1\nend");
  std::string unit, form, file;
  // Unit1 is taken by a file and vxWizard1 by a form in another form file, so the proposal moves
  // on to Unit2 and vxWizard2. The file name given is the canonical path of the new unit.
  EXPECT_TRUE(services().GetNewModuleAndClassName("vxWizard", unit, form, file));
  EXPECT_EQ(unit, "Unit2");
  EXPECT_EQ(form, "vxWizard2");
  EXPECT_EQ(file, (std::filesystem::canonical(folder) / "Unit2.pas").string());
  // An empty class prefix gives Form as the base for the form name.
  services().GetNewModuleAndClassName("", unit, form, file);
  EXPECT_EQ(form, "Form1");
}

TEST_F(ModuleCreation, RefusesBadNamesAndPathsWritingNothing) {
  const std::string form = "object Form1: TForm1\nend";
  WriteText(folder / "Taken.pas", "unit Taken;");
  struct Case {
    std::string module, form, text, ancestor, fileSystem, message;
  } cases[] = {
      {"../Escape.pas", "Form1", form, "TForm", "",
       "Refusing to create module ../Escape.pas: it would be written outside the project folder"},
      {"/tmp/Escape.pas", "Form1", form, "TForm", "",
       "Refusing to create module /tmp/Escape.pas: it would be written outside the project folder"},
      {"sub\\Unit1.pas", "Form1", form, "TForm", "", "Refusing to create module sub\\Unit1.pas: it would be written outside the project folder"},
      {"1Unit.pas", "Form1", form, "TForm", "", "'1Unit' is not a valid unit name"},
      {".pas", "Form1", form, "TForm", "", "'.pas' is not a valid unit name"},
      {"Unit1.pas", "My Form", form, "TForm", "", "'My Form' is not a valid form name"},
      {"Unit1.pas", "Form1", form, "TNoSuchForm", "", "Cannot create module Unit1: TNoSuchForm is no form class the IDE knows"},
      {"Unit1.pas", "Form1", form, "TButton", "", "Cannot create module Unit1: TButton is no form class the IDE knows"},
      {"Unit1.pas", "Form1", form, "TForm", "Zip", "Unknown file system 'Zip'"},
      {"Unit1.pas", "Form2", form, "TForm", "", "Cannot create module Unit1: its form text describes 'Form1', not Form2"},
      {"taken.pas", "Form1", form, "TForm", "", "The project already has a unit or form named taken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module + " " + c.form);
    // Names clash regardless of case: taken.pas is refused because Taken.pas exists.
    try {
      Create(c.module, c.form, c.text, c.ancestor, c.fileSystem);
      ADD_FAILURE() << "created";
    } catch (const vcl::Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    // After each refused case only Taken.pas remains, so every check runs before any file is
    // written.
    EXPECT_EQ(Files(), std::set<std::string>{"Taken.pas"});
  }
  // A form text that does not parse raises the parser's own EParserError. It still writes and
  // opens nothing, as the empty out shows.
  EXPECT_THROW(Create("Unit1.pas", "Form1", "object Form1: TForm1\n  Caption = \nend"), vcl::EParserError);
  EXPECT_EQ(Files(), std::set<std::string>{"Taken.pas"});
  EXPECT_EQ(out.str(), "");
}

TEST_F(ModuleCreation, ReplacesALinkInTheFolderInsteadOfWritingWhereItPoints) {
  const std::filesystem::path outside = folder.parent_path() / (folder.filename().string() + "-outside.pas");
  WriteText(outside, "keep me");
  // Linked.pas is a symbolic link to a file outside the folder. Writing through the project must
  // replace the link with a file of its own and leave the target unchanged.
  std::filesystem::create_symlink(outside, folder / "Linked.pas");
  project().WriteFile(project().SourcePath("Linked"), "new text");
  EXPECT_EQ(ReadText(outside), "keep me");
  EXPECT_FALSE(std::filesystem::is_symlink(folder / "Linked.pas"));
  EXPECT_EQ(ReadText(folder / "Linked.pas"), "new text");
  // A path outside the project folder is refused outright.
  EXPECT_THROW(project().WriteFile(outside, "x"), EProjectError);
  EXPECT_EQ(ReadText(outside), "keep me");
  std::filesystem::remove(outside);
}

TEST(ProjectFile, ReadsCrLfAndBlankLinesAsLf) {
  const std::vector<TModuleRecord> lf = ParseProjectFile("# unit\nUnit1 Form1 TForm added\nUnit2 - - not-added\n", "p");
  const std::vector<TModuleRecord> crlf =
      ParseProjectFile("# unit\r\n\r\n  \r\nUnit1 Form1 TForm added\r\n\t\nUnit2 - - not-added\r\n\r\n", "p");
  ASSERT_EQ(crlf.size(), 2u);
  for (std::size_t i = 0; i < lf.size(); ++i) {
    EXPECT_EQ(crlf[i].Unit, lf[i].Unit);
    EXPECT_EQ(crlf[i].Form, lf[i].Form);
    EXPECT_EQ(crlf[i].Ancestor, lf[i].Ancestor);
    EXPECT_EQ(crlf[i].InProject, lf[i].InProject);
  }
  EXPECT_EQ(crlf[1].Form, "");
  EXPECT_FALSE(crlf[1].InProject);
}

TEST(ProjectFile, RefusesARecordThatDoesNotReadNamingItsLine) {
  const struct {
    std::string text, message;
  } cases[] = {
      {"Unit1 Form1 - added\n", "project.vxp:1: the form Form1 of unit Unit1 names no ancestor class"},
      {"# x\r\n\r\nUnit1 Form1 - added\r\n", "project.vxp:3: the form Form1 of unit Unit1 names no ancestor class"},
      {"Unit1 Form1 added\n", "project.vxp:1: not a module record (unit, form, ancestor and added or not-added)"},
      {"Unit1 Form1 TForm added extra\n", "project.vxp:1: not a module record (unit, form, ancestor and added or not-added)"},
      {"../x Form1 TForm added\n", "project.vxp:1: '../x' is not a valid unit name"},
      {"Unit1 a/b TForm added\n", "project.vxp:1: 'a/b' is not a valid form name"},
      {"Unit1 Form1 (a*)*b added\n", "project.vxp:1: '(a*)*b' is not a valid class name"},
      {"Unit1 Form1 TForm yes\n", "project.vxp:1: 'yes' is neither added nor not-added"},
      {"Unit1 Form1 TForm added\nUNIT1 - - added\n", "project.vxp:2: the unit or form UNIT1 is recorded twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseProjectFile(c.text, "project.vxp");
      ADD_FAILURE() << "read";
    } catch (const EProjectError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// A project refuses an empty path, a plain file and a missing folder, each with its own message.
TEST_F(ModuleCreation, RefusesAFolderThatIsAFileOrEmpty) {
  WriteText(folder / "file", "");
  const struct {
    std::filesystem::path path;
    std::string message;
  } cases[] = {
      {"", "No project folder was given (the path is empty)"},
      {folder / "file", "The project folder " + (folder / "file").string() + " is a file, not a folder"},
      {folder / "none", "The project folder " + (folder / "none").string() + " does not exist"},
  };
  for (const auto& c : cases) {
    try {
      TProject opened(c.path);
      ADD_FAILURE() << "opened " << c.path;
    } catch (const EProjectError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// A module added while this project was open in another process is kept.
TEST_F(ModuleCreation, AddingAModuleKeepsTheRecordsOfAnotherProcess) {
  TProject other(folder);
  other.AddModule({"Other", "", "", true}, "unit Other;", "");
  // other records Other after the fixture's project was opened, and Create then adds Unit1. The
  // file ends with both records, so writing the project file keeps what is already on disk, not
  // only the fixture project's own list.
  Create("Unit1.pas", "Form1", "object Form1: TForm1\nend");
  EXPECT_EQ(ReadText(folder / "project.vxp"),
            "# unit form ancestor added|not-added\nOther - - added\nUnit1 Form1 TForm added\n");
}

TEST_F(ModuleCreation, OutputsNeverNameAnInputByAnyName) {
  WriteText(folder / "Unit1.dfm", "x");
  std::filesystem::create_symlink(folder / "Unit1.dfm", folder / "link.dfm");
  std::filesystem::create_hard_link(folder / "Unit1.dfm", folder / "hard.dfm");
  // The input is refused under its own name, through a symbolic link, through a hard link and
  // through a path with a parent step. So the check compares the file itself, not how its path is
  // spelled.
  for (const char* name : {"Unit1.dfm", "link.dfm", "hard.dfm", "./sub/../Unit1.dfm"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(RefuseOutputOverInput(folder / name, {folder / "Unit1.dfm"}), EProjectError);
  }
  // An output under a new name passes.
  EXPECT_NO_THROW(RefuseOutputOverInput(folder / "shot.png", {folder / "Unit1.dfm"}));
}

}  // namespace
}  // namespace vx
