#pragma once
// Pictures of forms without any window: the display of scripted runs, and
// the function programs call to save a form as PNG.
#include <map>
#include <string>

#include "platform/display/Framebuffer.h"
#include "platform/ui/Display.h"

namespace vcl {

// The form as the screen shows it, frame included, saved as PNG at a scale
// (Framebuffer.h). Raises EInvalidOperation when the file cannot be written.
void SaveFormAsPng(const TCustomForm& Form, const std::string& FileName, double Scale = 1);

// Draws without showing: the null display, with pictures. It keeps a picture
// of each shown form and brings it up to date from the form's damage, as a
// window would, when a shot is taken. Its pictures have the scale it is made
// with; the registered offscreen display takes VX_SCALE's.
class TOffscreenDisplay final : public TNullDisplay {
public:
  explicit TOffscreenDisplay(double Scale = 1) : FScale(Scale) {}
  void FormHidden(TCustomForm& Form) override { FPictures.erase(&Form); }
  void FormDestroyed(TCustomForm& Form) override { FPictures.erase(&Form); }
  void SaveShot(TCustomForm& Form, const std::string& FileName) override;

private:
  double FScale;
  std::map<const TCustomForm*, TFramebuffer> FPictures;
};

}  // namespace vcl
