#pragma once
// Placing, hiding or showing many controls of one container aligns it once,
// when the batch ends, not once a control.
#include "platform/ui/Controls.h"

namespace vx {

class TAlignBatch {
public:
  explicit TAlignBatch(vcl::TWinControl* Control) : FControl(Control) { FControl->DisableAlign(); }
  ~TAlignBatch() { FControl->EnableAlign(); }
  TAlignBatch(const TAlignBatch&) = delete;
  TAlignBatch& operator=(const TAlignBatch&) = delete;

private:
  vcl::TWinControl* FControl;
};

}  // namespace vx
