#pragma once
// The form designer as the editors see it: the IDE's side of one form being
// designed, handed to every component and property editor on that form.
#include "platform/core/Component.h"
#include "platform/core/Interfaces.h"

namespace vcl {

class TCustomForm;

class IFormDesigner : public IInterface {
public:
  // Records that the designed form has changed, so that it is saved.
  virtual void Modified() = 0;
  // Creates a component of ComponentClass on the designed form: owned by the
  // form, named by the designer, placed on Parent (the form itself when
  // Parent is null and the class is a control) at the given bounds.
  virtual TComponent* CreateComponent(TClass ComponentClass, TComponent* Parent, int Left, int Top, int Width,
                                      int Height) = 0;
  // Makes Instance the selection; null selects nothing.
  virtual void SelectComponent(TPersistent* Instance) = 0;
  virtual TCustomForm* Form() = 0;

protected:
  ~IFormDesigner() = default;
};

}  // namespace vcl
