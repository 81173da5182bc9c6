#pragma once
// Events are method pointers: an object and one of its member functions.
// They compare equal when both parts are equal, are empty by default, and keep
// the published name of the handler they were bound to from a form
// description, so the form writer can store them back.
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

namespace vcl {

class TObject;

template <class Result, class... Args>
class TMethodEvent {
public:
  TMethodEvent() = default;

  template <class C, class M>
    requires std::is_member_function_pointer_v<M>
  TMethodEvent(C* object, M method, std::string name = {}) : FObject(object), FName(NameOf(std::move(name))) {
    static_assert(sizeof(M) <= sizeof(FCode), "member pointer does not fit");
    static_assert(std::is_invocable_r_v<Result, M, C*, Args...>, "handler signature mismatch");
    std::memcpy(FCode.data(), &method, sizeof(M));
    FInvoke = [](void* obj, const Code& code, Args... args) -> Result {
      M m;
      std::memcpy(&m, code.data(), sizeof(M));
      return (static_cast<C*>(obj)->*m)(std::forward<Args>(args)...);
    };
  }

  // A handler known by its name alone, as a form being designed keeps it:
  // it counts as empty and is never called, but is written back by name.
  static TMethodEvent Named(std::string name) {
    TMethodEvent event;
    event.FName = NameOf(std::move(name));
    return event;
  }

  TMethodEvent(const TMethodEvent& other)
      : FObject(other.FObject), FCode(other.FCode), FInvoke(other.FInvoke), FName(Copy(other.FName)) {}
  TMethodEvent& operator=(const TMethodEvent& other) {
    if (this != &other) *this = TMethodEvent(other);
    return *this;
  }
  TMethodEvent(TMethodEvent&&) noexcept = default;
  TMethodEvent& operator=(TMethodEvent&&) noexcept = default;

  explicit operator bool() const { return FInvoke != nullptr; }

  Result operator()(Args... args) const { return FInvoke(FObject, FCode, std::forward<Args>(args)...); }

  void* Object() const { return FObject; }
  // The handler's published name, when it was bound by name.
  const std::string& Name() const { return FName ? *FName : NoName; }

  friend bool operator==(const TMethodEvent& a, const TMethodEvent& b) {
    // Handlers known by name alone differ by their names.
    return a.FInvoke == b.FInvoke && a.FObject == b.FObject && a.FCode == b.FCode && (a.FInvoke || a.Name() == b.Name());
  }

private:
  using Code = std::array<unsigned char, 2 * sizeof(void*)>;
  void* FObject = nullptr;
  Code FCode{};
  Result (*FInvoke)(void*, const Code&, Args...) = nullptr;
  // Only handlers bound by name have one: kept apart, so that the many events
  // of a control that no form names cost a pointer each.
  std::unique_ptr<std::string> FName;

  static inline const std::string NoName;
  static std::unique_ptr<std::string> NameOf(std::string name) {
    return name.empty() ? nullptr : std::make_unique<std::string>(std::move(name));
  }
  static std::unique_ptr<std::string> Copy(const std::unique_ptr<std::string>& name) {
    return name ? std::make_unique<std::string>(*name) : nullptr;
  }
};

template <class... Args>
using TEvent = TMethodEvent<void, Args...>;

using TNotifyEvent = TEvent<TObject*>;

}  // namespace vcl
