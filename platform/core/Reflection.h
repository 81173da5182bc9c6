#pragma once
// Published faces of classes: properties, handler methods and component
// fields, declared once per class in a VCL_PUBLISHED block and read by the form
// reader, the form writer and the designer alike.
//
//   VCL_PUBLISHED(TButton) {
//     p.Boolean("Default", &TButton::Default, &TButton::SetDefault).Default(false);
//     p.Enum("ModalResult", &TButton::FModalResult, ...);
//     p.Event("OnClick", &TButton::FOnClick);
//   }
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Events.h"
#include "platform/core/FormDescription.h"
#include "platform/core/Object.h"
#include "platform/core/Set.h"

namespace vcl {

class TComponent;
class TPersistent;

enum class TPropKind { Integer, Boolean, Enum, Set, String, Float, Object, Reference, Event, Defined };

// Names of an enumeration's values, in order of their numbers.
using TEnumNames = std::vector<std::string>;

class TPropInfo {
public:
  TPropInfo(std::string name, TPropKind kind) : FName(std::move(name)), FKind(kind) {}
  virtual ~TPropInfo() = default;

  const std::string& Name() const { return FName; }
  TPropKind Kind() const { return FKind; }

  // The value as a form description holds it: references by the component's
  // name, events by the handler's name.
  virtual TFormValue Get(const TObject& obj) const = 0;
  // Sets a value read from a form description. References and events are not
  // set this way (see TReferenceProp and TEventProp); a value of the wrong kind
  // raises EReadError "Invalid property value".
  virtual void Set(TObject& obj, const TFormValue& value) const = 0;

  // The stored rule alone (true when the class gave none).
  bool IsStored(const TObject& obj) const { return !FStored || FStored(obj); }
  // Whether the writer stores the property of an object that has no ancestor:
  // the stored rule, then the default (or the kind's empty value).
  virtual bool ShouldStore(const TObject& obj) const;
  // Whether the writer stores it for an object whose form inherits from
  // another: the stored rule, then any difference from the ancestor's value.
  bool ShouldStoreAgainst(const TObject& obj, const TObject& ancestor) const;

