/*
 * Gives a non-component holder a pointer to a component that becomes null once that component is
 * destroyed. A small owner-less TWatcher component asks the target for free notification and
 * clears its copy of the pointer when told the target is being removed, so Get then returns null.
 */
#include "platform/ui/ComponentRef.h"

namespace vcl {

// Hears of the target's destruction through free notification.
class TComponentRef::TWatcher : public TComponent {
public:
  explicit TWatcher(TComponent* target) : TComponent(nullptr), FTarget(target) { FreeNotification(target); }
  TComponent* Target() const { return FTarget; }
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FTarget) FTarget = nullptr;
  }

private:
  TComponent* FTarget;
};

TComponentRef::TComponentRef(TComponent* Target) {
  // A null target creates no watcher, and Get reads a missing watcher as null.
  if (Target) FWatcher = std::make_unique<TWatcher>(Target);
}

TComponentRef::~TComponentRef() = default;
TComponentRef::TComponentRef(TComponentRef&&) noexcept = default;
TComponentRef& TComponentRef::operator=(TComponentRef&&) noexcept = default;

TComponent* TComponentRef::Get() const { return FWatcher ? FWatcher->Target() : nullptr; }

}  // namespace vcl
