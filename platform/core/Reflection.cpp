/*
 * Backs published properties at run time: whether the form writer stores a value, per-class tables
 * of properties, methods and fields found by name regardless of case, access by dotted path, and
 * the names of enumeration and set values. A class's table comes from InheritFrom and then its own
 * Add calls, each of which replaces a same-named entry in place.
 */
#include "platform/core/Reflection.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/SysUtils.h"

namespace vcl {

// ---- property kinds -------------------------------------------------------

bool TPropInfo::ShouldStore(const TObject& obj) const {
  if (!IsStored(obj)) return false;
  TFormValue value = Get(obj);
  // With a default, the value is stored only when it differs; e.g. a Boolean with Default(false)
  // is skipped while it is false.
  if (FDefault) return !(value == *FDefault);
  // Without a default, nil, an empty string and a zero float count as empty and are skipped.
  switch (value.kind) {
    case TValueKind::Nil: return false;
    case TValueKind::String: return !value.text.empty();
    case TValueKind::Float: return value.real != 0;
    default: return true;  // ordinal values without a default are always stored
  }
}

bool TPropInfo::ShouldStoreAgainst(const TObject& obj, const TObject& ancestor) const {
  if (!IsStored(obj)) return false;
  // Values compare as the form holds them, so references compare by component name and events by
  // handler name.
  return !(Get(obj) == Get(ancestor));
}

TPropInfo& TPropInfo::DefaultOrdinal(std::int64_t v) { return Default(TFormValue::Integer(v)); }

void TPropInfo::InvalidValue() const { detail::InvalidPropertyValue(); }

TFormValue TReferenceProp::Get(const TObject& obj) const {
  TComponent* c = GetComponent(obj);
  return c ? TFormValue::Ident(c->Name()) : TFormValue::Nil();
}

void TReferenceProp::Set(TObject& obj, const TFormValue& value) const {
  // Names are bound by the form reader once the whole form is there.
  if (value.kind != TValueKind::Nil) InvalidValue();
  // Any non-nil value raises, so this path can only clear the reference.
  SetComponent(obj, nullptr);
}

void TEventProp::Set(TObject& obj, const TFormValue& value) const {
  if (value.kind != TValueKind::Nil) InvalidValue();
  // As with references, only nil is accepted, and it empties the event.
  Unbind(obj);
}

bool TDefinedProp::ShouldStore(const TObject& obj) const {
  TFormValue value = Get(obj);
  // These kinds are judged by emptiness alone, without the stored rule; other kinds go through the
  // base rules.
  switch (value.kind) {
    case TValueKind::Nil: return false;
    case TValueKind::List: return !value.list.empty();
    case TValueKind::String: return !value.text.empty();
    case TValueKind::Binary: return !value.binary.empty();
    default: return TPropInfo::ShouldStore(obj);
  }
}

// ---- the table ------------------------------------------------------------

namespace {

template <class Ptr>
auto FindByName(const std::vector<Ptr>& entries, std::string_view name) -> decltype(&*entries.front()) {
  // The first case-insensitive match wins, returned as a raw pointer to the shared entry.
  for (const auto& e : entries)
    if (SameText(e->name, name)) return &*e;
  return nullptr;
}

}  // namespace

const TPropInfo* TPublishedTable::FindProperty(std::string_view name) const {
  for (const auto& p : FProperties)
    if (SameText(p->Name(), name)) return p.get();
  return nullptr;
}

const TMethodInfo* TPublishedTable::FindMethod(std::string_view name) const { return FindByName(FMethods, name); }

const TFieldInfo* TPublishedTable::FindField(std::string_view name) const { return FindByName(FFields, name); }

std::vector<const TPropInfo*> TPublishedTable::Properties() const {
  std::vector<const TPropInfo*> props;
  props.reserve(FProperties.size());
  for (const auto& p : FProperties) props.push_back(p.get());
  return props;
}

TPropInfo& TPublishedTable::AddProperty(std::shared_ptr<TPropInfo> prop) {
  auto same = std::find_if(FProperties.begin(), FProperties.end(),
                           [&](const auto& p) { return SameText(p->Name(), prop->Name()); });
  // A same-named entry is replaced where it stands, so a redeclared ancestor property keeps its
  // place in Properties().
  if (same != FProperties.end()) {
    *same = std::move(prop);
    return **same;
  }
  FProperties.push_back(std::move(prop));
  return *FProperties.back();
}

namespace {

template <class T>
void AddOrReplace(std::vector<std::shared_ptr<const T>>& entries, std::shared_ptr<const T> entry) {
  // Uses the same in-place replacement as AddProperty, keyed on the entry's name.
  auto same = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return SameText(e->name, entry->name); });
  if (same != entries.end())
    *same = std::move(entry);
  else
    entries.push_back(std::move(entry));
}

}  // namespace

