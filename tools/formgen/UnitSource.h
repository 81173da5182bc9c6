#pragma once
// Reading and editing the class declaration of a form in its unit source
// (NAME.pas): where `TForm1 = class(TvxWizard)` stands, the class it names
// as its ancestor, and the field lines below it. Scanned by hand, in one
// pass over the text: a unit is a user's file of any size and content.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vx::formgen {

struct TClassDeclaration {
  std::size_t Start = 0;  // where the class name starts
  std::size_t End = 0;    // just past `class` or the ancestor list's `)`
  std::string Ancestor;   // empty for a plain `class`
};

// The first declaration of ClassName (any case) as a class, not counting a
// forward declaration (`class;`) or a class reference (`class of`).
std::optional<TClassDeclaration> FindClassDeclaration(std::string_view Source, std::string_view ClassName);

// The source with the field lines of the class edited: the lines declaring
// a name of Removed (any case) dropped, and a line `    NAME: TYPE;` added
// below the last field for each entry of Added not declared yet. Every other
// line stays byte for byte. A field line is `  Name: Type;`, perhaps with a
// comment after it; blank and comment lines between fields are kept. Empty
// when the source declares no class of that name.
std::optional<std::string> EditClassFields(std::string_view Source, std::string_view ClassName,
                                           const std::vector<std::string>& Removed,
                                           const std::vector<std::pair<std::string, std::string>>& Added);

}  // namespace vx::formgen
