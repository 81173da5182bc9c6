/*
 * Loads compiled packages and checks what the host keeps of them: name, description, IDE version,
 * units and icon. After Register(), it also checks the palette pages, component and property
 * editors, and experts that the units hand over. The loading tests pin down each refusal as an
 * EPackageError whose message names the path. These cover an empty path, a missing file or one
 * that is not a library, a library without the package entry, one built for another platform
 * version, and a file cut short. Registry contents are only checked after the separate Register()
 * call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/Package.h"
#include "platform/designtime/Packages.h"
#include "tests/host/HostTestSupport.h"

namespace vx {
namespace {

using testing::PackagePath;
using testing::TestPackagePath;

// Keeps the units in the order the package reports them, so comparing against a vector also checks
// that order.
std::vector<std::string> UnitNames(const TPackage& package) {
  std::vector<std::string> names;
  for (const TPackageUnitInfo& unit : package.Units()) names.push_back(unit.Name);
  return names;
}

// Turns classes into their names so that registered class lists compare as plain strings.
std::vector<std::string> ClassNames(const std::vector<vcl::TClass>& classes) {
  std::vector<std::string> names;
  for (vcl::TClass c : classes) names.push_back(c->name);
  return names;
}

TEST(TPackage, LoadsBothBuildsOfTheWizardsPackage) {
  struct Case {
    const char* file;
    const char* name;
    int ideVersion;
  } cases[] = {{"vxwizards_D5.so", "vxWizards_D5", 5}, {"vxwizards_D4.so", "vxWizards_D4", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TPackage package(PackagePath(c.file));
    EXPECT_EQ(package.Name(), c.name);
    EXPECT_EQ(package.Description(), "Vexmora Wizards");
    EXPECT_EQ(package.IdeVersion(), c.ideVersion);
    EXPECT_EQ(UnitNames(package)[0], c.name);
    ASSERT_NE(package.Icon(), nullptr);
    EXPECT_EQ(package.Icon()->Width(), 32);
    // The class is found before Register() is called, so loading alone makes the package's classes
    // known.
    EXPECT_NE(vcl::GetClass("TvxWizard"), nullptr) << "the package did not bring its classes";
    package.Register();
    // After Register() the full unit list is expected in this order, headed by the unit named
    // after the package.
    EXPECT_EQ(UnitNames(package), (std::vector<std::string>{c.name, "vxWizardsExpert", "vxWizardsReg",
                                                           "vxWizardsPage", "vxWizards", "vxWizardsDesigner"}));
    const vcl::TDesignRegistry& registry = package.Registry();
    // A single palette page holds both component classes, in the order they were registered.
    ASSERT_EQ(registry.Palette().size(), 1u);
    EXPECT_EQ(registry.Palette()[0].Name, "Vexmora");
    EXPECT_EQ(ClassNames(registry.Palette()[0].Classes),
              (std::vector<std::string>{"TvxWizardPageList", "TvxWizardPage"}));
    std::vector<std::string> editors;
    for (const auto& entry : registry.ComponentEditors())
      editors.push_back(std::string(entry.ComponentClass->name) + ": " + entry.Editor.Class->name);
    EXPECT_EQ(editors, (std::vector<std::string>{"TvxWizardPageList: TvxWizardPageListEditor",
                                                 "TvxWizardPage: TvxWizardPageEditor"}));
    ASSERT_EQ(registry.PropertyEditors().size(), 1u);
    const auto& property = registry.PropertyEditors()[0];
    EXPECT_EQ(property.PropertyName, "Components");
    EXPECT_STREQ(property.ComponentClass->name, "TvxWizardPageList");
    EXPECT_STREQ(property.PropertyType.ObjectClass->name, "TStrings");
    EXPECT_STREQ(property.Editor.Class->name, "TvxWizardPageListPropEditor");
    ASSERT_EQ(registry.Experts().size(), 2u) << "the experts are handed over once, though two units register them";
    EXPECT_EQ(registry.Experts()[0]->GetIDString(), "Vexmora.vxWizardsExpert");
    EXPECT_EQ(registry.Experts()[1]->GetIDString(), "Vexmora.vxApplicationExpert");
  }
}

TEST(TPackage, LoadsExactlyThePathGivenAndRefusesWhatIsNoPackage) {
  const std::string notALibrary = std::filesystem::temp_directory_path() / "vxide-not-a-library.so";
  testing::WriteText(notALibrary, "plain text");
  struct Case {
    std::string path;
    std::string message;
  } cases[] = {
      {"", "No package path was given"},
      {"/nonexistent/vxwizards_D5.so", "Cannot load package /nonexistent/vxwizards_D5.so: "},
      // A bare name is taken from the current folder, not searched for.
      {"vxwizards_D5.so", "Cannot load package " + (std::filesystem::current_path() / "vxwizards_D5.so").string()},
      {notALibrary, "Cannot load package " + notALibrary + ": "},
      {TestPackagePath("NoEntryPackage.so"),
       "Cannot load package " + TestPackagePath("NoEntryPackage.so") + ": it has no package entry (vclPackageInfo)"},
      {TestPackagePath("OtherPlatformPackage.so"),
       "Cannot load package " + TestPackagePath("OtherPlatformPackage.so") + ": it was built against platform version " +
           std::to_string(vcl::PlatformVersion + 1) + ", and this host runs version " +
           std::to_string(vcl::PlatformVersion)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      TPackage package(c.path);
      ADD_FAILURE() << "loaded";
    } catch (const EPackageError& e) {
      EXPECT_TRUE(e.Message().starts_with(c.message)) << e.Message();
    }
  }
  // The text file lies in the shared temporary folder, outside the per-test project folder, so it
  // has to be removed here.
  std::filesystem::remove(notALibrary);
}

TEST(TPackage, KeepsWhatItsUnitsRegister) {
  TPackage package(TestPackagePath("TestPackage.so"));
  ASSERT_EQ(package.Units().size(), 2u);
  // Only the second unit has a Register routine, and a package without an icon yields null from
  // Icon() rather than throwing.
  EXPECT_FALSE(package.Units()[0].HasRegister);
  EXPECT_TRUE(package.Units()[1].HasRegister);
  EXPECT_EQ(package.Icon(), nullptr);
  package.Register();

  const vcl::TDesignRegistry& registry = package.Registry();
  ASSERT_EQ(registry.Palette().size(), 1u);
  EXPECT_EQ(registry.Palette()[0].Name, "Testing");
  EXPECT_EQ(registry.Palette()[0].Classes.size(), 2u);
  ASSERT_EQ(registry.ComponentEditors().size(), 1u);
  EXPECT_STREQ(registry.ComponentEditors()[0].Editor.Class->name, "TTestPanelEditor");
  ASSERT_EQ(registry.PropertyEditors().size(), 1u);
  EXPECT_EQ(registry.PropertyEditors()[0].PropertyName, "Caption");
  ASSERT_EQ(registry.Experts().size(), 2u);
  EXPECT_EQ(registry.Experts()[0]->GetName(), "Text form");
  EXPECT_EQ(registry.Experts()[1]->GetIDString(), "Test.Binary form");
}

TEST(TPackage, KeepsNothingOfAPackageWhoseUnitFailsToRegister) {
  TPackage package(TestPackagePath("FailingPackage.so"));
  try {
    package.Register();
    FAIL() << "no exception";
  } catch (const EPackageError& e) {
    // The failure is wrapped with the unit and package names.
    EXPECT_EQ(e.Message(), "Registering unit BadUnit of package FailingPackage failed: the bad unit is broken");
  }
  // Nothing the registration did before the failure is kept: the palette stays empty.
  EXPECT_TRUE(package.Registry().Palette().empty());
}

// A package cut short at any length is refused before the loader maps it
// (which would touch pages past the end of the file and die of SIGBUS).
TEST(TPackage, RefusesAFileCutShortBeforeLoadingIt) {
  const std::filesystem::path whole = TestPackagePath("TestPackage.so");
  const auto size = std::filesystem::file_size(whole);
  const std::filesystem::path cut = std::filesystem::temp_directory_path() /
                                    ("vx-cut-" + std::to_string(::getpid()) + ".so");
  const std::string bytes = testing::ReadText(whole);
  // The lengths run from an empty file through small prefixes to fractions of the file and
  // prefixes just short of whole. With size - 1 included, only the complete file could load.
  for (std::uintmax_t length : {std::uintmax_t{0}, std::uintmax_t{3}, std::uintmax_t{20}, std::uintmax_t{63},
                                std::uintmax_t{64}, std::uintmax_t{200}, std::uintmax_t{4096}, size / 3, size / 2,
                                size - 4096, size - 100, size - 1}) {
    SCOPED_TRACE(length);
    testing::WriteText(cut, bytes.substr(0, length));
    try {
      TPackage package(cut.string());
      ADD_FAILURE() << "loaded";
    } catch (const EPackageError& e) {
      EXPECT_TRUE(e.Message().starts_with("Cannot load package " + cut.string() + ": ")) << e.Message();
      // Either reason is accepted: a short prefix may not be taken for a shared library at all,
      // while a longer one is reported as cut short.
      EXPECT_TRUE(e.Message().find("cut short") != std::string::npos ||
                  e.Message().find("no shared library") != std::string::npos)
          << e.Message();
    }
  }
  std::filesystem::remove(cut);
  try {
    // The empty path is refused before any file check, with its own message and without the Cannot
    // load package prefix.
    TPackage package("");
    ADD_FAILURE() << "loaded";
  } catch (const EPackageError& e) {
    EXPECT_EQ(e.Message(), "No package path was given");
  }
}

}  // namespace
}  // namespace vx