void TPublishedTable::AddMethod(std::shared_ptr<const TMethodInfo> method) { AddOrReplace(FMethods, std::move(method)); }

void TPublishedTable::AddField(std::shared_ptr<const TFieldInfo> field) { AddOrReplace(FFields, std::move(field)); }

void TPublishedTable::InheritFrom(const TPublishedTable& parent) {
  // Copies the shared pointers, so a later replacement swaps a pointer without touching the
  // parent's table; it overwrites all three lists, so it must run before the class's own
  // additions.
  FProperties = parent.FProperties;
  FMethods = parent.FMethods;
  FFields = parent.FFields;
}

// ---- by name --------------------------------------------------------------

TPropTarget ResolvePropertyPath(TObject& obj, std::string_view path) {
  TObject* target = &obj;
  std::string_view rest = path;
  for (;;) {
    auto dot = rest.find('.');
    std::string_view head = rest.substr(0, dot);
    // Each segment is looked up in the current holder's class; e.g. Font.Name finds Font on obj,
    // then Name on the font object.
    const TPropInfo* prop = target->ClassType()->Published().FindProperty(head);
    if (!prop) throw EReadError("Property " + std::string(path) + " does not exist");
    if (dot == std::string_view::npos) return {target, prop};
    // Only object properties can be stepped through; a plain property or a null sub-object
    // mid-path reports the whole path as missing.
    auto* sub = dynamic_cast<const TObjectProp*>(prop);
    TObject* next = sub ? sub->GetObject(*target) : nullptr;
    if (!next) throw EReadError("Property " + std::string(path) + " does not exist");
    target = next;
    rest = rest.substr(dot + 1);
  }
}

TFormValue GetPropValue(TObject& obj, std::string_view path) {
  TPropTarget t = ResolvePropertyPath(obj, path);
  return t.prop->Get(*t.object);
}

void SetPropValue(TObject& obj, std::string_view path, const TFormValue& value) {
  TPropTarget t = ResolvePropertyPath(obj, path);
  t.prop->Set(*t.object, value);
}

// ---- helpers of the typed properties --------------------------------------

namespace detail {

const std::string& EnumName(const TEnumNames& names, std::int64_t value) {
  // Ordinals outside the name list raise instead of indexing past it.
  if (value < 0 || value >= static_cast<std::int64_t>(names.size())) InvalidPropertyValue();
  return names[static_cast<std::size_t>(value)];
}

std::int64_t EnumValue(const TEnumNames& names, const std::string& ident) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (SameText(names[i], ident)) return static_cast<std::int64_t>(i);
  return -1;
}

TFormValue SetToValue(const TEnumNames& names, std::uint32_t bits) {
  std::vector<std::string> items;
  // Only the first 32 names fit the mask; e.g. bits 5 (binary 101) yield the names at indices 0
  // and 2.
  for (std::size_t i = 0; i < names.size() && i < 32; ++i)
    if (bits & (std::uint32_t{1} << i)) items.push_back(names[i]);
  return TFormValue::Set(std::move(items));
}

std::uint32_t ValueToSet(const TEnumNames& names, const TFormValue& value) {
  if (value.kind != TValueKind::Set) InvalidPropertyValue();
  std::uint32_t bits = 0;
  for (const auto& item : value.set) {
    std::int64_t i = EnumValue(names, item);
    // Unknown names (-1) and positions past 31 raise rather than shift out of range.
    if (i < 0 || i >= 32) InvalidPropertyValue();
    bits |= std::uint32_t{1} << i;
  }
  return bits;
}

void InvalidPropertyValue() { throw EReadError("Invalid property value"); }

void MethodNotFound(const std::string& method) { throw EReadError("Method " + method + " not found"); }

void MethodSignatureMismatch(const std::string& method, const std::string& event) {
  throw EReadError("Method " + method + " does not fit the event " + event);
}

}  // namespace detail
}  // namespace vcl
