/*
 * TFakeToolServices answers each name proposal with Unit7 and the prefix plus 7. Its
 * CreateModuleEx reads both streams fully into created and returns a TFakeModule that writes into
 * the same journal. Since the module logs its release in its destructor, a test can read the exact
 * order of calls, release included. The string raises picks the step that throws, and
 * createsNothing makes creation return null.
 */
#pragma once
// Tool services that stand in for the IDE's: they propose fixed names, read
// the two streams the expert hands over, and write into a journal what was
// asked of them and of the module they return.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/designtime/ToolServices.h"

namespace vx::testing {

// Holds a reference to the tool services' journal, so those tool services must outlive every
// module they return.
class TFakeModule : public vcl::TInterfacedObject<vcl::TIModuleInterface> {
public:
  TFakeModule(std::vector<std::string>& Journal, std::string Raises) : FJournal(Journal), FRaises(std::move(Raises)) {}

  bool ShowSource() override { return Show("source"); }
  bool ShowForm() override { return Show("form"); }

protected:
  // The destructor is protected so the module is freed through its reference count; the release is
  // logged here.
  ~TFakeModule() override { FJournal.push_back("module released"); }

private:
  bool Show(const std::string& What) {
    FJournal.push_back("show " + What);
    // The step is logged before throwing, so a failed step still appears in the journal.
    if (FRaises == What) throw vcl::Exception("cannot show the " + What);
    return true;
  }

  std::vector<std::string>& FJournal;
  std::string FRaises;
};

class TFakeToolServices : public vcl::TIToolServices {
public:
  struct TCreated {
    std::string ModuleName, FormName, AncestorClass, FileSystem;
    std::string Source, Form;  // everything the streams held
    vcl::TCreateModuleFlags Flags;
  };

  std::vector<std::string> journal;
  std::optional<TCreated> created;
  bool createsNothing = false;
  std::string raises;  // "create", "source" or "form": that step fails

  bool GetNewModuleAndClassName(const std::string& Prefix, std::string& UnitIdent, std::string& ClassName,
                                std::string& FileName) override {
    journal.push_back("propose " + Prefix);
    UnitIdent = "Unit7";
    // FileName's folder never reaches CreateModuleEx: the expert names the module Unit7.pas from
    // the unit name.
    ClassName = Prefix + "7";
    FileName = "/project/Unit7.pas";
    return true;
  }

  vcl::TComPtr<vcl::TIModuleInterface> CreateModuleEx(const std::string& ModuleName, const std::string& FormName,
                                                      const std::string& AncestorClass, const std::string& FileSystem,
                                                      vcl::TComPtr<vcl::IStream> Source, vcl::TComPtr<vcl::IStream> Form,
                                                      vcl::TCreateModuleFlags CreateFlags) override {
    journal.push_back("create " + ModuleName);
    // Recorded before any failure is raised, so created holds the streams even when creation
    // throws.
    created = TCreated{ModuleName, FormName, AncestorClass, FileSystem, ReadAll(*Source), ReadAll(*Form), CreateFlags};
    if (raises == "create") throw vcl::Exception("cannot create the module");
    if (createsNothing) return nullptr;
    return vcl::MakeInterfaced<TFakeModule>(journal, raises);
  }

private:
  static std::string ReadAll(vcl::IStream& Stream) {
    std::string bytes;
    char buffer[256];
    while (std::size_t count = Stream.Read(buffer, sizeof buffer)) bytes.append(buffer, count);
    return bytes;
  }
};

}  // namespace vx::testing
