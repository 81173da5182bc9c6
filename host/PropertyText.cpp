/*
 * Turns a component's published properties into text and back. AddRows walks the component and its
 * nested persistent objects into path/value rows, and ValueOf formats each value. SetPropertyText
 * resolves a path and then takes one of three routes: a reference names a component of the form,
 * an event binds or unbinds a handler name, and any other property is parsed by kind in
 * ParseValue. Every refusal is raised as EPropertyError, and the designer is marked modified only
 * when the set succeeds.
 */
#include "host/PropertyText.h"

#include <algorithm>
#include <sstream>

#include "platform/core/SysUtils.h"
#include "platform/designtime/Editors.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Graphics.h"

namespace vx {

namespace {

vcl::TPropTarget Resolve(vcl::TComponent& Component, const std::string& Property) {
  try {
    return vcl::ResolvePropertyPath(Component, Property);
  } catch (const vcl::EReadError&) {
    // Rewrapped so the message names the component's class and the path as the caller wrote it.
    throw vcl::EPropertyError(Component.ClassName() + " has no published property " + Property);
  }
}

std::string ValueOf(vcl::TComponent& Component, const vcl::TPropTarget& Target, const std::string& Path,
                    const vcl::TDesignRegistry& Registry, vcl::TComPtr<vcl::IFormDesigner> Designer) {
  // Event and defined properties skip the property editors: an integer value is shown in decimal,
  // and anything else as its stored text.
  if (Target.prop->Kind() == vcl::TPropKind::Event || Target.prop->Kind() == vcl::TPropKind::Defined) {
    const vcl::TFormValue value = Target.prop->Get(*Target.object);
    return value.kind == vcl::TValueKind::Integer ? std::to_string(value.integer) : value.text;
  }
  // Only a top-level property goes through the registry, so a registered editor formats it. A
  // nested path such as Font.Name uses a plain TPropertyEditor on the object that holds it.
  if (Target.object == &Component && Path.find('.') == std::string::npos)
    return Registry.CreatePropertyEditor(&Component, Path, Designer)->GetValue();
  auto* holder = dynamic_cast<vcl::TPersistent*>(Target.object);
  return vcl::TPropertyEditor(Designer, {holder}, Target.prop).GetValue();
}

// A value the class stores itself that is one word or number (a colour, a
// cursor), not a list.
bool Simple(const vcl::TPropInfo& Prop, const vcl::TObject& Object) {
  // Decided by the kind of the value the object holds now, not by the declaration.
  const vcl::TValueKind kind = Prop.Get(Object).kind;
  return kind == vcl::TValueKind::Ident || kind == vcl::TValueKind::Integer;
}

void AddRows(vcl::TComponent& Component, vcl::TObject& Object, const std::string& Prefix,
             const vcl::TDesignRegistry& Registry, vcl::TComPtr<vcl::IFormDesigner> Designer,
             std::vector<TPropertyRow>& Rows) {
  // Depth first, with each row pushed before its sub-rows, so Font comes before Font.Name. Events
  // are never listed, and defined properties only when Simple.
  for (const vcl::TPropInfo* prop : Object.ClassType()->Published().Properties()) {
    if (prop->Kind() == vcl::TPropKind::Event || (prop->Kind() == vcl::TPropKind::Defined && !Simple(*prop, Object)))
      continue;
    const std::string name = Prefix + prop->Name();
    Rows.push_back({name, ValueOf(Component, {&Object, prop}, name, Registry, Designer)});
    // Only owned persistent objects are opened. A property holding a component stays one row, so
    // the walk never follows references into other components.
    if (const auto* sub = dynamic_cast<const vcl::TObjectProp*>(prop))
      if (vcl::TPersistent* value = sub->GetObject(Object); value && !dynamic_cast<vcl::TComponent*>(value))
        AddRows(Component, *value, name + ".", Registry, Designer, Rows);
  }
}

// The value's own spelling among the names, or none.
const std::string* NameIn(const vcl::TEnumNames* Names, const std::string& Text) {
  if (!Names) return nullptr;
  // Matching ignores case, but the stored spelling is returned, so the caller saves the canonical
  // name rather than what was typed.
  auto it = std::ranges::find_if(*Names, [&](const std::string& n) { return vcl::SameText(n, Text); });
  return it == Names->end() ? nullptr : &*it;
}

std::string Listed(const vcl::TEnumNames& Names) {
  std::string list;
  // Joins with a comma and a space, e.g. names a and b give "a, b".
  for (const std::string& name : Names) list += (list.empty() ? "" : ", ") + name;
  return list;
}

vcl::TFormValue ParseSet(const vcl::TPropInfo& Prop, const std::string& Text) {
  const std::string trimmed = vcl::Trim(Text);
  // The brackets are required even for an empty set.
  if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']')
    throw vcl::EPropertyError("'" + Text + "' is not a set for " + Prop.Name() + ": write it as [" +
                              Listed(*Prop.ValueNames()) + "]");
  std::vector<std::string> items;
  std::istringstream in(trimmed.substr(1, trimmed.size() - 2));
  for (std::string item; std::getline(in, item, ',');) {
    item = vcl::Trim(item);
    // Blank items are skipped, so "[]" and "[a, ]" are both accepted.
    if (item.empty()) continue;
    const std::string* name = NameIn(Prop.ValueNames(), item);
    if (!name)
      throw vcl::EPropertyError("'" + item + "' is no element of " + Prop.Name() + " (" + Listed(*Prop.ValueNames()) +
                                ")");
    items.push_back(*name);
  }
  return vcl::TFormValue::Set(items);
}

vcl::TFormValue ParseValue(const vcl::TPropInfo& Prop, const std::string& Text) {
  switch (Prop.Kind()) {
    // Strings keep their text untrimmed; every other kind trims before parsing.
    case vcl::TPropKind::String: return vcl::TFormValue::String(Text);
    case vcl::TPropKind::Integer:
      try {
        return vcl::TFormValue::Integer(vcl::StrToInt(vcl::Trim(Text)));
      } catch (const vcl::EConvertError&) {
        // A word that is not a number but is a colour identifier is stored as that identifier, not
        // as its numeric colour.
        if (vcl::TColor colour; vcl::IdentToColor(vcl::Trim(Text), colour)) return vcl::TFormValue::Ident(vcl::Trim(Text));
        throw vcl::EPropertyError("'" + Text + "' is not a valid integer value for " + Prop.Name());
      }
    case vcl::TPropKind::Float:
      try {
        return vcl::TFormValue::Float(std::stold(vcl::Trim(Text)));
      } catch (const std::exception&) {
        throw vcl::EPropertyError("'" + Text + "' is not a valid floating point value for " + Prop.Name());
      }
    case vcl::TPropKind::Boolean:
      // Case-insensitive: "true" and " FALSE " are both accepted.
      if (!vcl::SameText(vcl::Trim(Text), "True") && !vcl::SameText(vcl::Trim(Text), "False"))
        throw vcl::EPropertyError("'" + Text + "' is not a valid boolean value for " + Prop.Name() +
                                  " (True or False)");
      return vcl::TFormValue::Boolean(vcl::SameText(vcl::Trim(Text), "True"));
    case vcl::TPropKind::Enum:
      if (const std::string* name = NameIn(Prop.ValueNames(), vcl::Trim(Text))) return vcl::TFormValue::Ident(*name);
      throw vcl::EPropertyError("'" + Text + "' is not a valid value for " + Prop.Name() +
                                (Prop.ValueNames() ? " (" + Listed(*Prop.ValueNames()) + ")" : std::string()));
    case vcl::TPropKind::Set: return ParseSet(Prop, Text);
    case vcl::TPropKind::Defined: {
      // A colour or the like: by name or by number.
      const std::string word = vcl::Trim(Text);
      try {
        return vcl::TFormValue::Integer(vcl::StrToInt(word));
      } catch (const vcl::EConvertError&) {
        // Any valid identifier is accepted here without checking it against a list of names; the
        // property's Set decides later.
        if (vcl::IsValidIdent(word)) return vcl::TFormValue::Ident(word);
        throw vcl::EPropertyError("'" + Text + "' is not a valid value for " + Prop.Name());
      }
    }
    default: throw vcl::EPropertyError("Property " + Prop.Name() + " cannot be set from text");
  }
}

void SetReference(const vcl::TReferenceProp& Prop, vcl::TObject& Object, const std::string& Text,
                  vcl::TCustomForm& Form) {
  // Empty text clears the reference to null.
  const std::string name = vcl::Trim(Text);
  vcl::TComponent* target = nullptr;
  if (!name.empty()) {
    // The form's own name resolves to the form itself, because FindComponent searches only the
    // components the form holds.
    target = vcl::SameText(name, Form.Name()) ? &Form : Form.FindComponent(name);
    // The target must inherit from the reference's class, so a component of another class is
    // refused like an unknown name.
    if (!target || !target->ClassType()->InheritsFrom(Prop.RefClass()))
      throw vcl::EPropertyError("'" + name + "' is no " + Prop.RefClass()->name + " of the form, for " + Prop.Name());
  }
  Prop.SetComponent(Object, target);
}

}  // namespace

