#pragma once
// From a form description to the C++ class of its form: a header that declares
// the class derived from its ancestor, a pointer field for every named
// component the form adds, the handlers its events name (with the parameter
// list of each event) and the published block that binds both by name.
//
// What a form may name comes from the class information the loaded libraries
// registered: the ancestor's components (read from its form resources), each
// component's class and the type of each event property. A handler the form
// binds to two events of different types, or to an event whose type differs
// from the ancestor's method of that name, is an error at the line that binds
// it.
//
// The published block sits in the same header behind a guard of its own, so
// that the header may be included anywhere while exactly one source publishes
// the class: the one that defines VX_PUBLISH_<class> before including it
// (PublishingSource writes that source).
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/FormDescription.h"

namespace vx::formgen {

// What is wrong with a form, at a line of it (0 for binary input).
struct TFormFault {
  std::string File;
  int Line = 0;
  std::string Message;
  // FILE:LINE: message, or FILE: message without a line.
  std::string Text() const;
};

// Raised with every fault found; the first one is the exception's message.
class EFormClassError : public vcl::Exception {
public:
  explicit EFormClassError(std::vector<TFormFault> faults);
  const std::vector<TFormFault>& Faults() const { return FFaults; }

private:
  std::vector<TFormFault> FFaults;
};

struct TFormClassOptions {
  // Named in messages and in the header's first comment.
  std::string FormFile;
  // The C++ namespace of the class (and of ancestors given as form files);
  // empty for the global one. May be nested: "acme::ui".
  std::string Namespace;
  // The form's ancestors, nearest first, each a registered class (TvxWizard)
  // or the description of an ancestor form that is generated too
  // (Level2.dfm). Without one, the unit beside the form (NAME.pas) names the
  // ancestor in its class declaration, else a form declared with `object`
  // derives from TForm. A class name that no library registers is looked for
  // among the forms beside the form, as the root class of one of them.
  std::vector<std::string> Ancestors;
  // Where the headers of ancestors given as form files are included from:
  // "forms/" makes Level2.dfm's header "forms/Level2.h".
  std::string HeaderPrefix;
  // Headers to include besides the ones the generator knows.
  std::vector<std::string> Includes;
  // When set, receives every file read besides the form itself (ancestor
  // forms, units), for the build to rebuild the class when one changes.
  std::vector<std::string>* FilesRead = nullptr;
  // When set, receives what is legal but likely a mistake: a field or
  // handler that hides a member the class inherits.
  std::vector<TFormFault>* Warnings = nullptr;
};

// Reads a form description: the text notation, the binary form format or a
// form resource. Raises EFormClassError for input neither notation reads.
vcl::TFormObject ReadFormFile(const std::filesystem::path& Path);
vcl::TFormObject ReadFormBytes(const std::string& Bytes, const std::string& FileName);

// The header for the form. Raises EFormClassError.
std::string GenerateFormClass(const vcl::TFormObject& Form, const TFormClassOptions& Options);

// The source that publishes the class of a header written by GenerateFormClass.
std::string PublishingSource(const std::string& ClassName, const std::string& Header);

// The header for a form held as text by a program (the IDE stand-in), whose
// ancestor is a registered class.
std::string GenerateFormClassFromText(const std::string& FormText, const std::string& FormFile,
                                      const std::string& AncestorClass);

}  // namespace vx::formgen