  TPropInfo& Default(TFormValue value) {
    FDefault = std::move(value);
    return *this;
  }
  TPropInfo& Default(std::int64_t v) { return DefaultOrdinal(v); }
  TPropInfo& Default(int v) { return DefaultOrdinal(v); }
  TPropInfo& Default(bool v) { return DefaultOrdinal(v ? 1 : 0); }
  template <class E>
    requires std::is_enum_v<E>
  TPropInfo& Default(E e) {
    return DefaultOrdinal(static_cast<std::int64_t>(e));
  }
  template <class E>
  TPropInfo& Default(TSet<E> s) {
    return DefaultOrdinal(s.Bits());
  }
  TPropInfo& Stored(std::function<bool(const TObject&)> stored) {
    FStored = std::move(stored);
    return *this;
  }
  const std::optional<TFormValue>& DefaultValue() const { return FDefault; }
  // The names an enumeration or a set takes; null for other kinds.
  virtual const TEnumNames* ValueNames() const { return nullptr; }

protected:
  virtual TPropInfo& DefaultOrdinal(std::int64_t v);
  [[noreturn]] void InvalidValue() const;

private:
  std::string FName;
  TPropKind FKind;
  std::optional<TFormValue> FDefault;
  std::function<bool(const TObject&)> FStored;
};

// A sub-object such as a font or a string list: its own properties are
// reached by dotted names (Font.Name, Components.Strings).
class TObjectProp : public TPropInfo {
public:
  TObjectProp(std::string name, TClass objectClass) : TPropInfo(std::move(name), TPropKind::Object), FObjectClass(objectClass) {}
  // The class of the sub-object, as declared.
  TClass ObjectClass() const { return FObjectClass; }
  virtual TPersistent* GetObject(TObject& obj) const = 0;
  TFormValue Get(const TObject&) const override { return {}; }
  void Set(TObject&, const TFormValue&) const override { InvalidValue(); }
  bool ShouldStore(const TObject& obj) const override { return IsStored(obj); }

private:
  TClass FObjectClass;
};

// A reference to another component, bound by name after a whole form is read.
class TReferenceProp : public TPropInfo {
public:
  TReferenceProp(std::string name, TClass refClass) : TPropInfo(std::move(name), TPropKind::Reference), FRefClass(refClass) {}
  TClass RefClass() const { return FRefClass; }
  virtual TComponent* GetComponent(const TObject& obj) const = 0;
  // Raises EInvalidCast when the component is not of RefClass().
  virtual void SetComponent(TObject& obj, TComponent* value) const = 0;
  TFormValue Get(const TObject& obj) const override;
  void Set(TObject& obj, const TFormValue& value) const override;

private:
  TClass FRefClass;
};

// An event, bound by name to a published method of the form being read.
class TEventProp : public TPropInfo {
public:
  using TPropInfo::TPropInfo;
  // Binds the event of obj to the method named `method` of `instance`;
  // raises EReadError when the instance publishes no such method or when its
  // signature does not fit the event.
  virtual void Bind(TObject& obj, TObject* instance, const std::string& method) const = 0;
  virtual void Unbind(TObject& obj) const = 0;
  // Keeps the handler's name without binding it (a form being designed).
  virtual void BindName(TObject& obj, const std::string& method) const = 0;
  virtual bool Assigned(const TObject& obj) const = 0;
  // The event's type (a TMethodEvent), which a handler bound to it must fit.
  virtual const std::type_info& EventType() const = 0;
  void Set(TObject& obj, const TFormValue& value) const override;
};

// Data the class stores itself under a property name (a string list's
// Strings, an icon's Data).
class TDefinedProp : public TPropInfo {
public:
  using TPropInfo::TPropInfo;
  bool ShouldStore(const TObject& obj) const override;
};

struct TMethodInfo {
  std::string name;
  std::type_index signature;  // the TMethodEvent type the method fits
  // Constructs that event type, bound to the method of instance, into *event.
  std::function<void(TObject* instance, void* event, const std::string& name)> make;
};

struct TFieldInfo {
  std::string name;
  TClass fieldClass;
  // Sets the field of root; raises EInvalidCast when the component does not fit.
  std::function<void(TObject* root, TComponent* value)> set;
};

// The published entries of one class and its ancestors. Names are found
// without regard to case; a class's own entry hides an ancestor's of the same
// name in place.
class TPublishedTable {
public:
  TPublishedTable() = default;
  TPublishedTable(const TPublishedTable&) = delete;
  TPublishedTable& operator=(const TPublishedTable&) = delete;

  const TPropInfo* FindProperty(std::string_view name) const;
  const TMethodInfo* FindMethod(std::string_view name) const;
  const TFieldInfo* FindField(std::string_view name) const;
  // In the order they were declared, ancestors first.
  std::vector<const TPropInfo*> Properties() const;
  const std::vector<std::shared_ptr<const TMethodInfo>>& Methods() const { return FMethods; }

