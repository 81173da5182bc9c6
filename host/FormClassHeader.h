#pragma once
// The C++ class of a project's form, written beside its unit: NAME.h beside
// NAME.pas and NAME.dfm, the header formgen writes for the form (its class
// derived from the module's ancestor, a field per component, the handlers
// declared, the published block), so that a wizard made with the expert
// builds in C++ at once.
#include <filesystem>
#include <string>

namespace vx {

class TProject;
struct TModuleRecord;

std::filesystem::path FormClassHeaderPath(const TProject& Project, const std::string& Unit);

// The text of NAME.h for the module's form text. A form the generator
// refuses (a handler bound to events of two types, a class it does not know,
// a name C++ cannot hold) gets a header that stops a C++ build with the
// form's file, line and message, rather than failing the IDE's own command.
std::string FormClassHeaderText(const TModuleRecord& Module, const std::string& FormText);

}  // namespace vx
