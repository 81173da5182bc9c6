#pragma once
// A form description as a tree: what the text notation and the binary form
// format both say, and what the component reader and writer work on. Both
// notations read into it and write from it through the events of
// FormEvents.h, which also carry a conversion from one notation straight to
// the other.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vcl {

// How deeply objects, lists and collections may nest in either notation. Both
// readers refuse deeper input and both writers refuse to produce it, so a
// hostile form cannot exhaust the stack and every written form reads back.
constexpr int MaxFormNesting = 256;

// One level of nesting while a form is read or written, for the scope of an
// object, a list or a collection. The caller raises the error of its notation
// when TooDeep().
class TFormNestingLevel {
public:
  explicit TFormNestingLevel(int& depth) : FDepth(depth) { ++FDepth; }
  ~TFormNestingLevel() { --FDepth; }
  TFormNestingLevel(const TFormNestingLevel&) = delete;
  TFormNestingLevel& operator=(const TFormNestingLevel&) = delete;

  bool TooDeep() const { return FDepth > MaxFormNesting; }
  static std::string TooDeepMessage() {
    return "Nesting deeper than " + std::to_string(MaxFormNesting) + " levels";
  }

private:
  int& FDepth;
};

enum class TValueKind {
  Nil,         // nil
  Integer,     // 12, -3, $FF
  Float,       // 1.5 (stored as 80-bit extended)
  String,      // 'text'#13'more', joined with +
  Ident,       // alClient, vxWizardPage2, BNextClick, Form2.Button1
  Boolean,     // True, False
  Set,         // [akLeft, akTop]
  List,        // ( value value ... )
  Binary,      // { 0A1B... }
  Collection,  // < item ... end >
};

struct TFormProperty;

struct TFormValue {
  TValueKind kind = TValueKind::Nil;
  std::int64_t integer = 0;
  long double real = 0;
  bool boolean = false;
  std::string text;                                   // String and Ident
  std::vector<std::string> set;                       // Set
  std::vector<TFormValue> list;                       // List
  std::vector<std::uint8_t> binary;                   // Binary
  std::vector<std::vector<TFormProperty>> collection; // Collection: each item's properties

  static TFormValue Nil();
  static TFormValue Integer(std::int64_t v);
  static TFormValue Float(long double v);
  static TFormValue String(std::string v);
  static TFormValue Ident(std::string v);
  static TFormValue Boolean(bool v);
  static TFormValue Set(std::vector<std::string> items);
  static TFormValue List(std::vector<TFormValue> items);
  static TFormValue Binary(std::vector<std::uint8_t> bytes);
  static TFormValue Collection(std::vector<std::vector<TFormProperty>> items);

  // Compares only what the kind uses. Floats compare by value, except that a
  // negative zero differs from zero and NaN equals NaN, so that a round trip
  // through either notation can be checked exactly.
  friend bool operator==(const TFormValue&, const TFormValue&);
};

struct TFormProperty {
  std::string name;  // as written, a dotted path for sub-objects: Font.Name, Components.Strings
  TFormValue value;
  int line = 0;      // line of the text notation it came from; 0 when it came from binary

  friend bool operator==(const TFormProperty& a, const TFormProperty& b) {
    return a.name == b.name && a.value == b.value;
  }
};

// Defined here, where TFormProperty is complete: building a value needs it.
inline TFormValue TFormValue::Nil() { return {}; }

enum class TObjectKind { Object, Inherited, Inline };

struct TFormObject {
  TObjectKind kind = TObjectKind::Object;
  std::string name;       // empty for an unnamed object
  std::string className;
  std::optional<int> childPos;  // the [n] after the class name
  std::vector<TFormProperty> properties;
  std::vector<TFormObject> children;
  int line = 0;

  friend bool operator==(const TFormObject& a, const TFormObject& b) {
    return a.kind == b.kind && a.name == b.name && a.className == b.className &&
           a.childPos == b.childPos && a.properties == b.properties && a.children == b.children;
  }
};

}  // namespace vcl