  TPropInfo& AddProperty(std::shared_ptr<TPropInfo> prop);
  void AddMethod(std::shared_ptr<const TMethodInfo> method);
  void AddField(std::shared_ptr<const TFieldInfo> field);
  void InheritFrom(const TPublishedTable& parent);

private:
  std::vector<std::shared_ptr<TPropInfo>> FProperties;
  std::vector<std::shared_ptr<const TMethodInfo>> FMethods;
  std::vector<std::shared_ptr<const TFieldInfo>> FFields;
};

// ---- by name --------------------------------------------------------------

// Finds a property by a dotted path (Font.Name) and the object that holds it;
// raises EReadError "Property X does not exist" when there is none.
struct TPropTarget {
  TObject* object;
  const TPropInfo* prop;
};
TPropTarget ResolvePropertyPath(TObject& obj, std::string_view path);

TFormValue GetPropValue(TObject& obj, std::string_view path);
void SetPropValue(TObject& obj, std::string_view path, const TFormValue& value);

// The published name of the method an event is bound to (or of a handler
// known by name only), or "" when the event is empty or bound to something
// unpublished.
template <class R, class... A>
std::string MethodName(const TMethodEvent<R, A...>& event);

namespace detail {

template <class S, class C, class V>
void Store(S setter, C& obj, V&& value) {
  if constexpr (std::is_member_object_pointer_v<S>)
    obj.*setter = std::forward<V>(value);
  else
    (obj.*setter)(std::forward<V>(value));
}

template <class G, class C>
decltype(auto) Fetch(G getter, const C& obj) {
  return std::invoke(getter, obj);
}

template <class C, class G>
using GetType = std::remove_cvref_t<std::invoke_result_t<G, const C&>>;

const std::string& EnumName(const TEnumNames& names, std::int64_t value);
std::int64_t EnumValue(const TEnumNames& names, const std::string& ident);  // -1 when unknown
TFormValue SetToValue(const TEnumNames& names, std::uint32_t bits);
std::uint32_t ValueToSet(const TEnumNames& names, const TFormValue& value);  // raises on unknown names
[[noreturn]] void InvalidPropertyValue();
[[noreturn]] void MethodNotFound(const std::string& method);
[[noreturn]] void MethodSignatureMismatch(const std::string& method, const std::string& event);

template <class C, class G, class S>
class TIntegerProp final : public TPropInfo {
public:
  TIntegerProp(std::string n, G g, S s) : TPropInfo(std::move(n), TPropKind::Integer), FGet(g), FSet(s) {}
  TFormValue Get(const TObject& o) const override {
    return TFormValue::Integer(static_cast<std::int64_t>(Fetch(FGet, static_cast<const C&>(o))));
  }
  void Set(TObject& o, const TFormValue& v) const override {
    using T = GetType<C, G>;
    if (v.kind != TValueKind::Integer) InvalidValue();
    if (v.integer < std::numeric_limits<T>::min() || v.integer > std::numeric_limits<T>::max()) InvalidValue();
    Store(FSet, static_cast<C&>(o), static_cast<T>(v.integer));
  }

private:
  G FGet;
  S FSet;
};

template <class C, class G, class S>
class TBooleanProp final : public TPropInfo {
public:
  TBooleanProp(std::string n, G g, S s) : TPropInfo(std::move(n), TPropKind::Boolean), FGet(g), FSet(s) {}
  TFormValue Get(const TObject& o) const override {
    return TFormValue::Boolean(Fetch(FGet, static_cast<const C&>(o)));
  }
  void Set(TObject& o, const TFormValue& v) const override {
    if (v.kind != TValueKind::Boolean) InvalidValue();
    Store(FSet, static_cast<C&>(o), v.boolean);
  }

protected:
  TPropInfo& DefaultOrdinal(std::int64_t v) override { return TPropInfo::Default(TFormValue::Boolean(v != 0)); }

private:
  G FGet;
  S FSet;
};

template <class C, class G, class S>
class TEnumProp final : public TPropInfo {
public:
  TEnumProp(std::string n, G g, S s, const TEnumNames& names)
      : TPropInfo(std::move(n), TPropKind::Enum), FGet(g), FSet(s), FNames(names) {}
  TFormValue Get(const TObject& o) const override {
    return TFormValue::Ident(EnumName(FNames, static_cast<std::int64_t>(Fetch(FGet, static_cast<const C&>(o)))));
  }
  void Set(TObject& o, const TFormValue& v) const override {
    if (v.kind != TValueKind::Ident) InvalidValue();
    std::int64_t value = EnumValue(FNames, v.text);
    if (value < 0) InvalidValue();
    Store(FSet, static_cast<C&>(o), static_cast<GetType<C, G>>(value));
  }
  const TEnumNames& Names() const { return FNames; }
  const TEnumNames* ValueNames() const override { return &FNames; }

protected:
  TPropInfo& DefaultOrdinal(std::int64_t v) override { return TPropInfo::Default(TFormValue::Ident(EnumName(FNames, v))); }

private:
  G FGet;
  S FSet;
  const TEnumNames& FNames;
};

template <class C, class G, class S>
class TSetProp final : public TPropInfo {
public:
  TSetProp(std::string n, G g, S s, const TEnumNames& names)
      : TPropInfo(std::move(n), TPropKind::Set), FGet(g), FSet(s), FNames(names) {}
  TFormValue Get(const TObject& o) const override {
    return SetToValue(FNames, Fetch(FGet, static_cast<const C&>(o)).Bits());
  }
  void Set(TObject& o, const TFormValue& v) const override {
    Store(FSet, static_cast<C&>(o), GetType<C, G>::FromBits(ValueToSet(FNames, v)));
  }
  const TEnumNames* ValueNames() const override { return &FNames; }

protected:
  TPropInfo& DefaultOrdinal(std::int64_t v) override {
    return TPropInfo::Default(SetToValue(FNames, static_cast<std::uint32_t>(v)));
  }

private:
  G FGet;
  S FSet;
  const TEnumNames& FNames;
};

template <class C, class G, class S>
class TStringProp final : public TPropInfo {
public:
  TStringProp(std::string n, G g, S s) : TPropInfo(std::move(n), TPropKind::String), FGet(g), FSet(s) {}
  TFormValue Get(const TObject& o) const override {
    return TFormValue::String(std::string(Fetch(FGet, static_cast<const C&>(o))));
  }
  void Set(TObject& o, const TFormValue& v) const override {
    if (v.kind != TValueKind::String) InvalidValue();
    Store(FSet, static_cast<C&>(o), v.text);
  }

private:
  G FGet;
  S FSet;
};

template <class C, class G, class S>
class TFloatProp final : public TPropInfo {
public:
  TFloatProp(std::string n, G g, S s) : TPropInfo(std::move(n), TPropKind::Float), FGet(g), FSet(s) {}
  TFormValue Get(const TObject& o) const override {
    return TFormValue::Float(static_cast<long double>(Fetch(FGet, static_cast<const C&>(o))));
  }
  void Set(TObject& o, const TFormValue& v) const override {
    using T = GetType<C, G>;
    if (v.kind == TValueKind::Float)
      Store(FSet, static_cast<C&>(o), static_cast<T>(v.real));
    else if (v.kind == TValueKind::Integer)
      Store(FSet, static_cast<C&>(o), static_cast<T>(v.integer));
    else
      InvalidValue();
  }

private:
  G FGet;
  S FSet;
};

template <class C, class G>
class TSubObjectProp final : public TObjectProp {
public:
  TSubObjectProp(std::string n, G g)
      : TObjectProp(std::move(n), std::remove_pointer_t<std::invoke_result_t<G, C&>>::StaticClass()), FGet(g) {}
  TPersistent* GetObject(TObject& o) const override {
    return std::invoke(FGet, static_cast<C&>(o));
  }

private:
  G FGet;
};

template <class C, class T, class G, class S>
class TTypedReferenceProp final : public TReferenceProp {
public:
  TTypedReferenceProp(std::string n, G g, S s) : TReferenceProp(std::move(n), T::StaticClass()), FGet(g), FSet(s) {}
  TComponent* GetComponent(const TObject& o) const override {
    return Fetch(FGet, static_cast<const C&>(o));
  }
  void SetComponent(TObject& o, TComponent* value) const override {
    Store(FSet, static_cast<C&>(o), As<T>(value));
  }

private:
  G FGet;
  S FSet;
};

template <class C, class E, class G, class S>
class TTypedEventProp final : public TEventProp {
public:
  TTypedEventProp(std::string n, G g, S s) : TEventProp(std::move(n), TPropKind::Event), FGet(g), FSet(s) {}
  TFormValue Get(const TObject& o) const override {
    std::string name = MethodName(static_cast<const E&>(Fetch(FGet, static_cast<const C&>(o))));
    return name.empty() ? TFormValue::Nil() : TFormValue::Ident(std::move(name));
  }
  bool Assigned(const TObject& o) const override {
    return static_cast<bool>(Fetch(FGet, static_cast<const C&>(o)));
  }
  void Bind(TObject& o, TObject* instance, const std::string& method) const override {
    const TMethodInfo* info = instance ? instance->ClassType()->Published().FindMethod(method) : nullptr;
    if (!info) MethodNotFound(method);
    if (info->signature != std::type_index(typeid(E))) MethodSignatureMismatch(method, Name());
    E event;
    info->make(instance, &event, info->name);
    Store(FSet, static_cast<C&>(o), event);
  }
  void Unbind(TObject& o) const override { Store(FSet, static_cast<C&>(o), E{}); }
  const std::type_info& EventType() const override { return typeid(E); }
  void BindName(TObject& o, const std::string& method) const override {
    Store(FSet, static_cast<C&>(o), E::Named(method));
  }

private:
  G FGet;
  S FSet;
};

template <class C, class G, class S>
class TTypedDefinedProp final : public TDefinedProp {
public:
  TTypedDefinedProp(std::string n, G g, S s) : TDefinedProp(std::move(n), TPropKind::Defined), FGet(std::move(g)), FSet(std::move(s)) {}
  TFormValue Get(const TObject& o) const override { return FGet(static_cast<const C&>(o)); }
  void Set(TObject& o, const TFormValue& v) const override { FSet(static_cast<C&>(o), v); }

private:
  G FGet;
  S FSet;
};

template <class M>
struct MethodTraits;
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...)> {
  using Event = TMethodEvent<R, A...>;
};

}  // namespace detail

