// The expert of each package build, run by the host: the module it creates in
// a project folder, and the designer reading that form back.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "host/FormDesigner.h"
#include "host/Package.h"
#include "host/ProjectToolServices.h"
#include "platform/core/FormText.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Controls.h"
#include "tests/expert/Fixtures.h"
#include "tests/ui/UiTestSupport.h"

namespace vx::testing {
namespace {

using namespace vcl;

// A fresh project folder and application object for every test. Each
// package is loaded once: the host keeps a library mapped, and the expert of
// a package is installed once for as long as the package is there.
class ExpertInHostTest : public vcl::testing::UiTest {
protected:
  static void SetUpTestSuite() {
    for (const char* file : {"vxwizards_D5.so", "vxwizards_D4.so"}) {
      auto package = std::make_unique<TPackage>(std::string(VX_PACKAGE_DIR) + "/" + file);
      package->Register();
      packages[file] = std::move(package);
    }
  }
  static void TearDownTestSuite() { packages.clear(); }

  void SetUp() override {
    UiTest::SetUp();
    folder = std::filesystem::temp_directory_path() /
             ("vx-expert-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    UiTest::TearDown();
  }

  // Runs the expert of the package in the project, answering its dialog with
  // a page count (reached by its label's accelerator) and Enter, or with
  // Escape when there is no count.
  void RunExpert(const std::string& Package, TProject& Project, const std::string& PageCount) {
    TProjectToolServices services(Project, opened);
    TToolServicesScope scope(services);
    if (PageCount.empty()) {
      Application->Input().PressKey(VK_ESCAPE);
    } else {
      Application->Input().PressKey('P', {ssAlt});
      Application->Input().TypeText(PageCount);
      Application->Input().PressKey(VK_RETURN);
    }
    TIExpert* expert = packages.at(Package)->Registry().FindExpert("Wizard");
    ASSERT_NE(expert, nullptr);
    expert->Execute();
  }

  static inline std::map<std::string, std::unique_ptr<TPackage>> packages;
  std::filesystem::path folder;
  std::ostringstream opened;  // what the module interfaces open
};

TEST_F(ExpertInHostTest, EachBuildCreatesTheWizardThatTheDesignerReadsBack) {
  struct TBuild {
    const char* file;
    bool addsToProject;
  };
  for (const TBuild& build : {TBuild{"vxwizards_D5.so", true}, TBuild{"vxwizards_D4.so", false}}) {
    SCOPED_TRACE(build.file);
    std::filesystem::create_directory(folder / build.file);
    EXPECT_NE(packages.at(build.file)->Registry().FindExpert("Wizard")->GetGlyph(), nullptr)
        << "the package carries the expert's icon";
    TProject project(folder / build.file);
    opened.str("");
    RunExpert(build.file, project, "3");

    EXPECT_EQ(opened.str(), "Opening Unit1.pas in the source editor\nOpening Unit1.dfm in the form designer\n");
    const TModuleRecord* module = project.FindModule("Unit1");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->Form, "vxWizard1");
    EXPECT_EQ(module->Ancestor, "TvxWizard");
    EXPECT_EQ(module->InProject, build.addsToProject);
    EXPECT_EQ(project.ReadFile(project.SourcePath("Unit1")), ReadFixture("pages3.unit.txt"));
    // The version-4 build hands over the binary form, which the host writes
    // as text of its own layout: the same form all the same.
    const std::string form = project.ReadFile(project.FormPath("Unit1"));
    if (build.addsToProject) {
      EXPECT_EQ(form, ReadFixture("pages3.form.txt"));
    }
    EXPECT_EQ(ParseFormText(form), ParseFormText(ReadFixture("pages3.form.txt")));

    const TComPtr<TFormDesigner> designer(new TFormDesigner(project, *module));
    const TComponent* place = designer->FindComponent("Place");
    const char* names[] = {"vxWizardPage1", "vxWizardPage2", "vxWizardPage3"};
    EXPECT_EQ(GetPropValue(*designer->FindComponent("Pages"), "Components.Strings"),
              TFormValue::List({TFormValue::String(names[0]), TFormValue::String(names[1]),
                                TFormValue::String(names[2])}));
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(names[i]);
      auto* page = As<TControl>(designer->FindComponent(names[i]));
      EXPECT_EQ(page->Parent(), place);
      EXPECT_EQ(GetPropValue(*page, "BackPage"), i > 0 ? TFormValue::Ident(names[i - 1]) : TFormValue::Nil());
      EXPECT_EQ(GetPropValue(*page, "NextPage"), i < 2 ? TFormValue::Ident(names[i + 1]) : TFormValue::Nil());
    }
    designer->Close();
  }
}

TEST_F(ExpertInHostTest, NothingIsWrittenWhenTheDialogIsCancelledOrTheCountIsNoNumber) {
  TProject project(folder);
  RunExpert("vxwizards_D5.so", project, "");
  EXPECT_THROW(RunExpert("vxwizards_D5.so", project, "three"), EConvertError);
  EXPECT_TRUE(project.Modules().empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  EXPECT_EQ(opened.str(), "");
}

// The Application expert around the forms of a project: CMakeLists.txt,
// main.cpp running the first form (as a wizard when it is one) and a source
// per unit defining the handlers its form names; a file there is kept.
TEST_F(ExpertInHostTest, TheApplicationExpertWritesTheProgramAroundTheProjectsForms) {
  const std::string wizardUnit =
      "unit Unit1;\r\n\r\ninterface\r\n\r\ntype\r\n  TvxWizard1 = class(TvxWizard)\r\n  end;\r\n\r\nimplementation\r\n\r\nend.\r\n";
  const std::string wizardForm =
      "inherited vxWizard1: TvxWizard1\r\n  inherited Place: TPanel\r\n    object vxWizardPage1: TvxWizardPage\r\n"
      "      OnEnter = vxWizardPage1Enter\r\n      OnValidate = vxWizardPage1Validate\r\n    end\r\n  end\r\nend";
  const std::string plainUnit =
      "unit Unit2;\r\n\r\ninterface\r\n\r\ntype\r\n  TForm2 = class(TForm)\r\n  end;\r\n\r\nimplementation\r\n\r\nend.\r\n";
  const std::string plainForm =
      "object Form2: TForm2\r\n  object Button1: TButton\r\n    OnClick = Button1Click\r\n  end\r\nend";
  auto read = [this](const char* name) {
    std::ifstream in(folder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  TIExpert* expert = packages.at("vxwizards_D5.so")->Registry().FindExpert("Application");
  ASSERT_NE(expert, nullptr);
  {
    TProject project(folder);
    TProjectToolServices services(project, opened);
    TToolServicesScope scope(services);
    EXPECT_THROW(expert->Execute(), Exception) << "a project without a form";
    project.AddModule({"Unit1", "vxWizard1", "TvxWizard", true}, wizardUnit, wizardForm);
    project.AddModule({"Unit2", "Form2", "TForm", true}, plainUnit, plainForm);
    project.WriteFile(folder / "Unit2.cpp", "// mine\n");
    expert->Execute();
  }
  EXPECT_EQ(opened.str(), "Wrote CMakeLists.txt\nWrote main.cpp\nWrote Unit1.cpp\n");
  EXPECT_NE(read("CMakeLists.txt").find("find_package(vx CONFIG REQUIRED)"), std::string::npos);
  const std::string main = read("main.cpp");
  EXPECT_NE(main.find("#include \"Unit1.h\""), std::string::npos) << main;
  EXPECT_NE(main.find("wizard(vcl::TCustomForm::Create<TvxWizard1>(nullptr));\n    const int result = wizard->Start"),
            std::string::npos)
      << main;
  const std::string handlers = read("Unit1.cpp");
  EXPECT_NE(handlers.find("void TvxWizard1::vxWizardPage1Enter(vcl::TObject* Sender) {}\n"), std::string::npos)
      << handlers;
  EXPECT_NE(handlers.find("bool TvxWizard1::vxWizardPage1Validate(vx::TvxCustomWizardPage* Page, std::string& "
                          "Reason) { return true; }\n"),
            std::string::npos)
      << handlers;
  EXPECT_EQ(read("Unit2.cpp"), "// mine\n");

  // A plain form first: shown as the main form.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  TProject plain(folder);
  plain.AddModule({"Unit2", "Form2", "TForm", true}, plainUnit, plainForm);
  TProjectToolServices services(plain, opened);
  TToolServicesScope scope(services);
  expert->Execute();
  EXPECT_NE(read("main.cpp").find("TForm2* form = nullptr;\n    Application->CreateForm(form);\n    Application->Run();"),
            std::string::npos)
      << read("main.cpp");
  EXPECT_NE(read("Unit2.cpp").find("void TForm2::Button1Click(vcl::TObject* Sender) {}\n"), std::string::npos);
}

}  // namespace
}  // namespace vx::testing
