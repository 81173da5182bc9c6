#pragma once
// Pictures of forms without any window: the display of scripted runs, and
// the function programs call to save a form as PNG.
#include <string>

#include "platform/ui/Display.h"

namespace vcl {

// The form as the screen shows it, frame included, saved as PNG. Raises
// EInvalidOperation when the file cannot be written.
void SaveFormAsPng(const TCustomForm& Form, const std::string& FileName);

class TOffscreenDisplay final : public IDisplay {
public:
  void FormShown(TCustomForm&) override {}
  void FormHidden(TCustomForm&) override {}
  void FormDestroyed(TCustomForm&) override {}
  void Invalidate(TCustomForm&) override {}
  void Update(TCustomForm&) override {}
  bool WaitForInput(TApplication&) override { return false; }
  void ShowException(const std::string&, const std::string&) override {}
  void SaveShot(TCustomForm& Form, const std::string& FileName) override { SaveFormAsPng(Form, FileName); }
  TSize ScreenSize() const override { return {1024, 768}; }
};

}  // namespace vcl