// What a VCL_PUBLISHED block writes to: typed registration for class C.
// Getters may be member functions or fields; setters member functions or fields.
template <class C>
class TPublisher {
public:
  explicit TPublisher(TPublishedTable& table) : FTable(table) {}

  template <class G, class S>
  TPropInfo& Integer(std::string name, G get, S set) {
    return Add<detail::TIntegerProp<C, G, S>>(std::move(name), get, set);
  }
  template <class G, class S>
  TPropInfo& Boolean(std::string name, G get, S set) {
    return Add<detail::TBooleanProp<C, G, S>>(std::move(name), get, set);
  }
  // `names` must outlive the program's use of the table (a namespace-scope constant).
  template <class G, class S>
  TPropInfo& Enum(std::string name, G get, S set, const TEnumNames& names) {
    return Add<detail::TEnumProp<C, G, S>>(std::move(name), get, set, names);
  }
  template <class G, class S>
  TPropInfo& Set(std::string name, G get, S set, const TEnumNames& names) {
    return Add<detail::TSetProp<C, G, S>>(std::move(name), get, set, names);
  }
  template <class G, class S>
  TPropInfo& String(std::string name, G get, S set) {
    return Add<detail::TStringProp<C, G, S>>(std::move(name), get, set);
  }
  template <class G, class S>
  TPropInfo& Float(std::string name, G get, S set) {
    return Add<detail::TFloatProp<C, G, S>>(std::move(name), get, set);
  }
  // A sub-object that the class owns (Font, Items, Picture).
  template <class G>
  TPropInfo& Object(std::string name, G get) {
    return Add<detail::TSubObjectProp<C, G>>(std::move(name), get);
  }
  // A reference to a component of class T (deduced from the getter).
  template <class G, class S>
  TPropInfo& Reference(std::string name, G get, S set) {
    using T = std::remove_pointer_t<detail::GetType<C, G>>;
    return Add<detail::TTypedReferenceProp<C, T, G, S>>(std::move(name), get, set);
  }
  // An event held in a field; the setter defaults to the field itself.
  template <class R, class... A>
  TPropInfo& Event(std::string name, TMethodEvent<R, A...> C::*field) {
    return Event(std::move(name), field, field);
  }
  template <class G, class S>
  TPropInfo& Event(std::string name, G get, S set) {
    using E = detail::GetType<C, G>;
    return Add<detail::TTypedEventProp<C, E, G, S>>(std::move(name), get, set);
  }
  // Data the class writes and reads itself: get returns the value to store,
  // set takes the value read; store it when `ShouldStore` allows (by default,
  // when get gives something other than an empty list, string or binary).
  TPropInfo& Defined(std::string name, std::function<TFormValue(const C&)> get,
                     std::function<void(C&, const TFormValue&)> set) {
    return Add<detail::TTypedDefinedProp<C, decltype(get), decltype(set)>>(std::move(name), std::move(get), std::move(set));
  }

