#pragma once
// The text notation of form descriptions (what a *.dfm file holds):
//
//   object|inherited|inline [Name:] ClassName [ '[' position ']' ]
//     Property.Path = value
//     ...child objects...
//   end
//
// Values: integers (12, -3, $FF), floats (1.5, -2.25E3, with an optional
// s/c/d suffix), strings ('it''s'#13#10'next', joined across lines with +;
// #n is the character U+n, and strings read and write as UTF-8),
// identifiers (alClient, Form2.Button1; True/False and nil are values of their
// own), sets [a, b], lists ( v v ... ), collections < item ... end ... > and
// binary data { hex }.
#include <string>
#include <string_view>

#include "platform/core/FormDescription.h"

namespace vcl {

enum class TTextLineBreak { Lf, CrLf };

// Raises EParserError with the line and what was expected on bad input.
TFormObject ParseFormText(std::string_view text);

// Writes the layout the IDE shows: two spaces of indent per level, one
// property a line, long strings and binary data spread over several lines.
// Raises EWriteError for a tree the notation cannot express (a name that is
// not an identifier, a non-finite float, nesting deeper than MaxFormNesting).
std::string FormToText(const TFormObject& root, TTextLineBreak lineBreak = TTextLineBreak::Lf);

}  // namespace vcl
