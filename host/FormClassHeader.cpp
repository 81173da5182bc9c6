/*
 * Places a form's C++ class header beside its unit and builds the header's text from the form text
 * through formgen. When formgen refuses the form, the header becomes a series of #error lines, so
 * the fault shows up when C++ builds rather than in the IDE command.
 */
#include "host/FormClassHeader.h"

#include "host/Project.h"
#include "tools/formgen/FormClass.h"

namespace vx {

std::filesystem::path FormClassHeaderPath(const TProject& Project, const std::string& Unit) {
  return Project.Folder() / (Unit + ".h");
}

namespace {

// Turns text into a C string literal for an #error line. Quotes and backslashes get a backslash in
// front, and CR or LF becomes a space so the directive stays on one line.
std::string ErrorLiteral(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    if (c == '\n' || c == '\r') c = ' ';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

std::string FormClassHeaderText(const TModuleRecord& Module, const std::string& FormText) {
  const std::string formFile = Module.Unit + ".dfm";
  std::string header;
  try {
    header = formgen::GenerateFormClassFromText(FormText, formFile, Module.Ancestor);
  } catch (const formgen::EFormClassError& e) {
    header = "// Written by vxide from " + formFile + ", which formgen refuses:\n";
    for (const formgen::TFormFault& fault : e.Faults()) header += "#error " + ErrorLiteral(fault.Text()) + "\n";
  } catch (const vcl::Exception& e) {
    header = "// Written by vxide from " + formFile + ", which formgen refuses:\n#error " +
             ErrorLiteral(formFile + ": " + e.Message()) + "\n";
  }
  return header;
}

}  // namespace vx