  // A handler the form reader may bind events to by name.
  template <class M>
    requires std::is_member_function_pointer_v<M>
  void Method(std::string name, M method) {
    using E = typename detail::MethodTraits<M>::Event;
    FTable.AddMethod(std::make_shared<TMethodInfo>(TMethodInfo{
        std::move(name), std::type_index(typeid(E)),
        [method](TObject* instance, void* event, const std::string& n) {
          *static_cast<E*>(event) = E(static_cast<C*>(instance), method, n);
        }}));
  }

  // A component field the form reader sets when it reads a component of that name.
  template <class T>
  void Field(std::string name, T* C::*field) {
    FTable.AddField(std::make_shared<TFieldInfo>(TFieldInfo{
        std::move(name), T::StaticClass(),
        [field](TObject* root, TComponent* value) { static_cast<C*>(root)->*field = As<T>(value); }}));
  }

private:
  template <class P, class... Args>
  TPropInfo& Add(std::string name, Args&&... args) {
    return FTable.AddProperty(std::make_shared<P>(std::move(name), std::forward<Args>(args)...));
  }
  TPublishedTable& FTable;
};

template <class R, class... A>
std::string MethodName(const TMethodEvent<R, A...>& event) {
  if (!event) return event.Name();
  if (!event.Name().empty()) return event.Name();
  auto* instance = static_cast<TObject*>(event.Object());
  if (!instance) return {};
  for (const auto& m : instance->ClassType()->Published().Methods()) {
    if (m->signature != std::type_index(typeid(TMethodEvent<R, A...>))) continue;
    TMethodEvent<R, A...> candidate;
    m->make(instance, &candidate, m->name);
    if (candidate == event) return m->name;
  }
  return {};
}

