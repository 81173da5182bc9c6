// formref: writes the reference of what form descriptions may hold (every
// registered class with the published properties it adds to its parent's),
// read from the same tables the form reader uses, so the document cannot
// drift from the code.
//
//   formref [FILE]         writes the reference to FILE, or to standard output
//   formref --check FILE   fails when FILE differs from what it would write
#include <cctype>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FormText.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "runtime/vxWizards.h"

namespace {

using namespace vcl;

std::string Code(std::string_view text) { return "`" + std::string(text) + "`"; }

std::string Anchor(TClass c) {
  std::string anchor;
  for (char ch : std::string_view(c->name)) anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return "[" + Code(c->name) + "](#" + anchor + ")";
}

std::string List(const TEnumNames& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + Code(name);
  return text;
}

// A value as the text notation writes it.
std::string ValueText(const TFormValue& value) {
  TFormObject object;
  object.name = "X";
  object.className = "T";
  object.properties.push_back({"V", value});
  const std::string text = FormToText(object);
  const std::string marker = "V = ";
  const auto start = text.find(marker) + marker.size();
  return text.substr(start, text.find('\n', start) - start);
}

std::string Describe(const TPropInfo& prop) {
  switch (prop.Kind()) {
    case TPropKind::Integer: return "integer";
    case TPropKind::Boolean: return "`True` or `False`";
    case TPropKind::Enum: return "one of " + List(*prop.ValueNames());
    case TPropKind::Set: return "a set of " + List(*prop.ValueNames());
    case TPropKind::String: return "string";
    case TPropKind::Float: return "number";
    case TPropKind::Object:
      return "a " + Anchor(static_cast<const TObjectProp&>(prop).ObjectClass()) + ", set through " +
             Code(prop.Name() + ".") + "*Property*";
    case TPropKind::Reference:
      return "the name of a " + Anchor(static_cast<const TReferenceProp&>(prop).RefClass());
    case TPropKind::Event: return "event: the name of a published method of the form";
    case TPropKind::Defined: return "data the class reads and writes itself";
  }
  return {};
}

// The properties of c that its parent does not publish (a redeclared one
// is the class's own too).
std::vector<const TPropInfo*> OwnProperties(TClass c) {
  std::vector<const TPropInfo*> all = c->Published().Properties();
  if (!c->parent) return all;
  const std::vector<const TPropInfo*> inherited = c->parent->Published().Properties();
  const std::set<const TPropInfo*> parents(inherited.begin(), inherited.end());
  std::erase_if(all, [&](const TPropInfo* p) { return parents.contains(p); });
  return all;
}

void WriteClass(std::ostream& out, TClass c) {
  out << "## " << c->name << "\n\n";
  if (c->parent) out << "Derives from " << (GetClass(c->parent->name) ? Anchor(c->parent) : Code(c->parent->name)) << ". ";
  out << (c->create ? "A form description may create it." : "Not created by a form description (abstract, or part of another object).")
      << "\n\n";
  const std::vector<const TPropInfo*> props = OwnProperties(c);
  if (props.empty()) {
    out << "Adds no published properties.\n\n";
    return;
  }
  out << "| Property | Value | Default |\n|---|---|---|\n";
  for (const TPropInfo* prop : props) {
    const auto& def = prop->DefaultValue();
    out << "| " << Code(prop->Name()) << " | " << Describe(*prop) << " | "
        << (def ? Code(ValueText(*def)) : std::string()) << " |\n";
  }
  out << '\n';
}

// Parents before their children, brothers by name.
void WriteFamily(std::ostream& out, TClass c, const std::multimap<TClass, TClass>& children) {
  WriteClass(out, c);
  auto [first, last] = children.equal_range(c);
  for (auto it = first; it != last; ++it) WriteFamily(out, it->second, children);
}

std::string Reference() {
  std::ostringstream out;
  out << "# What form descriptions may hold\n\n"
         "<!-- Written by tools/formref from the published tables; do not edit. -->\n\n"
         "The classes a form description (`.dfm`) may name, parents before their children, and the\n"
         "published properties each adds to those of its parent. A property is written\n"
         "`Name = value` inside the object's block; one of a sub-object by a dotted name\n"
         "(`Font.Style = [fsBold]`). The default is the value a new object has and the form writer\n"
         "leaves out; a number or a choice without one is always written. Component fields and\n"
         "handler methods are published by the form classes of each program, not here.\n\n"
         "Regenerate after changing a published block: `cmake --build --preset default --target form-reference`.\n\n";
  std::multimap<TClass, TClass> children;  // RegisteredClasses() is ordered by name
  std::vector<TClass> roots;
  for (TClass c : RegisteredClasses()) {
    if (c->parent && GetClass(c->parent->name) == c->parent)
      children.emplace(c->parent, c);
    else
      roots.push_back(c);
  }
  for (TClass root : roots) WriteFamily(out, root, children);
  std::string text = out.str();
  text.pop_back();  // one newline at the end
  return text;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  // The classes register themselves as their libraries load; naming one of
  // the run time keeps it (and the platform below it) linked.
  [[maybe_unused]] const TClass wizardClass = vx::TvxWizard::StaticClass();
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    const std::string reference = Reference();
    if (args.empty()) {
      std::cout << reference;
    } else if (args.size() == 1 && args[0] != "--check") {
      std::ofstream file(args[0], std::ios::binary | std::ios::trunc);
      file << reference;
      if (!file.flush()) throw std::runtime_error("cannot write " + args[0]);
    } else if (args.size() == 2 && args[0] == "--check") {
      if (ReadFile(args[1]) != reference) {
        std::cerr << args[1] << " is not what formref writes from the published tables; "
                  << "regenerate it with the build target form-reference\n";
        return 1;
      }
    } else {
      std::cerr << "usage: formref [FILE] | formref --check FILE\n";
      return 2;
    }
  } catch (const std::exception& e) {
    std::cerr << "formref: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
