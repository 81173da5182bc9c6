#pragma once
// A form description as a sequence of events, in the order both notations
// store it: an object's header, its properties, the end of its properties,
// its children, the end of the object. The readers of both notations produce
// these events and the writers of both consume them, so a conversion can go
// from one notation to the other in one pass; the description tree is one
// more producer and consumer, and cannot read or write differently.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/FormDescription.h"

namespace vcl {

// Views into the input: valid only for the duration of the event.
struct TFormObjectHeader {
  TObjectKind kind = TObjectKind::Object;
  std::string_view name;
  std::string_view className;
  std::optional<int> childPos;
  int line = 0;
};

// A property's name is followed by exactly one value: a single event, or a
// Begin... event, what it holds, and the matching End... event. A list holds
// values; a collection holds items, each holding properties.
class TFormSink {
public:
  virtual ~TFormSink() = default;

  virtual void BeginObject(const TFormObjectHeader& header) = 0;
  virtual void EndProperties() = 0;
  virtual void EndObject() = 0;
  virtual void Property(std::string_view name, int line) = 0;

  virtual void Nil() = 0;
  virtual void Integer(std::int64_t value) = 0;
  virtual void Float(long double value) = 0;
  virtual void String(std::string_view text) = 0;
  virtual void Ident(std::string_view text) = 0;
  virtual void Boolean(bool value) = 0;
  virtual void Binary(std::span<const std::uint8_t> bytes) = 0;
  virtual void BeginSet() = 0;
  virtual void SetElement(std::string_view element) = 0;
  virtual void EndSet() = 0;
  virtual void BeginList() = 0;
  virtual void EndList() = 0;
  virtual void BeginCollection() = 0;
  virtual void BeginItem() = 0;
  virtual void EndItem() = 0;
  virtual void EndCollection() = 0;
};

// The events of a tree, in order.
void EmitForm(const TFormObject& root, TFormSink& sink);

// Builds the tree of the events it receives.
class TFormTreeBuilder final : public TFormSink {
public:
  TFormObject TakeRoot() { return std::move(FRoot); }

  void BeginObject(const TFormObjectHeader& header) override;
  void EndProperties() override {}
  void EndObject() override { FObjects.pop_back(); }
  void Property(std::string_view name, int line) override;

  void Nil() override { NextValue() = TFormValue::Nil(); }
  void Integer(std::int64_t value) override { NextValue() = TFormValue::Integer(value); }
  void Float(long double value) override { NextValue() = TFormValue::Float(value); }
  void String(std::string_view text) override { NextValue() = TFormValue::String(std::string(text)); }
  void Ident(std::string_view text) override { NextValue() = TFormValue::Ident(std::string(text)); }
  void Boolean(bool value) override { NextValue() = TFormValue::Boolean(value); }
  void Binary(std::span<const std::uint8_t> bytes) override;
  void BeginSet() override;
  void SetElement(std::string_view element) override { FSet->set.emplace_back(element); }
  void EndSet() override {}
  void BeginList() override;
  void EndList() override { FContainers.pop_back(); }
  void BeginCollection() override;
  void BeginItem() override;
  void EndItem() override { FItems.pop_back(); }
  void EndCollection() override { FContainers.pop_back(); }

private:
  // Where the next value goes: the property just named, or the end of the
  // innermost open list.
  TFormValue& NextValue();

  TFormObject FRoot;
  std::vector<TFormObject*> FObjects;
  // Open lists and collections, innermost last. Pointers stay valid: a vector
  // grows only at its innermost open level.
  std::vector<TFormValue*> FContainers;
  std::vector<std::vector<TFormProperty>*> FItems;  // open collection items
  TFormValue* FPropertyValue = nullptr;
  TFormValue* FSet = nullptr;
};

}  // namespace vcl