namespace detail {

template <class T>
TComponent* (*Factory())(TComponent*) {
  if constexpr (std::is_base_of_v<TComponent, T> && !std::is_abstract_v<T> &&
                std::is_constructible_v<T, TComponent*>)
    return [](TComponent* owner) -> TComponent* { return new T(owner); };
  else
    return nullptr;
}

template <class X, class O>
constexpr bool IsNotificationOverride(void (X::*)(TComponent*, O)) {
  return !std::is_same_v<X, TComponent>;
}

// True when the class that declares the override in force also declares that
// it ignores insertions; a later override without the declaration hears them.
template <class X, class O>
constexpr bool IgnoresInsertions(void (X::*)(TComponent*, O)) {
  if constexpr (requires { typename X::TRemovalsOnly; })
    return std::is_same_v<typename X::TRemovalsOnly, X>;
  else
    return false;
}

struct TAutoRegister {
  explicit TAutoRegister(TClass c) { RegisterClass(c); }
};

}  // namespace detail
}  // namespace vcl

// Defines the class information of Class and opens the body of its
// registration block; `p` is a TPublisher<Class>.
#define VCL_PUBLISHED(Class)                                                                          \
  ::vcl::TClass Class::StaticClass() {                                                                \
    /* Probed inside the class, so that a protected override counts too. */                          \
    auto overrides = [](auto* tag) {                                                                  \
      using C = std::remove_pointer_t<decltype(tag)>;                                                 \
      if constexpr (requires { &C::Notification; })                                                  \
        return ::vcl::detail::IsNotificationOverride(&C::Notification);                               \
      else                                                                                            \
        return false;                                                                                 \
    };                                                                                                \
    auto removalsOnly = [](auto* tag) {                                                               \
      using C = std::remove_pointer_t<decltype(tag)>;                                                 \
      if constexpr (requires { &C::Notification; })                                                  \
        return ::vcl::detail::IgnoresInsertions(&C::Notification);                                   \
      else                                                                                            \
        return false;                                                                                 \
    };                                                                                                \
    static const ::vcl::TClassInfo info{#Class,                                                       \
                                        Class::inherited::StaticClass(),                              \
                                        ::vcl::detail::Factory<Class>(),                              \
                                        &Class::DescribePublished,                                    \
                                        overrides(static_cast<Class*>(nullptr)),                      \
                                        &typeid(Class),                                               \
                                        removalsOnly(static_cast<Class*>(nullptr))};                  \
    return &info;                                                                                     \
  }                                                                                                   \
  static const ::vcl::detail::TAutoRegister vcl_autoregister_##Class{Class::StaticClass()};           \
  void Class::DescribePublished(::vcl::TPublishedTable& table) {                                      \
    ::vcl::TPublisher<Class> publisher(table);                                                        \
    Class::Publish(publisher);                                                                        \
  }                                                                                                   \
  void Class::Publish([[maybe_unused]] ::vcl::TPublisher<Class>& p)
