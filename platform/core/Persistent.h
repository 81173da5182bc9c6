#pragma once
// Objects that can be assigned to one another and stored in form descriptions.
#include "platform/core/Object.h"

namespace vcl {

class TPersistent : public TObject {
  VCL_CLASS(TPersistent, TObject)

public:
  // Copies Source into this object by asking Source to assign itself here;
  // raises EConvertError "Cannot assign a TFoo to a TBar" when it cannot.
  virtual void Assign(TPersistent* Source);

protected:
  virtual void AssignTo(TPersistent* Dest);
  // The owner a sub-object reports for name paths; none by default.
  virtual TPersistent* GetOwner() { return nullptr; }
};

}  // namespace vcl
