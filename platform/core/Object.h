#pragma once
// The root of the object model: class information for every class, the class
// registry the form reader creates components from, and checked conversions.
//
// Every class of the platform and of the system declares itself with
// VCL_CLASS(Class, Parent) at the top of its body and describes its published
// face with one VCL_PUBLISHED(Class) block beside its code (Reflection.h).
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Exceptions.h"

namespace vcl {

class TObject;
class TComponent;
class TPublishedTable;
struct TClassInfo;
template <class C>
class TPublisher;
using TClass = const TClassInfo*;

struct TClassInfo {
  const char* name;
  TClass parent;
  // How the form reader constructs the class; null for classes it cannot create.
  TComponent* (*create)(TComponent* owner);
  // Adds the class's own published entries (not its parents').
  void (*describe)(TPublishedTable&);
  // Whether the class (or an ancestor) overrides TComponent::Notification:
  // owners tell only such components, and those owning components, of the
  // insertions and removals among their siblings.
  bool handlesNotification = false;
  // The C++ type the class information belongs to. An object of a derived
  // class that declares none of its own has another dynamic type, and may
  // override anything unseen.
  const std::type_info* type = nullptr;
  // Whether that override declares that it acts on removals only (see
  // VCL_REMOVALS_ONLY): owners then spare the component their insertions.
  bool ignoresInsertions = false;

  bool InheritsFrom(TClass other) const;
  // The published entries of the class and all its ancestors, built on first use.
  const TPublishedTable& Published() const;
};

class TObject {
public:
  virtual ~TObject() = default;

  static TClass StaticClass();
  virtual TClass ClassType() const { return StaticClass(); }
  std::string ClassName() const { return ClassType()->name; }
  bool InheritsFrom(TClass c) const { return ClassType()->InheritsFrom(c); }
  static void DescribePublished(TPublishedTable&) {}
};

// True when obj is not null and is a T (or derives from it).
template <class T>
bool Is(const TObject* obj) {
  return obj && obj->InheritsFrom(T::StaticClass());
}

// The checked conversion: null stays null, anything not a T raises EInvalidCast.
template <class T>
T* As(TObject* obj) {
  if (!obj) return nullptr;
  if (!obj->InheritsFrom(T::StaticClass())) throw EInvalidCast();
  return static_cast<T*>(obj);
}
template <class T>
const T* As(const TObject* obj) {
  return As<T>(const_cast<TObject*>(obj));
}

namespace detail {
// Called as each class level of an object is constructed, most-derived last,
// with that level's class: a component learns whether it listens to notices.
void ClassConstructed(TObject* self, TClass cls);

template <class C>
struct TClassStamp {
  explicit TClassStamp(C* self) { ClassConstructed(self, C::StaticClass()); }
};
}  // namespace detail

// The class registry. Classes register themselves when their library loads;
// RegisterClass may be called again for the same class without harm, and a
// copy of the same C++ class from another module takes its name over. A
// different class under a name taken raises EClassRegistrationError. Names
// are compared without regard to case.
void RegisterClass(TClass c);
void UnRegisterClass(TClass c);
TClass GetClass(std::string_view name);   // null when unknown
TClass FindClass(std::string_view name);  // raises EClassNotFound "Class TFoo not found"
// Every registered class, ordered by name.
std::vector<TClass> RegisteredClasses();

}  // namespace vcl

// Declares the class information members; the class body goes on after it
// with private access.
#define VCL_CLASS(Class, Parent)                                            \
public:                                                                     \
  using inherited = Parent;                                                 \
  [[no_unique_address]] ::vcl::detail::TClassStamp<Class> vcl_stamp_{this}; \
  static ::vcl::TClass StaticClass();                                       \
  ::vcl::TClass ClassType() const override { return Class::StaticClass(); } \
  static void DescribePublished(::vcl::TPublishedTable& table);             \
  static void Publish(::vcl::TPublisher<Class>& p);                         \
                                                                            \
private:
