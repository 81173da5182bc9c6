/*
 * Runs the "flow" command. It parses the arguments, finds the form file, refuses outputs that
 * would overwrite an input, reads the form's wizard page flow, checks it and writes the report.
 * Coverage files add coverage lines, and --dot and --png write the graph, with the PNG drawn by
 * Graphviz's dot from the --dot file or from a temporary one. The result is 1 when there are
 * errors, or any finding at all with --strict, and 0 otherwise.
 */
#include "host/FlowCommand.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "flow/vxWizardFlow.h"
#include "platform/core/SysUtils.h"

extern char** environ;

namespace vx {

namespace {

namespace fs = std::filesystem;

constexpr const char* Usage = "usage: vxide flow FORM [--strict] [--dot FILE] [--png FILE] [--coverage FILE...]";

struct TFlowOptions {
  std::string Form;
  bool Strict = false;
  std::string DotFile;
  std::string PngFile;
  std::vector<std::string> CoverageFiles;  // what scripted runs recorded with --coverage
};

// Example: "Main --dot g.dot --coverage a.cov b.cov --strict" gives Form Main, DotFile g.dot, two
// coverage files and Strict. An unknown "--x" or a second form name throws the usage, and a later
// --dot replaces an earlier one.
TFlowOptions ParseFlowOptions(const std::vector<std::string>& arguments) {
  TFlowOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--strict") {
      options.Strict = true;
    } else if (argument == "--dot" || argument == "--png") {
      if (++i == arguments.size()) throw ECommandLineError(argument + " needs a file (" + Usage + ")");
      (argument == "--dot" ? options.DotFile : options.PngFile) = arguments[i];
    } else if (argument == "--coverage") {
      // Every file up to the next option.
      const std::size_t first = i + 1;
      while (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) options.CoverageFiles.push_back(arguments[++i]);
      // True when the loop took no file, for example "--coverage --strict" or --coverage as the
      // last argument.
      if (i + 1 == first) throw ECommandLineError("--coverage needs a file (" + std::string(Usage) + ")");
    } else if (argument.starts_with("--") || !options.Form.empty()) {
      throw ECommandLineError(Usage);
    } else {
      options.Form = argument;
    }
  }
  if (options.Form.empty()) throw ECommandLineError(Usage);
  return options;
}

// A path when it looks like one; otherwise a form or unit of the project.
fs::path FormFile(const TProject& project, const std::string& form) {
  // "forms/Main.dfm" and "Main.DFM" count as paths, with case ignored. "Main" is looked up as a
  // form or unit of the project. A bare ".dfm" is too short to count.
  const bool path = form.find('/') != std::string::npos ||
                    (form.size() > 4 && vcl::SameText(form.substr(form.size() - 4), ".dfm"));
  if (path) return form;
  const TModuleRecord* module = project.FindModule(form);
  if (!module) throw EProjectError("The project has no form named " + form);
  if (module->Form.empty()) throw EProjectError("The unit " + module->Unit + " has no form");
  return project.FormPath(module->Unit);
}

void WriteTextFile(const fs::path& path, const std::string& text) {
  // errno is cleared so that a stale value never shows in the message; a failure that leaves errno
  // at 0 is reported without a reason.
  errno = 0;
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  if (!out) throw EWizardFlowError("Cannot write " + path.string() + (errno ? ": " + std::string(strerror(errno)) : ""));
}

