#pragma once
// A project folder: units as NAME.pas source and NAME.dfm form text pairs, and
// the project file that records, for each module created through the IDE,
// its form, the class its form inherits from, and whether it was added to
// the project.
//
// Nothing is ever written outside the folder: unit and form names must be
// identifiers, files are replaced through temporary files created afresh in
// the folder (a link in the folder is replaced, never followed), and a
// refused request writes nothing. A save of several files is all or nothing
// up to the short step that renames them into place; a journal
// (.vxide-journal) lists that step while it runs, so that a crash in it is
// finished when the project is opened next.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"

namespace vx {

class EProjectError : public vcl::Exception {
  using Exception::Exception;
};

// A file of the project folder to replace, and its new text.
struct TFileChange {
  std::filesystem::path Path;
  std::string Text;
};

struct TModuleRecord {
  std::string Unit;
  std::string Form;      // empty for a unit without a form
  std::string Ancestor;  // the class the form inherits from
  bool InProject = false;
};

class TProject {
public:
  static constexpr const char* ProjectFileName = "project.vxp";
  static constexpr const char* JournalFileName = ".vxide-journal";

  // Raises EProjectError when Folder is empty or no folder, and for a
  // project file that does not read (its file and line named). Finishes a
  // save that an earlier run left half done (RecoveryNote says so).
  explicit TProject(const std::filesystem::path& Folder);
  ~TProject();
  TProject(const TProject&) = delete;
  TProject& operator=(const TProject&) = delete;

  // What opening the project found of an earlier save cut short while it
  // replaced its files, and what it did about it; empty when nothing.
  const std::string& RecoveryNote() const { return FRecoveryNote; }

  const std::filesystem::path& Folder() const { return FFolder; }
  const std::vector<TModuleRecord>& Modules() const { return FModules; }
  // The module of that unit or form name (any case), or null.
  const TModuleRecord* FindModule(const std::string& Name) const;

  // The lowest Unit1, Unit2, ... and Prefix1, Prefix2, ... that no unit,
  // form or file of the folder uses yet.
  std::string NewUnitName() const;
  std::string NewFormName(const std::string& Prefix) const;

  // Refuses (EProjectError) a name that is no identifier; `what` says what
  // the name is for ("unit", "form").
  static void CheckName(const std::string& Name, const std::string& what);
  std::filesystem::path SourcePath(const std::string& Unit) const;
  std::filesystem::path FormPath(const std::string& Unit) const;

  // Writes NAME.pas and, with a form, NAME.dfm, and records the module.
  // Raises EProjectError, writing nothing, for bad names or a unit or form
  // the project has already.
  void AddModule(const TModuleRecord& Module, const std::string& Source, const std::string& FormText);

  // The bytes of a regular file; raises EProjectError naming the file and
  // the system's reason.
  std::string ReadFile(const std::filesystem::path& Path) const;
  // Replaces one file of the folder: it is either whole or unchanged.
  void WriteFile(const std::filesystem::path& Path, const std::string& Text) const;
  // Replaces files of the folder all or none: every new text is written and
  // flushed to a fresh temporary file before the first old file is
  // replaced, each keeps the permission bits of the file it replaces, and a
  // file that is read-only or a folder is refused. On a refusal or a failed
  // write every old file stays as it was and no temporary file is left.
  void WriteFiles(const std::vector<TFileChange>& Changes) const;

  // Holds the project's lock (on the folder, shared with every process)
  // for its lifetime: a second process that saves waits until the first
  // is done. Taken again by the same project it only counts.
  class TLock {
  public:
    explicit TLock(const TProject& Project);
    ~TLock();
    TLock(const TLock&) = delete;
    TLock& operator=(const TLock&) = delete;

  private:
    const TProject& FProject;
  };

private:
  std::vector<TModuleRecord> ReadProjectFile() const;
  std::vector<std::string> UsedNames() const;
  void FinishInterruptedSave();

  std::filesystem::path FFolder;
  std::vector<TModuleRecord> FModules;
  std::string FRecoveryNote;
  int FFolderHandle = -1;  // the folder, open for its lock and for flushing its entries
  mutable int FLockDepth = 0;
};

// Raises EProjectError when Output is one of Inputs, by any name (a link or
// a hard link to it too): a command never writes over a file it reads.
void RefuseOutputOverInput(const std::filesystem::path& Output, const std::vector<std::filesystem::path>& Inputs);

// The project file's text for these records.
std::string ProjectFileText(const std::vector<TModuleRecord>& Modules);
// The records of a project file's text; raises EProjectError naming
// FileName and the line of a record that does not read.
std::vector<TModuleRecord> ParseProjectFile(const std::string& Text, const std::string& FileName);

}  // namespace vx
