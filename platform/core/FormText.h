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
#include <vector>

#include "platform/core/FormDescription.h"
#include "platform/core/FormEvents.h"

namespace vcl {

enum class TTextLineBreak { Lf, CrLf };

// Raises EParserError with the line and what was expected on bad input.
TFormObject ParseFormText(std::string_view text);

// Writes the layout the IDE shows: two spaces of indent per level, one
// property a line, long strings and binary data spread over several lines.
// Raises EWriteError for a tree the notation cannot express (a name that is
// not an identifier, a non-finite float, nesting deeper than MaxFormNesting).
std::string FormToText(const TFormObject& root, TTextLineBreak lineBreak = TTextLineBreak::Lf);

// Reads the text as ParseFormText does, handing each part to the sink as it is
// read; the sink has received the whole form only if no error is raised.
void ReadFormText(std::string_view text, TFormSink& sink);

// Appends the text of the events it receives to `out`, in FormToText's
// layout, raising the same errors.
class TFormTextWriter final : public TFormSink {
public:
  TFormTextWriter(std::string& out, TTextLineBreak lineBreak = TTextLineBreak::Lf);

  void BeginObject(const TFormObjectHeader& header) override;
  void EndProperties() override {}
  void EndObject() override;
  void Property(std::string_view name, int line) override;

  void Nil() override;
  void Integer(std::int64_t value) override;
  void Float(long double value) override;
  void String(std::string_view text) override;
  void Ident(std::string_view text) override;
  void Boolean(bool value) override;
  void Binary(std::span<const std::uint8_t> bytes) override;
  void BeginSet() override;
  void SetElement(std::string_view element) override;
  void EndSet() override;
  void BeginList() override;
  void EndList() override;
  void BeginCollection() override;
  void BeginItem() override;
  void EndItem() override;
  void EndCollection() override;

private:
  // An open object, collection item, list or collection, and the indent that
  // its own lines start at.
  struct TLevel {
    int indent;
    bool list;
  };

  void BeginValue();
  void BeginLevel(bool list);
  void BreakLine(int indent);

  std::string& FOut;
  std::string_view FLineBreak;
  std::string FBreakAndSpaces;  // a line break, then the indent of most lines
  std::vector<TLevel> FLevels;
  int FDepth = 0;       // objects, lists and collections, for MaxFormNesting
  int FValueIndent = 0; // of the line the current value starts on
  bool FFirstSetElement = false;
};

}  // namespace vcl
