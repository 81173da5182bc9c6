#pragma once
// Counted interfaces: an object that implements interfaces carries its own
// reference count and deletes itself when the last reference goes, so it can
// be handed across a module boundary without agreeing on who frees it.
#include <atomic>
#include <concepts>
#include <cstddef>
#include <utility>

namespace vcl {

class IInterface {
public:
  // Both return the count after the change.
  virtual int AddRef() = 0;
  virtual int Release() = 0;

protected:
  // Protected and not virtual: an interface is never deleted, only released.
  ~IInterface() = default;
};

// Implements the counting of every interface it derives from. The count
// starts at 0; the first TComPtr that takes the object raises it to 1.
template <class FirstInterface, class... MoreInterfaces>
class TInterfacedObject : public FirstInterface, public MoreInterfaces... {
public:
  TInterfacedObject(const TInterfacedObject&) = delete;
  TInterfacedObject& operator=(const TInterfacedObject&) = delete;

  int AddRef() override { return FRefCount.fetch_add(1, std::memory_order_relaxed) + 1; }

  int Release() override {
    const int count = FRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0) delete this;
    return count;
  }

  int RefCount() const { return FRefCount.load(std::memory_order_relaxed); }

protected:
  TInterfacedObject() = default;
  virtual ~TInterfacedObject() = default;

private:
  std::atomic<int> FRefCount{0};
};

// Holds one reference to a counted interface: copying adds a reference,
// destruction releases it.
template <class T>
class TComPtr {
public:
  TComPtr() noexcept = default;
  TComPtr(std::nullptr_t) noexcept {}
  explicit TComPtr(T* object) noexcept : FObject(object) {
    if (FObject) FObject->AddRef();
  }
  TComPtr(const TComPtr& other) noexcept : TComPtr(other.FObject) {}
  TComPtr(TComPtr&& other) noexcept : FObject(std::exchange(other.FObject, nullptr)) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  TComPtr(const TComPtr<U>& other) noexcept : TComPtr(other.Get()) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  TComPtr(TComPtr<U>&& other) noexcept : FObject(other.Detach()) {}
  ~TComPtr() { Reset(); }

  TComPtr& operator=(TComPtr other) noexcept {
    std::swap(FObject, other.FObject);
    return *this;
  }

  // Takes over a reference that the caller already counted (a function that
  // returns a raw interface hands its reference to the receiver).
  static TComPtr Adopt(T* object) noexcept {
    TComPtr result;
    result.FObject = object;
    return result;
  }

  // Gives the reference up without releasing it; the caller now owns it.
  [[nodiscard]] T* Detach() noexcept { return std::exchange(FObject, nullptr); }

  void Reset() noexcept {
    if (T* object = std::exchange(FObject, nullptr)) object->Release();
  }

  T* Get() const noexcept { return FObject; }
  T* operator->() const noexcept { return FObject; }
  T& operator*() const noexcept { return *FObject; }
  explicit operator bool() const noexcept { return FObject != nullptr; }

  friend bool operator==(const TComPtr& a, const TComPtr& b) noexcept { return a.FObject == b.FObject; }
  friend bool operator==(const TComPtr& a, std::nullptr_t) noexcept { return a.FObject == nullptr; }

private:
  T* FObject = nullptr;
};

// Creates a counted object and returns its first reference.
template <class T, class... Args>
TComPtr<T> MakeInterfaced(Args&&... args) {
  return TComPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace vcl
