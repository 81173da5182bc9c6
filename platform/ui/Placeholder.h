#pragma once
// The stand-in a design-time reading creates for a class no registration
// knows (FormReader.h): a control that keeps its class name and every
// property as read, takes its place from the ones it publishes (Left, Top,
// Width, Height, Anchors, Align, TabOrder, Visible) and is drawn as a frame
// naming its class and name. Children read inside it sit on it.
#include <string>

#include "platform/ui/Controls.h"

namespace vcl {

class TPlaceholderControl : public TWinControl {
  VCL_CLASS(TPlaceholderControl, TWinControl)

public:
  explicit TPlaceholderControl(TComponent* AOwner);

  // The class the description named.
  std::string StandInFor() const;

  // A stand-in whose description gives it no place (a part of its unknown
  // parent) is set below its parent's names, after its like siblings.
  void Loaded() override;
  // Brings the kept bounds up to date when the control was moved or sized.
  void WriteState(TWriter& Writer) override;
  // A stand-in without a tab order of its own (a component that is no
  // control) comes after its siblings that have one.
  void SetParentComponent(TComponent* Value) override;
  // Read onto something that is no windowed control (a menu item), it has no
  // parent, and is written among the root's own components.
  bool HasParent() const override { return Parent() != nullptr; }

private:
  bool FPlacedHere = false;  // placed by Loaded, not by its description
  TRect FPlace;
};

}  // namespace vcl
