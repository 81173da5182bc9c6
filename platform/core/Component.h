#pragma once
// Components: named objects owned by another component, which destroys them,
// and told of each other's insertion and removal.
//
// Lifetime: `delete` on a component first marks it and everything it owns as
// destroying, tells the components that asked for its free notification and
// leaves its owner, which broadcasts the removal to the components it still
// owns; all of them are told while the component is whole. Then its
// destructors run, the last of which destroys what it owns (last first,
// without a removal broadcast for each, since the owner itself is going).
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Persistent.h"
#include "platform/core/Set.h"

namespace vcl {

class TWriter;
struct TKeptParts;

enum class TOperation { opInsert, opRemove };
using enum TOperation;

enum class TComponentStateFlag { csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor, csInline };
using enum TComponentStateFlag;
using TComponentState = TSet<TComponentStateFlag>;

class TComponent : public TPersistent {
  VCL_CLASS(TComponent, TPersistent)

public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  // Runs BeforeDestruction and tells of the removal before any destructor
  // runs. The plain pair below allocates, and frees the memory of a component
  // whose constructor throws.
  void operator delete(TComponent* p, std::destroying_delete_t);
  static void* operator new(std::size_t size);
  static void operator delete(void* memory) noexcept;

  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }
  const std::string& Name() const { return FDetails ? FDetails->name : NoName; }
  // An empty name, or a valid identifier not used by another component of the
  // same owner (compared without regard to case); EComponentError otherwise.
  virtual void SetName(const std::string& NewName);
  std::int64_t Tag() const { return FDetails ? FDetails->tag : 0; }
  void SetTag(std::int64_t value) {
    if (value != Tag()) Details().tag = value;
  }
  // Where a component that is no control sits on its form in the designer.
  int DesignLeft() const { return FDetails ? FDetails->designLeft : 0; }
  void SetDesignLeft(int value) {
    if (value != DesignLeft()) Details().designLeft = value;
  }
  int DesignTop() const { return FDetails ? FDetails->designTop : 0; }
  void SetDesignTop(int value) {
    if (value != DesignTop()) Details().designTop = value;
  }

  // What a design-time reading kept of this component's description because
  // no registration knows it (see FormReader.h): null when nothing was kept.
  const TKeptParts* KeptParts() const { return FDetails ? FDetails->kept.get() : nullptr; }
  TKeptParts& KeepParts();

  // The owned components, in the order they were inserted.
  int ComponentCount() const;
  TComponent* Components(int Index) const;
  int ComponentIndex() const;
  // The owned component of that name (any case), or null; a lookup in an index.
  TComponent* FindComponent(std::string_view AName) const;

  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);

  // Asks AComponent (of another owner, typically) to tell this component,
  // through Notification, when it is destroyed. The link works both ways.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  TComponentState ComponentState() const { return FComponentState; }
  bool InState(TComponentStateFlag flag) const { return FComponentState.Contains(flag); }
  // Turns the designing state on or off, for owned components too.
  void SetDesigning(bool Value, bool SetChildren = true);
  // Marks this component and everything it owns as being destroyed.
  void Destroying();

  // Called by delete first, while the component is whole: marks it and what
  // it owns as destroying. Descendants that act before they go (a form's
  // OnDestroy) override it and call the inherited one.
  virtual void BeforeDestruction();

  // Called once a whole form description has been read and bound.
  virtual void Loaded();
  // Called by the form writer to store the component; a hook for components
  // that refresh what they store first.
  virtual void WriteState(TWriter& Writer);
  // Told of every insertion and removal among the owner's components (and
  // passes them on to its own). A class whose override, with all it inherits,
  // does nothing on an insertion but call this one declares
  //   using TRemovalsOnly = ThatClass;
  // beside it, public: its components are then told of removals only, unless
  // they own components of their own. A further override must declare it anew.
  virtual void Notification(TComponent* AComponent, TOperation Operation);

  // The components written as children of this one when Root is written:
  // by default, for the root itself, the owned components without a parent.
  virtual void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root);
  // Controls sit on a parent component, which the form reader sets.
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent* Value);

  // Form reading switches these states; see FormReader.
  void SetLoading(bool Value);
  void SetState(TComponentStateFlag flag, bool on);

protected:
  // Raises when NewName is already taken among this owner's components.
  virtual void ValidateRename(TComponent* AComponent, const std::string& CurName, const std::string& NewName);

private:
  friend void detail::ClassConstructed(TObject* self, TClass cls);
  struct TLinks;
  class TListenerList;

  void Insert(TComponent* AComponent);
  void Remove(TComponent* AComponent);
  void Compact();
  // Only components that react to notices are told of them: those whose
  // class overrides Notification and those that pass notices on to their
  // own components.
  bool ListensToNotices() const { return FHandlesNotification || ComponentCount() > 0; }
  bool HearsInsertions() const { return (FHandlesNotification && !FIgnoresInsertions) || ComponentCount() > 0; }
  void UpdateListener(TComponent* AComponent);
  // A class that overrides Notification without class information of its own
  // looks like its ancestor to the class stamps: owned components whose class
  // is not known to listen are looked at once they are whole, before the next
  // notice (see TClassInfo::type).
  void CheckUnlistedClasses(TComponent* Except);
  // Points the owner's published field of the component's name at it, or clears it.
  void SetReference(bool Enable);
  // What the inherited Notification does for a component with links. Cold,
  // so that an override's path past it, taken by most listeners, saves no
  // registers for a call it does not make.
  [[gnu::cold]] void PassOnNotice(TComponent* AComponent, TOperation Operation);
  void NotifyOwned(TComponent* AComponent, TOperation Operation);
  void RemoveNotification(TComponent* AComponent);
  void NotifyFreeNotifies();
  void DestroyComponents();
  TLinks& Links();

  // Read rarely, so kept apart from what a notice reads; made when set.
  struct TDetails {
    std::string name;
    std::int64_t tag = 0;
    int designLeft = 0;
    int designTop = 0;
    std::unique_ptr<TKeptParts> kept;
  };
  TDetails& Details();
  static inline const std::string NoName;

  // A component is small, so that a listener's own first fields share a cache
  // line with its class pointer and a notice reads one line of it. What only
  // an owner needs, and the free-notification links, sit behind FLinks: most
  // components have neither, and a null FLinks is all the inherited
  // Notification reads. Made on first use, kept while the component lives.
  std::unique_ptr<TLinks> FLinks;
  TComponent* FOwner = nullptr;
  std::unique_ptr<TDetails> FDetails;
  std::uint32_t FSlot = 0;  // this component's place in its owner's list
  TComponentState FComponentState;
  bool FListed = false;               // in the owner's listeners
  bool FInsertListed = false;         // in the owner's insertion listeners
  bool FHandlesNotification = false;  // the class overrides Notification
  bool FIgnoresInsertions = false;    // ... and declares it acts on removals only
};

// Inline, so that an override calling it costs no call when, as mostly, there
// is no free-notification link to drop and nothing owned to pass the notice on.
inline void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  // Links are kept on both sides: with none here, AComponent has none to this one.
  if (FLinks) PassOnNotice(AComponent, Operation);
}

}  // namespace vcl
