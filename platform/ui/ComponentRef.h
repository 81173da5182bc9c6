#pragma once
// A pointer to a component that turns null when the component is destroyed,
// for holders that are not components themselves (queued input, a modal
// loop's list of the forms it disabled).
#include <memory>

#include "platform/core/Component.h"

namespace vcl {

class TComponentRef {
public:
  explicit TComponentRef(TComponent* Target = nullptr);
  ~TComponentRef();
  TComponentRef(TComponentRef&&) noexcept;
  TComponentRef& operator=(TComponentRef&&) noexcept;

  TComponent* Get() const;

private:
  class TWatcher;
  std::unique_ptr<TWatcher> FWatcher;  // null when there is no target
};

}  // namespace vcl
