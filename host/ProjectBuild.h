#pragma once
// Building and running the program of a project folder that the Application
// expert made a C++ program (its CMakeLists.txt): CMake configures it in the
// folder's build/ and builds it there, and the errors of the build, each at a
// file and line, are its findings. CMake and the program run from argument
// vectors, never through a shell: a project's path is never part of a
// command's text.
#include <filesystem>
#include <string>
#include <vector>

namespace vx {

class TProject;

struct TBuildFinding {
  std::string File;  // relative to the project folder when it lies inside it
  int Line = 0;
  std::string Message;  // "error: 'x' was not declared in this scope"
  // FILE:LINE: MESSAGE
  std::string Text() const;
  // The unit whose source or form the finding is in ("Unit1" for
  // Unit1.cpp, .h or .dfm); empty for other files.
  std::string Unit() const;
};

struct TBuildResult {
  bool Succeeded = false;
  std::vector<TBuildFinding> Findings;
  std::string Output;            // what CMake and the compiler wrote, both streams
  std::filesystem::path Program;  // the program built, once it built
};

std::filesystem::path BuildFolderOf(const TProject& Project);

// The errors in a build's output: a compiler's or a form tool's
// FILE:LINE[:COLUMN]: error..., a linker's FILE:LINE: undefined reference,
// and CMake's "CMake Error at FILE:LINE" with the first line of its message.
std::vector<TBuildFinding> BuildFindings(const std::string& Output, const std::filesystem::path& Folder);

// Configures the project with CMake (with the package of
// the installation vxide belongs to, when it is one; CMAKE_PREFIX_PATH in the
// environment counts too) and builds it. Raises EProjectError for a project
// without CMakeLists.txt and when CMake cannot be started.
TBuildResult BuildProject(const TProject& Project);

// Runs Program with Arguments, on vxide's own input and output, and waits for
// it: its exit code (128 + the signal for one that a signal ended). Raises
// EProjectError when it cannot be started.
int RunProgram(const std::filesystem::path& Program, const std::vector<std::string>& Arguments);
// The same without waiting: the process started, for the caller to reap.
int StartProgram(const std::filesystem::path& Program, const std::vector<std::string>& Arguments);

}  // namespace vx
