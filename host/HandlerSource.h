#pragma once
// The handlers of a form in the unit's C++ source (NAME.cpp beside the
// unit): every handler the form's class header declares gets an empty
// method there when the source defines none of that name, so that a handler
// named in the designer builds at once and waits for its code.
#include <filesystem>
#include <string>

namespace vx {

class TProject;

// NAME.cpp in the project folder.
std::filesystem::path HandlerSourcePath(const TProject& Project, const std::string& Unit);

// The source with an empty method added at its end for each handler the
// header declares that the source does not define; every other byte stays.
std::string SourceWithHandlers(const std::string& Source, const std::string& Header, const std::string& ClassName);

}  // namespace vx
