/*
 * Adds empty handler methods to a form unit's C++ source. SourceWithHandlers finds the generator's
 * mark in the class header and reads the declarations on the lines after it, one per line. For
 * each name the source does not yet define as ClassName::Name(, it appends an out-of-class
 * definition. A void handler gets an empty body; any other returns a value-initialized result.
 * HandlerSourcePath names the file the source comes from.
 */
#include "host/HandlerSource.h"

#include <cctype>
#include <sstream>

#include "host/Project.h"

namespace vx {

namespace {

// Written by the header's generator above the handler declarations.
constexpr const char* kHandlersMark = "// The handlers the form names.";

// Strips spaces, tabs and carriage returns at both ends; text made only of these gives an empty
// string.
std::string Trimmed(const std::string& Text) {
  const auto first = Text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return Text.substr(first, Text.find_last_not_of(" \t\r") + 1 - first);
}

}  // namespace

std::filesystem::path HandlerSourcePath(const TProject& Project, const std::string& Unit) {
  return Project.Folder() / (Unit + ".cpp");
}

std::string SourceWithHandlers(const std::string& Source, const std::string& Header, const std::string& ClassName) {
  const std::size_t mark = Header.find(kHandlersMark);
  if (mark == std::string::npos) return Source;
  std::string result = Source;
  std::istringstream lines(Header.substr(mark + std::string(kHandlersMark).size()));
  std::string line;
  std::getline(lines, line);  // the rest of the mark's line
  while (std::getline(lines, line)) {
    const std::size_t end = line.find(");");
    const std::size_t open = line.find('(');
    // A line without "(" before ");", such as a blank line or the closing brace, ends the run of
    // declarations.
    if (end == std::string::npos || open == std::string::npos || open > end) break;  // the declarations end
    const std::string declaration = Trimmed(line.substr(0, end + 1));  // void Name(vcl::TObject* Sender)
    const std::size_t paren = declaration.find('(');
    // Walks back from the parenthesis over identifier characters: in "void Name(vcl::TObject*
    // Sender)" the walk stops at 5, so name is "Name" and returns is "void".
    std::size_t nameStart = paren;
    while (nameStart > 0 && (std::isalnum(static_cast<unsigned char>(declaration[nameStart - 1])) ||
                             declaration[nameStart - 1] == '_'))
      --nameStart;
    const std::string name = declaration.substr(nameStart, paren - nameStart);
    const std::string returns = Trimmed(declaration.substr(0, nameStart));
    // A name declared twice is added once, since the second pass finds the first definition in
    // result.
    if (name.empty() || result.find(ClassName + "::" + name + "(") != std::string::npos) continue;
    // Keeps the appended blank line from joining the source's last line.
    if (!result.empty() && result.back() != '\n') result += '\n';
    result += "\n" + returns + " " + ClassName + "::" + declaration.substr(nameStart) +
              (returns == "void" ? " {}\n" : " {\n  return {};\n}\n");
  }
  return result;
}

}  // namespace vx
