/*
 * Manages a project folder: a project file of module records and the unit sources, form texts and
 * headers beside it. Each save writes complete, flushed temporary files first and then renames
 * them over their targets. A save of more than one file records a journal first, and the next
 * TProject finishes that save if it was cut short. An exclusive flock on the open folder handle
 * serializes saves with other processes. TLock counts nesting, so AddModule can hold the lock
 * while WriteFiles takes it again.
 */
#include "host/Project.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <utility>
#include <sstream>

#include "host/FormClassHeader.h"
#include "platform/core/SysUtils.h"

namespace vx {

namespace fs = std::filesystem;

namespace {

// Turns an errno value into its system message for the exception text.
std::string SystemReason(int error) { return std::strerror(error); }

// Closes a file handle when it goes.
class TFileHandle {
public:
  explicit TFileHandle(int Handle) : FHandle(Handle) {}
  ~TFileHandle() {
    if (FHandle >= 0) ::close(FHandle);
  }
  TFileHandle(const TFileHandle&) = delete;
  TFileHandle& operator=(const TFileHandle&) = delete;
  int Get() const { return FHandle; }
  // Closes now, for the error a delayed write may report there.
  int Close() { return ::close(std::exchange(FHandle, -1)); }

private:
  int FHandle;
};

// write may store only part of the text, so this loops until all of it is written. It retries
// after EINTR. A zero-byte write sets errno to EIO, so callers that report errno have a reason to
// give.
bool WriteAll(int handle, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(handle, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// A fresh file beside Target whose name nobody could have taken beforehand:
// created exclusively, never through a link. Mode, when given, is set before
// anything is written, so a private file's text is never readable by others.
fs::path CreateTemporary(const fs::path& Target, int& Handle, std::optional<mode_t> Mode) {
  // The 62 letters exclude the terminating null, hence sizeof letters - 1. A name looks like
  // ".Unit1.pas.<10 letters>.tmp", the form FinishInterruptedSave requires of journal entries.
  static std::mt19937_64 random{std::random_device{}()};
  static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix(10, ' ');
    for (char& c : suffix) c = letters[random() % (sizeof letters - 1)];
    std::string name = ".";
    name += Target.filename().string();
    name += '.';
    name += suffix;
    name += ".tmp";
    const fs::path path = Target.parent_path() / name;
    // O_EXCL fails on any existing name, including a link, so a name that is already taken is
    // tried again with a new suffix. The umask applies to 0666 unless Mode is given.
    Handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (Handle >= 0) {
      if (Mode && ::fchmod(Handle, *Mode) != 0) {
        const int error = errno;
        ::close(Handle);
        ::unlink(path.c_str());
        throw EProjectError("Cannot write " + Target.string() + ": " + SystemReason(error));
      }
      return path;
    }
    // Only a taken name leads to another try. Any other error stops at once, and 100 taken names
    // in a row also give up.
    if (errno != EEXIST) throw EProjectError("Cannot write " + Target.string() + ": " + SystemReason(errno));
  }
  throw EProjectError("Cannot write " + Target.string() + ": no free temporary name beside it");
}

// Writes and flushes the text to a fresh temporary file beside Target.
fs::path WriteTemporary(const fs::path& Target, const std::string& Text, std::optional<mode_t> Mode) {
  int handle = -1;
  const fs::path path = CreateTemporary(Target, handle, Mode);
  TFileHandle file(handle);
  // fsync runs before close, so the text is on disk before any rename can expose it. close can
  // still report a delayed write error. errno is saved before unlink can change it.
  if (!WriteAll(file.Get(), Text) || ::fsync(file.Get()) != 0 || file.Close() != 0) {
    const int error = errno;
    ::unlink(path.c_str());
    throw EProjectError("Cannot write " + Target.string() + ": " + SystemReason(error));
  }
  return path;
}

// The root's name on the first line of a form text ("inherited vxWizard1: TvxWizard1").
std::string FormRootName(const std::string& Text) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  auto isIdent = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  std::size_t i = 0;
  auto word = [&] {
    while (i < Text.size() && isSpace(Text[i])) ++i;
    const std::size_t start = i;
    while (i < Text.size() && isIdent(Text[i])) ++i;
    return Text.substr(start, i - start);
  };
  const std::string kind = word();
  if (!vcl::SameText(kind, "object") && !vcl::SameText(kind, "inherited") && !vcl::SameText(kind, "inline")) return {};
  std::string name = word();
  while (i < Text.size() && isSpace(Text[i])) ++i;
  return i < Text.size() && Text[i] == ':' ? name : std::string();
}

// Takes the lowest number not yet used, ignoring case. With Used {"Unit1", "unit2"}, Prefix "Unit"
// gives "Unit3". The loop ends because Used is finite.
std::string NewName(const std::string& Prefix, const std::vector<std::string>& Used) {
  for (int n = 1;; ++n) {
    std::string name = Prefix + std::to_string(n);
    if (std::ranges::none_of(Used, [&](const std::string& u) { return vcl::SameText(u, name); })) return name;
  }
}

// The fields of a line, split at blanks.
std::vector<std::string> Fields(const std::string& Line) {
  std::vector<std::string> fields;
  std::istringstream in(Line);
  for (std::string field; in >> field;) fields.push_back(field);
  return fields;
}

}  // namespace

TProject::TProject(const fs::path& Folder) {
  // The checks come before canonical so that a missing folder or a plain file gets its own
  // message.
  if (Folder.empty()) throw EProjectError("No project folder was given (the path is empty)");
  struct stat info{};
  if (::stat(Folder.c_str(), &info) != 0)
    throw EProjectError("The project folder " + Folder.string() + " does not exist");
  if (!S_ISDIR(info.st_mode)) throw EProjectError("The project folder " + Folder.string() + " is a file, not a folder");
  // Paths are built from this canonical folder, and WriteFiles compares each target's parent
  // against it exactly.
  FFolder = fs::canonical(Folder);
  // The handle stays open for the project's whole life. It carries the flock and allows fsync of
  // the folder after renames.
  FFolderHandle = ::open(FFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (FFolderHandle < 0) throw EProjectError("Cannot open the project folder " + FFolder.string() + ": " + SystemReason(errno));
  // An interrupted save is finished before the project file is read, so the records read are the
  // ones it wrote. A throwing constructor runs no destructor, so the handle is closed here.
  try {
    FinishInterruptedSave();
    FModules = ReadProjectFile();
  } catch (...) {
    ::close(FFolderHandle);
    throw;
  }
}

TProject::~TProject() { ::close(FFolderHandle); }

TProject::TLock::TLock(const TProject& Project) : FProject(Project) {
  // Only the outermost lock takes the flock. An inner TLock only counts.
  if (FProject.FLockDepth++ > 0) return;
  while (::flock(FProject.FFolderHandle, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    // The count is undone, so a later TLock tries the flock again.
    --FProject.FLockDepth;
    throw EProjectError("Cannot lock the project folder " + FProject.FFolder.string() + ": " + SystemReason(error));
  }
}

TProject::TLock::~TLock() {
  if (--FProject.FLockDepth == 0) ::flock(FProject.FFolderHandle, LOCK_UN);
}

const TModuleRecord* TProject::FindModule(const std::string& Name) const {
  for (const TModuleRecord& module : FModules)
    if (vcl::SameText(module.Unit, Name) || (!module.Form.empty() && vcl::SameText(module.Form, Name))) return &module;
  return nullptr;
}

void TProject::CheckName(const std::string& Name, const std::string& what) {
  if (!vcl::IsValidIdent(Name)) throw EProjectError("'" + Name + "' is not a valid " + what + " name");
}

fs::path TProject::SourcePath(const std::string& Unit) const {
  // The unit name becomes the file stem directly, so it must pass IsValidIdent first.
  CheckName(Unit, "unit");
  return FFolder / (Unit + ".pas");
}

fs::path TProject::FormPath(const std::string& Unit) const {
  CheckName(Unit, "unit");
  return FFolder / (Unit + ".dfm");
}

std::vector<std::string> TProject::UsedNames() const {
  std::vector<std::string> used;
  for (const TModuleRecord& module : FModules) {
    used.push_back(module.Unit);
    if (!module.Form.empty()) used.push_back(module.Form);
  }
  // Files on disk count as well as records. A stray Unit4.dfm whose root is "Form7" takes both
  // Unit4 and Form7. The extension check ignores case.
  for (const fs::directory_entry& entry : fs::directory_iterator(FFolder)) {
    const std::string extension = vcl::LowerCase(entry.path().extension().string());
    if (extension != ".pas" && extension != ".dfm") continue;
    used.push_back(entry.path().stem().string());
    if (extension != ".dfm" || !entry.is_regular_file()) continue;
    try {
      used.push_back(FormRootName(ReadFile(entry.path())));
    } catch (const EProjectError&) {
      // A form that does not read takes no name but its file's.
    }
  }
  return used;
}

std::string TProject::NewUnitName() const { return NewName("Unit", UsedNames()); }

std::string TProject::NewFormName(const std::string& Prefix) const {
  return NewName(Prefix.empty() ? "Form" : Prefix, UsedNames());
}

void TProject::AddModule(const TModuleRecord& Module, const std::string& Source, const std::string& FormText) {
  // Names are checked before the lock is taken, so a bad name fails without touching the disk.
  const fs::path source = SourcePath(Module.Unit);
  const bool hasForm = !Module.Form.empty();
  if (hasForm) CheckName(Module.Form, "form");
  // Another process may have added a module since this one read the
  // project file: its record is kept.
  TLock lock(*this);
  FModules = ReadProjectFile();
  const std::vector<std::string> used = UsedNames();
  auto taken = [&](const std::string& name) {
    return std::ranges::any_of(used, [&](const std::string& u) { return vcl::SameText(u, name); });
  };
  if (taken(Module.Unit)) throw EProjectError("The project already has a unit or form named " + Module.Unit);
  // A form may share its unit's name, and only then is the form name not checked against the names
  // in use.
  if (hasForm && !vcl::SameText(Module.Form, Module.Unit) && taken(Module.Form))
    throw EProjectError("The project already has a unit or form named " + Module.Form);

  // Form, source and header come before the project file, whose rename is last. A new record
  // therefore appears only after its files are in place, and FModules changes only once the write
  // succeeds.
  std::vector<TFileChange> changes;
  if (hasForm) changes.push_back({FormPath(Module.Unit), FormText});
  changes.push_back({source, Source});
  if (hasForm) changes.push_back({FormClassHeaderPath(*this, Module.Unit), FormClassHeaderText(Module, FormText)});
  std::vector<TModuleRecord> modules = FModules;
  modules.push_back(Module);
  changes.push_back({FFolder / ProjectFileName, ProjectFileText(modules)});
  WriteFiles(changes);
  FModules = std::move(modules);
}

std::string TProject::ReadFile(const fs::path& Path) const {
  // Not blocking on a pipe or device that stands at a file's name.
  TFileHandle file(::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.Get() < 0) throw EProjectError("Cannot read " + Path.string() + ": " + SystemReason(errno));
  struct stat info{};
  if (::fstat(file.Get(), &info) != 0) throw EProjectError("Cannot read " + Path.string() + ": " + SystemReason(errno));
  if (S_ISDIR(info.st_mode)) throw EProjectError("Cannot read " + Path.string() + ": it is a folder");
  if (!S_ISREG(info.st_mode)) throw EProjectError("Cannot read " + Path.string() + ": it is not a regular file");
  // Reads until end of file in 64 KiB pieces and retries after EINTR.
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) throw EProjectError("Cannot read " + Path.string() + ": " + SystemReason(errno));
    if (count == 0) break;
    text.append(buffer, static_cast<std::size_t>(count));
  }
  return text;
}

// A single change is renamed into place alone, with no journal.
void TProject::WriteFile(const fs::path& Path, const std::string& Text) const { WriteFiles({{Path, Text}}); }

void TProject::WriteFiles(const std::vector<TFileChange>& Changes) const {
  if (Changes.empty()) return;
  // Every target is checked before anything is written.
  std::vector<std::optional<mode_t>> modes;
  for (const TFileChange& change : Changes) {
    // The parent must equal the canonical folder exactly. A path that names the folder another way
    // is refused.
    if (change.Path.parent_path() != FFolder)
      throw EProjectError("Refusing to write " + change.Path.string() + ": it is outside the project folder " +
                          FFolder.string());
    const std::string name = change.Path.filename().string();
    if (name.empty() || name == "." || name == ".." || name == JournalFileName)
      throw EProjectError("Refusing to write " + change.Path.string() + ": it is no file name of the project");
    struct stat info{};
    std::optional<mode_t> mode;
    if (::lstat(change.Path.c_str(), &info) == 0) {
      if (S_ISDIR(info.st_mode)) throw EProjectError("Cannot write " + change.Path.string() + ": it is a folder");
      if (S_ISREG(info.st_mode)) {
        // The mode bits too: access() lets the superuser write anything.
        if ((info.st_mode & 0222) == 0 || ::access(change.Path.c_str(), W_OK) != 0)
          throw EProjectError("Cannot write " + change.Path.string() + ": " +
                              ((info.st_mode & 0222) == 0 || errno == EACCES || errno == EROFS
                                   ? std::string("the file is read-only")
                                   : SystemReason(errno)));
        // The mode is kept, special bits included, so the replacement gets the old file's
        // permissions before any text is written.
        mode = info.st_mode & 07777;
      }
    } else if (errno != ENOENT) {
      throw EProjectError("Cannot write " + change.Path.string() + ": " + SystemReason(errno));
    }
    modes.push_back(mode);
  }

  TLock lock(*this);
  std::vector<fs::path> temporaries;
  auto removeTemporaries = [&] {
    for (const fs::path& temporary : temporaries) ::unlink(temporary.c_str());
  };
  // Every temporary file is written before any target is replaced. If one fails, all of them are
  // removed and no target changes.
  try {
    for (std::size_t i = 0; i < Changes.size(); ++i)
      temporaries.push_back(WriteTemporary(Changes[i].Path, Changes[i].Text, modes[i]));
  } catch (...) {
    removeTemporaries();
    throw;
  }

  // From here on the old files go one by one: the journal names what is in
  // progress, for the next start to finish after a crash.
  const fs::path journal = FFolder / JournalFileName;
  // One rename is atomic by itself. Only a save of several files can be cut short halfway.
  const bool journaled = Changes.size() > 1;
  if (journaled) {
    std::string text = "# vxide: a save replacing these files (temporary, then target) is in progress\n";
    for (std::size_t i = 0; i < Changes.size(); ++i)
      text += temporaries[i].filename().string() + "\t" + Changes[i].Path.filename().string() + "\n";
    try {
      const fs::path temporary = WriteTemporary(journal, text, std::nullopt);
      // The journal goes in by rename and a folder fsync, so its entry is on disk before the first
      // target is replaced.
      if (::rename(temporary.c_str(), journal.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw EProjectError("Cannot write " + journal.string() + ": " + SystemReason(error));
      }
      ::fsync(FFolderHandle);
    } catch (...) {
      removeTemporaries();
      throw;
    }
  }
  for (std::size_t i = 0; i < Changes.size(); ++i) {
    if (::rename(temporaries[i].c_str(), Changes[i].Path.c_str()) == 0) continue;
    const int error = errno;
    // A failed first rename has replaced nothing, so the temporaries and the journal are removed.
    // A later failure keeps both for FinishInterruptedSave.
    if (i == 0) {
      removeTemporaries();
      if (journaled) ::unlink(journal.c_str());
      throw EProjectError("Cannot write " + Changes[i].Path.string() + ": " + SystemReason(error));
    }
    throw EProjectError("Cannot write " + Changes[i].Path.string() + ": " + SystemReason(error) +
                        "; the save was cut short after replacing some of its files, and " + JournalFileName +
                        " lists the rest for vxide to finish when it opens the project next");
  }
  ::fsync(FFolderHandle);
  // The folder is synced before the journal goes, so the renames are durable before their record
  // disappears.
  if (journaled) {
    ::unlink(journal.c_str());
    ::fsync(FFolderHandle);
  }
}

// The journal lists, one a line, a temporary file and the file it replaces.
// Each temporary file was whole and flushed before the first replacement, so
// the save is finished by moving into place the ones still there.
void TProject::FinishInterruptedSave() {
  const fs::path journal = FFolder / JournalFileName;
  struct stat info{};
  // This check without the lock is cheap when there is no journal.
  if (::lstat(journal.c_str(), &info) != 0) return;
  TLock lock(*this);  // a save in progress in another process finishes first
  // Checked again under the lock, because another process may have finished the save and removed
  // the journal while this one waited.
  if (::lstat(journal.c_str(), &info) != 0) return;
  std::vector<std::pair<std::string, std::string>> entries;
  bool readable = S_ISREG(info.st_mode);
  if (readable) {
    std::istringstream lines(ReadFile(journal));
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      const std::size_t tab = line.find('\t');
      const std::string temporary = line.substr(0, tab == std::string::npos ? 0 : tab);
      const std::string target = tab == std::string::npos ? std::string() : line.substr(tab + 1);
      auto plain = [](const std::string& name) {
        return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
      };
      // Names must be plain entries of the folder, and the temporary must have the ".name.tmp"
      // form CreateTemporary gives. Any line that fails this makes the whole journal unreadable.
      if (!plain(temporary) || !plain(target) || temporary[0] != '.' || !temporary.ends_with(".tmp")) {
        readable = false;
        break;
      }
      entries.emplace_back(temporary, target);
    }
  }
  const std::string start = "An earlier save in " + FFolder.string() + " was cut short while it replaced its files";
  // An unreadable journal is left in place and nothing is moved. Only the note tells the user.
  if (!readable) {
    FRecoveryNote = start + ", and its journal " + JournalFileName +
                    " does not read: check the project's files, then delete the journal";
    return;
  }
  std::string finished, earlier;
  for (const auto& [temporary, target] : entries) {
    struct stat temporaryInfo{};
    const fs::path from = FFolder / temporary;
    // A temporary that is still there is moved into place now. A missing temporary means its
    // target was replaced before the cut. If the first of three renames had finished, the note
    // lists the other two targets as replaced now and the first as replaced before.
    std::string& list = ::lstat(from.c_str(), &temporaryInfo) == 0 && S_ISREG(temporaryInfo.st_mode) &&
                                ::rename(from.c_str(), (FFolder / target).c_str()) == 0
                            ? finished
                            : earlier;
    list += (list.empty() ? "" : ", ") + target;
  }
  ::fsync(FFolderHandle);
  ::unlink(journal.c_str());
  ::fsync(FFolderHandle);
  FRecoveryNote = start + "; vxide finished it now" + (finished.empty() ? "" : ", replacing " + finished) +
                  (earlier.empty() ? "" : " (" + earlier + " had been replaced before)");
}

// Compares with fs::equivalent when both paths exist. When the output does not exist yet, it
// compares normalized paths instead. Errors from either check count as no match.
void RefuseOutputOverInput(const fs::path& Output, const std::vector<fs::path>& Inputs) {
  for (const fs::path& input : Inputs) {
    std::error_code error, ignored;
    if (fs::equivalent(Output, input, error) ||
        (!fs::exists(Output, ignored) && fs::weakly_canonical(Output, ignored) == fs::weakly_canonical(input, ignored)))
      throw EProjectError("Refusing to write " + Output.string() + ": it is " + input.string() +
                          ", which this command reads");
  }
}

// "# unit form ancestor added|not-added" heads the file. A record is written as, for example,
// "Unit1 Form1 TForm1 added", with "-" for an empty form or ancestor.
std::string ProjectFileText(const std::vector<TModuleRecord>& Modules) {
  std::string text = "# unit form ancestor added|not-added\n";
  for (const TModuleRecord& module : Modules)
    text += module.Unit + " " + (module.Form.empty() ? "-" : module.Form) + " " +
            (module.Ancestor.empty() ? "-" : module.Ancestor) + " " + (module.InProject ? "added" : "not-added") + "\n";
  return text;
}

// One line a module: unit, form ("-" for none), ancestor ("-" for none) and
// "added" or "not-added". Blank lines, lines starting with # and CR before a
// line end are allowed.
std::vector<TModuleRecord> ParseProjectFile(const std::string& Text, const std::string& FileName) {
  std::vector<TModuleRecord> modules;
  std::istringstream lines(Text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Fields are split at any blanks, so a name cannot contain a space, and a line with more or
    // fewer than four fields is rejected.
    const std::vector<std::string> fields = Fields(line);
    if (fields.empty() || fields[0][0] == '#') continue;
    const std::string where = FileName + ":" + std::to_string(number) + ": ";
    if (fields.size() != 4)
      throw EProjectError(where + "not a module record (unit, form, ancestor and added or not-added)");
    TModuleRecord module{fields[0], fields[1] == "-" ? std::string() : fields[1],
                         fields[2] == "-" ? std::string() : fields[2], fields[3] == "added"};
    if (!vcl::IsValidIdent(module.Unit)) throw EProjectError(where + "'" + module.Unit + "' is not a valid unit name");
    if (!module.Form.empty() && !vcl::IsValidIdent(module.Form))
      throw EProjectError(where + "'" + module.Form + "' is not a valid form name");
    // A record with a form must name an ancestor. A record without a form may still name one.
    if (!module.Form.empty() && module.Ancestor.empty())
      throw EProjectError(where + "the form " + module.Form + " of unit " + module.Unit + " names no ancestor class");
    if (!module.Ancestor.empty() && !vcl::IsValidIdent(module.Ancestor))
      throw EProjectError(where + "'" + module.Ancestor + "' is not a valid class name");
    if (fields[3] != "added" && fields[3] != "not-added")
      throw EProjectError(where + "'" + fields[3] + "' is neither added nor not-added");
    // Each record is compared with the earlier ones, ignoring case: unit against unit, and a form
    // against earlier forms and units.
    for (const TModuleRecord& other : modules)
      if (vcl::SameText(other.Unit, module.Unit) ||
          (!module.Form.empty() && (vcl::SameText(other.Form, module.Form) || vcl::SameText(other.Unit, module.Form))))
        throw EProjectError(where + "the unit or form " + module.Unit + " is recorded twice");
    modules.push_back(std::move(module));
  }
  return modules;
}

std::vector<TModuleRecord> TProject::ReadProjectFile() const {
  const fs::path path = FFolder / ProjectFileName;
  std::error_code error;
  // symlink_status counts a dangling link as present, so ReadFile reports it rather than reading
  // it as an empty project. A missing file gives no modules.
  if (!fs::exists(fs::symlink_status(path, error))) return {};
  return ParseProjectFile(ReadFile(path), path.string());
}

}  // namespace vx