// Runs Graphviz's dot on a DOT file; it is not required, so its absence is
// an error of this option only, said plainly.
void RenderPng(const fs::path& dotFile, const std::string& pngFile) {
  const std::string input = dotFile.string();
  // The same as "dot -Tpng -o PNG DOT" run from the command line; posix_spawnp searches PATH, and
  // ENOENT means no dot was found.
  const char* argv[] = {"dot", "-Tpng", "-o", pngFile.c_str(), input.c_str(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "dot", nullptr, nullptr, const_cast<char* const*>(argv), environ);
  if (spawned == ENOENT)
    throw EWizardFlowError("--png needs Graphviz's dot, which is not installed (on Debian: apt-get install graphviz); "
                           "--dot FILE writes the graph without it");
  if (spawned != 0) throw EWizardFlowError("Cannot run dot: " + std::string(strerror(spawned)));
  int status = 0;
  // Retries when a signal interrupts the wait.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A dot killed by a signal, or exiting with a nonzero status, counts as a failure.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw EWizardFlowError("dot could not render " + pngFile);
}

// With no --dot file to render from, a temporary one that goes when done.
class TTemporaryDotFile {
public:
  explicit TTemporaryDotFile(const std::string& text) {
    std::string name = (fs::temp_directory_path() / "vxide-flow-XXXXXX.dot").string();
    // mkstemps fills in the XXXXXX, keeps the 4-character ".dot" suffix and creates the file. Its
    // descriptor is closed, and the file is written again by name.
    const int fd = mkstemps(name.data(), 4);
    if (fd < 0) throw EWizardFlowError("Cannot create a temporary file for dot");
    close(fd);
    FPath = name;
    WriteTextFile(FPath, text);
  }
  ~TTemporaryDotFile() {
    // Removal errors are ignored, so the destructor never throws.
    std::error_code ignored;
    fs::remove(FPath, ignored);
  }
  TTemporaryDotFile(const TTemporaryDotFile&) = delete;
  TTemporaryDotFile& operator=(const TTemporaryDotFile&) = delete;

  const fs::path& Path() const { return FPath; }

private:
  fs::path FPath;
};

std::string Counted(std::size_t count, const std::string& what) {
  // Counted(1, "page") gives "1 page"; counts of 0 or 2 give "0 pages" and "2 pages".
  return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

}  // namespace

// Prints one line per finding and counts the errors, then a note for each page handler, the flow
// notes, and a summary such as "Wizard: 3 pages, 1 error, 2 warnings". Every finding that is not
// an error counts as a warning. Returns the error count.
std::size_t WriteFlowReport(const TWizardFlow& Flow, const std::vector<TFlowFinding>& Findings, std::ostream& Out) {
  std::size_t errors = 0;
  for (const TFlowFinding& finding : Findings) {
    Out << FormatFlowFinding(finding) << "\n";
    if (finding.Severity == TFlowSeverity::Error) ++errors;
  }
  for (const TFlowPage& page : Flow.Pages)
    for (const TFlowHandler& handler : page.Handlers)
      Out << "note: " << page.Name << " has " << handler.Event << " = " << handler.Handler
          << ", so its flow may change at run time\n";
  for (const std::string& note : FlowNotes(Flow)) Out << "note: " << note << "\n";
  Out << Flow.FormName << ": " << Counted(Flow.Pages.size(), "page") << ", " << Counted(errors, "error") << ", "
      << Counted(Findings.size() - errors, "warning") << "\n";
  return errors;
}

int RunFlowCommand(const TProject& Project, const std::vector<std::string>& Arguments, std::ostream& Out) {
  const TFlowOptions options = ParseFlowOptions(Arguments);
  const fs::path formFile = FormFile(Project, options.Form);
  // The outputs never take the place of the form, nor the picture that of the graph it is drawn from.
  std::vector<fs::path> inputs{formFile};
  inputs.insert(inputs.end(), options.CoverageFiles.begin(), options.CoverageFiles.end());
  for (const std::string& output : {options.DotFile, options.PngFile})
    if (!output.empty()) RefuseOutputOverInput(output, inputs);
  // The PNG may not replace the DOT file it is rendered from.
  if (!options.DotFile.empty() && !options.PngFile.empty()) RefuseOutputOverInput(options.PngFile, {options.DotFile});
  const std::string bytes = Project.ReadFile(formFile);
  const TWizardFlow flow =
      ReadWizardFlow(ReadFormDescription({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
  const std::vector<TFlowFinding> findings = CheckWizardFlow(flow);

  const std::size_t errors = WriteFlowReport(flow, findings, Out);

  std::optional<TFlowCoverage> coverage;
  if (!options.CoverageFiles.empty()) {
    // One coverage record, filled by each file in turn and then printed as lines.
    coverage.emplace(flow);
    for (const std::string& file : options.CoverageFiles) AddFlowCoverage(flow, Project.ReadFile(file), file, *coverage);
    for (const std::string& line : FlowCoverageLines(flow, *coverage)) Out << line << "\n";
  }

  if (!options.DotFile.empty() || !options.PngFile.empty()) {
    // The graph is built once and serves both outputs, with coverage marked when there is any.
    const std::string dot = WizardFlowToDot(flow, findings, coverage ? &*coverage : nullptr);
    if (!options.DotFile.empty()) WriteTextFile(options.DotFile, dot);
    if (!options.PngFile.empty()) {
      if (!options.DotFile.empty())
        RenderPng(options.DotFile, options.PngFile);
      else
        RenderPng(TTemporaryDotFile(dot).Path(), options.PngFile);
    }
  }
  // With --strict, warnings fail the command too.
  const bool failed = errors > 0 || (options.Strict && !findings.empty());
  return failed ? 1 : 0;
}

}  // namespace vx
