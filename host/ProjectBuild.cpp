/*
 * Configures and builds the project folder with CMake and turns the output into findings at a file
 * and line. Every child process is spawned from an argument vector, and Capture sends both of its
 * output streams into one pipe. BuildProject runs the configure step and runs the build step only
 * when the configure step exits with 0; both outputs go into one text, which BuildFindings then
 * scans. After a successful build, the built program's path is read from build/vx-program.txt.
 * StartProgram and RunProgram launch a program on vxide's own streams; only RunProgram waits for
 * it, through Wait.
 */
#include "host/ProjectBuild.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <sstream>

#include "host/Project.h"

// Passed to every spawn, so each child inherits vxide's current environment, PATH and
// CMAKE_PREFIX_PATH included.
extern char** environ;

namespace vx {

// This text is also the key by which BuildFindings drops a repeated finding.
std::string TBuildFinding::Text() const { return File + ":" + std::to_string(Line) + ": " + Message; }

// Only a bare file name ending in .cpp, .h or .dfm names a unit. "Unit1.dfm" gives "Unit1", while
// "src/Unit1.cpp" and "Unit1.pas" give an empty name.
std::string TBuildFinding::Unit() const {
  const std::filesystem::path file(File);
  const std::string extension = file.extension().string();
  if (file.has_parent_path() || (extension != ".cpp" && extension != ".h" && extension != ".dfm")) return {};
  return file.stem().string();
}

std::filesystem::path BuildFolderOf(const TProject& Project) { return Project.Folder() / "build"; }

namespace {

// File relative to the project folder when it lies inside it, by the
// folder's path as given or with its links resolved.
std::string Shown(const std::string& File, const std::filesystem::path& Folder) {
  // A relative path is returned as it came. An absolute path is tried against the folder as given
  // and against the folder with its links resolved. With Folder "/home/p", "/home/p/Unit1.cpp"
  // becomes "Unit1.cpp", and "/usr/include/x.h" stays as it is because its relative form starts
  // with "..".
  const std::filesystem::path path(File);
  if (!path.is_absolute()) return File;
  std::error_code error;
  for (const std::filesystem::path& folder :
       {std::filesystem::absolute(Folder, error).lexically_normal(), std::filesystem::weakly_canonical(Folder, error)}) {
    const std::filesystem::path relative = path.lexically_normal().lexically_relative(folder);
    if (!relative.empty() && *relative.begin() != "..") return relative.string();
  }
  return File;
}

// Waits for a child; its exit code, or 128 + the signal that ended it.
int Wait(pid_t Child) {
  int status = 0;
  // The wait is retried when a signal interrupts it; any other failure raises.
  while (waitpid(Child, &status, 0) < 0)
    if (errno != EINTR) throw EProjectError(std::string("Cannot wait for a program: ") + std::strerror(errno));
  // A child ended by signal 9 gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The pointers point into the strings of Arguments, so Arguments must outlive the vector and stay
// unchanged while it is used.
std::vector<char*> ArgumentVector(std::vector<std::string>& Arguments) {
  std::vector<char*> argv;
  for (std::string& argument : Arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return argv;
}

// Runs a program found on PATH, both its output streams read into Output;
// its exit code.
int Capture(std::vector<std::string> Arguments, std::string& Output) {
  int pipeEnds[2];
  // With O_CLOEXEC, the child keeps only the copies that dup2 makes on its stdout and stderr; the
  // pipe's own descriptors close when it runs its program.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw EProjectError(std::string("Cannot make a pipe: ") + std::strerror(errno));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  std::vector<char*> argv = ArgumentVector(Arguments);
  pid_t child = 0;
  // posix_spawnp looks Arguments[0] up on PATH and returns an error number; it does not set errno.
  const int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end is closed before reading, so read returns 0 once every writer of the
  // child's side has closed it.
  close(pipeEnds[1]);
  if (failed) {
    close(pipeEnds[0]);
    throw EProjectError("Cannot run " + Arguments[0] + ": " + std::strerror(failed));
  }
  char buffer[4096];
  for (;;) {
    const ssize_t count = read(pipeEnds[0], buffer, sizeof buffer);
    if (count > 0) Output.append(buffer, static_cast<std::size_t>(count));
    // An interrupted read is retried; any other read error ends the reading, and the child is
    // still reaped by Wait.
    if (count == 0 || (count < 0 && errno != EINTR)) break;
  }
  close(pipeEnds[0]);
  return Wait(child);
}

bool OnPath(const std::string& Program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  // Empty PATH entries are skipped, and only entries whose file is executable count.
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && access((std::filesystem::path(folder) / Program).c_str(), X_OK) == 0) return true;
  return false;
}

// The installation vxide belongs to, when it holds the CMake package:
// PREFIX of PREFIX/bin/vxide and PREFIX/lib.../cmake/vx.
std::filesystem::path InstalledPrefix() {
  std::error_code error;
  // This uses the Linux /proc link to the running program; when the link cannot be read, no prefix
  // is passed to CMake.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  // The prefix is the folder above the program's own folder: /opt/vx/bin/vxide gives /opt/vx,
  // which counts only when one of the listed lib folders holds cmake/vx/vxConfig.cmake.
  const std::filesystem::path prefix = self.parent_path().parent_path();
  for (const char* libdir : {"lib", "lib64", "lib/x86_64-linux-gnu", "lib/aarch64-linux-gnu"})
    if (std::filesystem::exists(prefix / libdir / "cmake/vx/vxConfig.cmake", error)) return prefix;
  return {};
}

}  // namespace

std::vector<TBuildFinding> BuildFindings(const std::string& Output, const std::filesystem::path& Folder) {
  // "/usr/bin/ld: Unit1.cpp:12: undefined reference to `f'" gives Unit1.cpp, 12 and the message.
  // "Unit1.cpp:3:5: error: x" drops the column. Warnings and notes match nothing.
  static const std::regex compiler(R"(^(?:/usr/bin/ld: )?([^:\s][^:]*):(\d+):(?:\d+:)? ((?:fatal )?error: .*|undefined reference to .*)$)");
  // After a .dfm or .pas file and a line, any message counts; the pattern is tried only when the
  // compiler pattern fails.
  static const std::regex form(R"(^([^:\s][^:]*\.(?:dfm|pas)):(\d+): (.*)$)");
  static const std::regex cmake(R"(^CMake Error at (.+):(\d+) \(.*\):$)");
  std::vector<TBuildFinding> findings;
  auto add = [&](TBuildFinding finding) {
    for (const TBuildFinding& known : findings)
      if (known.Text() == finding.Text()) return;
    findings.push_back(std::move(finding));
  };
  std::istringstream in(Output);
  std::smatch match;
  for (std::string line; std::getline(in, line);) {
    // A trailing CR is dropped, so output with CRLF line ends matches the same patterns.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (std::regex_match(line, match, compiler) || std::regex_match(line, match, form)) {
      add({Shown(match[1], Folder), std::stoi(match[2]), match[3]});
    } else if (std::regex_match(line, match, cmake)) {
      // When no non-blank line follows, the message stays "CMake error".
      TBuildFinding finding{Shown(match[1], Folder), std::stoi(match[2]), "CMake error"};
      // The message follows, indented, after a blank line.
      for (std::string next; std::getline(in, next);) {
        const auto start = next.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        finding.Message = "CMake error: " + next.substr(start);
        break;
      }
      add(finding);
    }
  }
  return findings;
}

TBuildResult BuildProject(const TProject& Project) {
  const std::filesystem::path folder = Project.Folder();
  std::error_code error;
  // With the error_code overload, a folder whose CMakeLists.txt cannot be checked counts as having
  // none.
  if (!std::filesystem::exists(folder / "CMakeLists.txt", error))
    throw EProjectError("The project " + folder.string() +
                        " has no CMakeLists.txt: the Application expert (vxide new Application) makes one");
  const std::filesystem::path build = BuildFolderOf(Project);
  TBuildResult result;
  // Configured each time: a configuration that failed before is tried again.
  std::vector<std::string> configure{"cmake", "-S", folder.string(), "-B", build.string()};
  // Ninja where it is installed and no generator was chosen: the project's
  // own build needs it, while make may be missing.
  if (!std::getenv("CMAKE_GENERATOR") && !std::filesystem::exists(build / "CMakeCache.txt", error) && OnPath("ninja"))
    configure.insert(configure.end(), {"-G", "Ninja"});
  if (const std::filesystem::path prefix = InstalledPrefix(); !prefix.empty())
    configure.push_back("-DCMAKE_PREFIX_PATH=" + prefix.string());
  int exit = Capture(configure, result.Output);
  // The build runs only after a successful configure step; its output is appended after the
  // configure output.
  if (exit == 0) exit = Capture({"cmake", "--build", build.string()}, result.Output);
  // Findings are gathered for a failed build as well as a successful one.
  result.Findings = BuildFindings(result.Output, folder);
  result.Succeeded = exit == 0;
  if (result.Succeeded) {
    // ReadFile raises when the file is missing, so a build that succeeds without writing it ends
    // in EProjectError instead of a result.
    std::string program = Project.ReadFile(build / "vx-program.txt");
    while (!program.empty() && (program.back() == '\n' || program.back() == '\r')) program.pop_back();
    result.Program = program;
  }
  return result;
}

// posix_spawn uses Program as a path without a PATH search. With no file actions, the child shares
// vxide's descriptors. The process id is returned as an int.
int StartProgram(const std::filesystem::path& Program, const std::vector<std::string>& Arguments) {
  std::vector<std::string> arguments{Program.string()};
  arguments.insert(arguments.end(), Arguments.begin(), Arguments.end());
  std::vector<char*> argv = ArgumentVector(arguments);
  pid_t child = 0;
  if (const int failed = posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ))
    throw EProjectError("Cannot run " + Program.string() + ": " + std::strerror(failed));
  return child;
}

int RunProgram(const std::filesystem::path& Program, const std::vector<std::string>& Arguments) {
  return Wait(StartProgram(Program, Arguments));
}

}  // namespace vx