std::vector<TPropertyRow> PropertyRows(vcl::TComponent& Component, const vcl::TDesignRegistry& Registry,
                                         vcl::TComPtr<vcl::IFormDesigner> Designer) {
  std::vector<TPropertyRow> rows;
  AddRows(Component, Component, "", Registry, Designer, rows);
  return rows;
}

std::string PropertyText(vcl::TComponent& Component, const std::string& Property,
                           const vcl::TDesignRegistry& Registry, vcl::TComPtr<vcl::IFormDesigner> Designer) {
  return ValueOf(Component, Resolve(Component, Property), Property, Registry, Designer);
}

void SetPropertyText(vcl::TComponent& Component, const std::string& Property, const std::string& Text,
                       vcl::TComPtr<vcl::IFormDesigner> Designer) {
  const vcl::TPropTarget target = Resolve(Component, Property);
  // References are tested before events, and both before the kind-based parsing in the last
  // branch.
  if (const auto* reference = dynamic_cast<const vcl::TReferenceProp*>(target.prop)) {
    SetReference(*reference, *target.object, Text, *Designer->Form());
  } else if (const auto* event = dynamic_cast<const vcl::TEventProp*>(target.prop)) {
    const std::string name = vcl::Trim(Text);
    // An empty name unbinds the handler; a non-empty name must be a valid identifier before it is
    // bound.
    if (!name.empty() && !vcl::IsValidIdent(name))
      throw vcl::EPropertyError("'" + Text + "' is not a valid name for a handler of " + event->Name());
    if (name.empty())
      event->Unbind(*target.object);
    else
      event->BindName(*target.object, name);
  } else {
    // Non-simple defined values are refused before parsing, matching AddRows, which leaves them
    // out.
    if (target.prop->Kind() == vcl::TPropKind::Defined && !Simple(*target.prop, *target.object))
      throw vcl::EPropertyError("Property " + target.prop->Name() + " cannot be set from text");
    const vcl::TFormValue value = ParseValue(*target.prop, Text);
    // Parsing errors keep their own messages, while a failure inside Set is reported with this
    // general one.
    try {
      target.prop->Set(*target.object, value);
    } catch (const vcl::Exception&) {
      throw vcl::EPropertyError("'" + Text + "' is not a valid value for " + target.prop->Name());
    }
  }
  // Reached only when nothing threw, so a refused value never marks the form as changed.
  Designer->Modified();
}

}  // namespace vx
