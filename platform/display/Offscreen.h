#pragma once
// Pictures of forms without any window: the display of scripted runs, and
// the function programs call to save a form as PNG.
#include <string>

#include "platform/ui/Display.h"

namespace vcl {

// The form as the screen shows it, frame included, saved as PNG. Raises
// EInvalidOperation when the file cannot be written.
void SaveFormAsPng(const TCustomForm& Form, const std::string& FileName);

// Draws without showing: the null display, with pictures.
class TOffscreenDisplay final : public TNullDisplay {
public:
  void SaveShot(TCustomForm& Form, const std::string& FileName) override { SaveFormAsPng(Form, FileName); }
};

}  // namespace vcl
