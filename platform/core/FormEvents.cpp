/*
 * Turns a description tree into sink events and builds a tree back from those events. EmitForm
 * walks each object depth-first: its header, its properties (each a name and then one value), the
 * end of its properties, its children, and then the end of the object. TFormTreeBuilder keeps
 * stacks of open objects, open lists and collections, and open collection items. A value goes to
 * the property just named, else to the end of the innermost open list. Events must come in
 * EmitForm's order, and BeginItem needs a collection as the innermost open container.
 */
#include "platform/core/FormEvents.h"

namespace vcl {

namespace {

// Declared ahead because collection items recurse back into property emission.
void EmitProperties(const std::vector<TFormProperty>& properties, TFormSink& sink);

void EmitValue(const TFormValue& value, TFormSink& sink) {
  switch (value.kind) {
    case TValueKind::Nil: sink.Nil(); break;
    case TValueKind::Integer: sink.Integer(value.integer); break;
    case TValueKind::Float: sink.Float(value.real); break;
    case TValueKind::String: sink.String(value.text); break;
    case TValueKind::Ident: sink.Ident(value.text); break;
    case TValueKind::Boolean: sink.Boolean(value.boolean); break;
    case TValueKind::Binary: sink.Binary(value.binary); break;
    case TValueKind::Set:
      sink.BeginSet();
      for (const std::string& element : value.set) sink.SetElement(element);
      sink.EndSet();
      break;
    case TValueKind::List:
      sink.BeginList();
      // List items carry no Property event, so the builder appends them to the innermost open
      // list.
      for (const TFormValue& item : value.list) EmitValue(item, sink);
      sink.EndList();
      break;
    case TValueKind::Collection:
      sink.BeginCollection();
      for (const std::vector<TFormProperty>& item : value.collection) {
        sink.BeginItem();
        EmitProperties(item, sink);
        sink.EndItem();
      }
      sink.EndCollection();
      break;
  }
}

void EmitProperties(const std::vector<TFormProperty>& properties, TFormSink& sink) {
  for (const TFormProperty& property : properties) {
    sink.Property(property.name, property.line);
    EmitValue(property.value, sink);
  }
}

void EmitObject(const TFormObject& object, TFormSink& sink) {
  sink.BeginObject({object.kind, object.name, object.className, object.childPos, object.line});
  EmitProperties(object.properties, sink);
  // Marks where properties stop and children start, even when there are none.
  sink.EndProperties();
  for (const TFormObject& child : object.children) EmitObject(child, sink);
  sink.EndObject();
}

}  // namespace

void EmitForm(const TFormObject& root, TFormSink& sink) { EmitObject(root, sink); }

void TFormTreeBuilder::BeginObject(const TFormObjectHeader& header) {
  // The first header fills FRoot; each later one appends a child to the innermost open object.
  // Siblings are added only after this object ends, so its pointer stays valid.
  TFormObject& object = FObjects.empty() ? FRoot : FObjects.back()->children.emplace_back();
  object.kind = header.kind;
  object.name = header.name;
  object.className = header.className;
  object.childPos = header.childPos;
  object.line = header.line;
  FObjects.push_back(&object);
}

void TFormTreeBuilder::Property(std::string_view name, int line) {
  // Objects never open inside a collection item, so an open item is the
  // innermost place a property can belong to.
  std::vector<TFormProperty>& properties = FItems.empty() ? FObjects.back()->properties : *FItems.back();
  // Most objects have a handful of properties: one allocation, not four.
  if (properties.empty()) properties.reserve(8);
  TFormProperty& property = properties.emplace_back();
  property.name = name;
  property.line = line;
  // Taken once by NextValue.
  FPropertyValue = &property.value;
}

TFormValue& TFormTreeBuilder::NextValue() {
  // Cleared after use: for Property "Items", BeginList, Integer(1), the list becomes the
  // property's value and the 1 goes into that list.
  if (TFormValue* value = FPropertyValue) {
    FPropertyValue = nullptr;
    return *value;
  }
  return FContainers.back()->list.emplace_back();
}

void TFormTreeBuilder::Binary(std::span<const std::uint8_t> bytes) {
  NextValue() = TFormValue::Binary(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

void TFormTreeBuilder::BeginSet() {
  // Set elements are plain strings, so the set is not pushed as a container.
  FSet = &NextValue();
  *FSet = TFormValue::Set({});
}

void TFormTreeBuilder::BeginList() {
  TFormValue& list = NextValue();
  list = TFormValue::List({});
  FContainers.push_back(&list);
}

void TFormTreeBuilder::BeginCollection() {
  TFormValue& collection = NextValue();
  collection = TFormValue::Collection({});
  FContainers.push_back(&collection);
}

// Pushed so that following Property events land in this item.
void TFormTreeBuilder::BeginItem() { FItems.push_back(&FContainers.back()->collection.emplace_back()); }

}  // namespace vcl
