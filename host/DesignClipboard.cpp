/*
 * Copies designed components as form text and pastes such text back into a form. ComponentsToText
 * writes the whole form's description and takes each chosen component's block. It skips the form
 * itself and any control that lies below another chosen one, since that one's block already holds
 * it. PasteComponents parses the text under a holder block, makes every object the form's own,
 * gives clashing names free ones and rewrites references to the new names. It then wraps the
 * objects in Inherited blocks for the form and the containers down to Parent, so reading the
 * description places them there, and returns the components it finds by their new names.
 */
#include "host/DesignClipboard.h"

#include <algorithm>
#include <map>

#include "host/Project.h"
#include "platform/core/FormReader.h"
#include "platform/core/FormText.h"
#include "platform/core/FormWriter.h"
#include "platform/core/SysUtils.h"

namespace vx {

namespace {

// Depth-first and case-insensitive; the first match in description order wins.
vcl::TFormObject* FindObject(vcl::TFormObject& Parent, const std::string& Name) {
  for (vcl::TFormObject& child : Parent.children) {
    if (vcl::SameText(child.name, Name)) return &child;
    if (vcl::TFormObject* found = FindObject(child, Name)) return found;
  }
  return nullptr;
}

// Whether a control of the list lies below the component: it is copied with it.
bool OnAnother(const vcl::TComponent* Component, const std::vector<vcl::TComponent*>& Components) {
  // A component that is not a control has no parent chain, so it is never counted as lying on
  // another.
  const auto* control = dynamic_cast<const vcl::TControl*>(Component);
  for (const vcl::TControl* p = control ? control->Parent() : nullptr; p; p = p->Parent())
    if (std::ranges::find(Components, p) != Components.end()) return true;
  return false;
}

// A copy is a component of its own wherever it goes, never an inherited one.
void MakeOwn(vcl::TFormObject& Object) {
  Object.kind = vcl::TObjectKind::Object;
  Object.childPos.reset();
  for (vcl::TFormObject& child : Object.children) MakeOwn(child);
}

using TNameMap = std::map<std::string, std::string, bool (*)(const std::string&, const std::string&)>;

// Orders names case-insensitively, so map lookups agree with SameText: "button1" finds the entry
// for "Button1".
bool LessText(const std::string& A, const std::string& B) { return vcl::UpperCase(A) < vcl::UpperCase(B); }

// Gives every pasted object a name free in the form and among the others.
void Rename(vcl::TFormObject& Object, vcl::TCustomForm& Form, TNameMap& Names) {
  // A name is taken by the form, by a component it already has, or by a name given earlier in this
  // paste.
  auto taken = [&](const std::string& name) {
    if (vcl::SameText(name, Form.Name()) || Form.FindComponent(name)) return true;
    return std::ranges::any_of(Names, [&](const auto& entry) { return vcl::SameText(entry.second, name); });
  };
  if (!Object.name.empty()) {
    std::string name = Object.name;
    if (taken(name)) {
      std::string base = Object.className;
      // The class name without its leading T is tried with 1, 2, …: a clashing TButton becomes the
      // first free of Button1, Button2, and so on.
      if (base.size() > 1 && (base[0] == 'T' || base[0] == 't')) base.erase(0, 1);
      for (int n = 1; taken(name = base + std::to_string(n)); ++n) {
      }
    }
    // Unchanged names are mapped too, so every pasted name has an entry.
    Names[Object.name] = name;
    Object.name = name;
  }
  for (vcl::TFormObject& child : Object.children) Rename(child, Form, Names);
}

void Relink(vcl::TFormValue& Value, const TNameMap& Names) {
  if (Value.kind == vcl::TValueKind::Ident) {
    // Only identifier values are rewritten: a property naming a pasted Edit1 that became Edit3 now
    // names Edit3.
    if (auto it = Names.find(Value.text); it != Names.end()) Value.text = it->second;
  }
  for (vcl::TFormValue& item : Value.list) Relink(item, Names);
  for (auto& item : Value.collection)
    for (vcl::TFormProperty& property : item) Relink(property.value, Names);
}

void Relink(vcl::TFormObject& Object, const TNameMap& Names) {
  for (vcl::TFormProperty& property : Object.properties) Relink(property.value, Names);
  for (vcl::TFormObject& child : Object.children) Relink(child, Names);
}

// A block that finds a component the form has.
vcl::TFormObject Found(const vcl::TComponent& Component) {
  vcl::TFormObject object;
  // Inherited marks a block that finds an existing component instead of creating one.
  object.kind = vcl::TObjectKind::Inherited;
  object.name = Component.Name();
  object.className = Component.ClassName();
  return object;
}

}  // namespace

std::string ComponentsToText(vcl::TCustomForm& Form, const std::vector<vcl::TComponent*>& Components) {
  vcl::TFormObject whole = vcl::WriteComponentToDescription(&Form);
  std::string text;
  for (vcl::TComponent* component : Components) {
    if (component == &Form || OnAnother(component, Components)) continue;
    vcl::TFormObject* found = FindObject(whole, component->Name());
    if (!found) continue;
    vcl::TFormObject copy = *found;
    MakeOwn(copy);
    text += vcl::FormToText(copy) + "\n";
  }
  return text;
}

std::vector<vcl::TComponent*> PasteComponents(vcl::TCustomForm& Form, vcl::TWinControl& Parent,
                                              const std::string& Text) {
  vcl::TFormObject held;
  try {
    // The blocks, one after another, read as the components of one holder.
    held = vcl::ParseFormText("object Clipboard: TComponent\n" + Text + "\nend\n");
  } catch (const vcl::EParserError&) {
    throw EProjectError("The clipboard holds no components");
  }
  // An empty holder, or one with properties of its own, means the text was not only component
  // blocks.
  if (held.children.empty() || !held.properties.empty()) throw EProjectError("The clipboard holds no components");
  TNameMap names(LessText);
  for (vcl::TFormObject& object : held.children) {
    MakeOwn(object);
    Rename(object, Form, names);
  }
  // Runs after every object is renamed, so references between pasted objects are rewritten
  // whichever block comes first.
  for (vcl::TFormObject& object : held.children) Relink(object, names);

  // The form and the containers down to Parent, found as they are; the
  // pasted components inside.
  vcl::TFormObject root = Found(Form);
  std::vector<vcl::TWinControl*> path;
  // Walking up from Parent and inserting at the front gives the path from the form down; when
  // Parent is the form, the path is empty.
  for (vcl::TWinControl* c = &Parent; c && c != &Form; c = c->Parent()) path.insert(path.begin(), c);
  vcl::TFormObject* into = &root;
  for (vcl::TWinControl* c : path) {
    into->children.push_back(Found(*c));
    into = &into->children.back();
  }
  into->children = held.children;
  try {
    // Read with design-time options into the existing form; a failure is raised as a paste error.
    vcl::ReadComponentFromDescription(root, &Form, vcl::TReadOptions::DesignTime());
  } catch (const vcl::Exception& e) {
    throw EProjectError("Cannot paste the components: " + e.Message());
  }
  std::vector<vcl::TComponent*> pasted;
  for (const vcl::TFormObject& object : held.children)
    if (vcl::TComponent* component = Form.FindComponent(object.name)) pasted.push_back(component);
  return pasted;
}

}  // namespace vx
