/*
 * Finds a class declaration of the form `Name = class(Ancestor)` in unit text and rewrites the run
 * of field lines that opens its body. FindClassDeclaration locates the declaration and reads its
 * first ancestor name. EditClassFields calls it, then walks the lines after it, keeping field
 * lines not listed as removed along with blank and comment lines, and stops at the first other
 * line. Added fields go after the last field. Class and field names are compared without regard to
 * case through vcl::SameText.
 */
#include "tools/formgen/UnitSource.h"

#include <algorithm>

#include "platform/core/SysUtils.h"

namespace vx::formgen {

namespace {

bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSpace(char c) { return IsBlank(c) || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::size_t SkipSpace(std::string_view s, std::size_t i) {
  while (i < s.size() && IsSpace(s[i])) ++i;
  return i;
}

std::size_t SkipBlanks(std::string_view s, std::size_t i) {
  while (i < s.size() && IsBlank(s[i])) ++i;
  return i;
}

// The end of the identifier starting at i (i itself when there is none).
std::size_t IdentEnd(std::string_view s, std::size_t i) {
  // Returning i itself lets callers test `end == i` for "no identifier here".
  if (i >= s.size() || !IsIdentStart(s[i])) return i;
  while (i < s.size() && IsIdentChar(s[i])) ++i;
  return i;
}

bool IsWordAt(std::string_view s, std::size_t i, std::string_view word) {
  const std::size_t end = IdentEnd(s, i);
  // Only a whole identifier counts, so "classes" does not match "class".
  return end - i == word.size() && vcl::SameText(s.substr(i, end - i), word);
}

// Where the line holding i ends, past its line break.
std::size_t NextLine(std::string_view s, std::size_t i) {
  const std::size_t eol = s.find('\n', i);
  // A last line without a break ends at the end of the text.
  return eol == std::string_view::npos ? s.size() : eol + 1;
}

// A comment that runs to the end of the line: // ..., { ... } or (* ... *).
bool IsTrailingComment(std::string_view rest) {
  if (rest.empty()) return true;
  if (rest.starts_with("//")) return true;
  std::size_t close = std::string_view::npos;
  if (rest.starts_with("{")) close = rest.find('}');
  else if (rest.starts_with("(*") && (close = rest.find("*)", 2)) != std::string_view::npos) ++close;
  // An opening `{` or `(*` without its close is not a trailing comment.
  if (close == std::string_view::npos) return false;
  for (std::size_t i = close + 1; i < rest.size(); ++i)
    if (!IsBlank(rest[i])) return false;
  return true;
}

std::string_view LineText(std::string_view s, std::size_t start, std::size_t next) {
  std::string_view line = s.substr(start, next - start);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

// The name a field line declares: `  Name: Type;` or `  Name: Unit.Type;`,
// then blanks or a comment.
std::optional<std::string_view> FieldName(std::string_view line) {
  std::size_t i = SkipBlanks(line, 0);
  // A field line must be indented: a name at the start of the line is not a field.
  if (i == 0) return std::nullopt;
  const std::size_t nameEnd = IdentEnd(line, i);
  if (nameEnd == i) return std::nullopt;
  const std::string_view name = line.substr(i, nameEnd - i);
  i = SkipBlanks(line, nameEnd);
  if (i >= line.size() || line[i] != ':') return std::nullopt;
  i = SkipBlanks(line, i + 1);
  std::size_t typeEnd = IdentEnd(line, i);
  if (typeEnd == i) return std::nullopt;
  // Follows dotted type names: in `A: Unit.Sub.TType;` the type ends after TType.
  while (typeEnd < line.size() && line[typeEnd] == '.' && IdentEnd(line, typeEnd + 1) > typeEnd + 1)
    typeEnd = IdentEnd(line, typeEnd + 1);
  i = SkipBlanks(line, typeEnd);
  if (i >= line.size() || line[i] != ';') return std::nullopt;
  if (!IsTrailingComment(line.substr(SkipBlanks(line, i + 1)))) return std::nullopt;
  return name;
}

bool IsBlankOrComment(std::string_view line) {
  return IsTrailingComment(line.substr(SkipBlanks(line, 0)));
}

}  // namespace

std::optional<TClassDeclaration> FindClassDeclaration(std::string_view s, std::string_view className) {
  if (className.empty()) return std::nullopt;
  std::size_t i = 0;
  while (i < s.size()) {
    // Skips characters that cannot start an identifier, and those inside one, so "XTForm1" is
    // never matched as "TForm1".
    if (!IsIdentStart(s[i]) || (i > 0 && IsIdentChar(s[i - 1]))) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    const std::size_t end = IdentEnd(s, i);
    i = end;
    if (end - start != className.size() || !vcl::SameText(s.substr(start, end - start), className)) continue;
    std::size_t j = SkipSpace(s, end);
    if (j >= s.size() || s[j] != '=') continue;
    j = SkipSpace(s, j + 1);
    if (!IsWordAt(s, j, "class")) continue;
    // Steps over the five letters of "class"; afterClass is the declaration's end when it has no
    // ancestor list.
    j += 5;
    const std::size_t afterClass = j;
    j = SkipSpace(s, j);
    if (j < s.size() && s[j] == ';') continue;  // a forward declaration
    if (IsWordAt(s, j, "of")) continue;         // a class reference
    TClassDeclaration declaration{start, afterClass, {}};
    if (j < s.size() && s[j] == '(') {
      // The ancestor list: names and commas up to its `)`, or no declaration.
      std::size_t k = SkipSpace(s, j + 1);
      const std::size_t nameEnd = IdentEnd(s, k);
      declaration.Ancestor = std::string(s.substr(k, nameEnd - k));
      k = nameEnd;
      while (k < s.size() && (IsIdentChar(s[k]) || IsSpace(s[k]) || s[k] == ',' || s[k] == '.')) ++k;
      if (k >= s.size() || s[k] != ')') continue;
      declaration.End = k + 1;
    }
    return declaration;
  }
  return std::nullopt;
}

std::optional<std::string> EditClassFields(std::string_view s, std::string_view className,
                                           const std::vector<std::string>& removed,
                                           const std::vector<std::pair<std::string, std::string>>& added) {
  const std::optional<TClassDeclaration> declaration = FindClassDeclaration(s, className);
  if (!declaration) return std::nullopt;
  auto listed = [](const std::vector<std::string>& names, std::string_view name) {
    return std::ranges::any_of(names, [&](const std::string& n) { return vcl::SameText(n, name); });
  };
  // The body starts on the line after the declaration, so text after `class(...)` on that line
  // stays unchanged.
  const std::size_t body = NextLine(s, declaration->End);
  // Added lines use CRLF if the text holds any CRLF, else LF.
  const std::string lineBreak = s.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";

  std::string out(s.substr(0, body));
  std::vector<std::string> declared;
  std::size_t afterLastField = body;  // in s
  std::size_t outAfterLastField = out.size();
  std::size_t pos = body;
  while (pos < s.size()) {
    const std::size_t next = NextLine(s, pos);
    const std::string_view line = LineText(s, pos, next);
    // A `procedure X;` line is neither a field nor blank, so it ends the walk: with `  Button1:
    // TButton;` before it and Button1 removed, out keeps only the header, and the added fields go
    // before the procedure line.
    if (const auto name = FieldName(line)) {
      if (!listed(removed, *name)) {
        declared.emplace_back(*name);
        out.append(s.substr(pos, next - pos));
      }
      // Removed fields still move afterLastField, so their text is not copied back from s below.
      afterLastField = next;
      outAfterLastField = out.size();
    } else if (IsBlankOrComment(line)) {
      out.append(s.substr(pos, next - pos));
    } else {
      break;
    }
    pos = next;
  }
  // What follows the last field stays as it was, blank and comment lines too.
  out.resize(outAfterLastField);
  for (const auto& [name, type] : added) {
    // A name already declared, or added earlier in the same list, is skipped regardless of case.
    if (listed(declared, name)) continue;
    declared.push_back(name);
    // A last line without a break gets one before the fields added below it.
    if (!out.empty() && out.back() != '\n') out += lineBreak;
    out += "    " + name + ": " + type + ";" + lineBreak;
  }
  // Everything from the first line after the last field is copied back as it was.
  out.append(s.substr(afterLastField));
  return out;
}

}  // namespace vx::formgen
