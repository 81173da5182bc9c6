#include "platform/ui/Clipbrd.h"

namespace vcl {

namespace {

class TProgramClipboard final : public IClipboardBackend {
public:
  std::string GetText() override { return FText; }
  void SetText(const std::string& Text) override { FText = Text; }

private:
  std::string FText;
};

}  // namespace

TClipboard::TClipboard() : FBackend(std::make_unique<TProgramClipboard>()) {}

TClipboard::~TClipboard() = default;

std::string TClipboard::AsText() const { return FBackend->GetText(); }

void TClipboard::SetAsText(const std::string& Value) { FBackend->SetText(Value); }

std::unique_ptr<IClipboardBackend> TClipboard::SetBackend(std::unique_ptr<IClipboardBackend> Backend) {
  if (!Backend) Backend = std::make_unique<TProgramClipboard>();
  std::swap(FBackend, Backend);
  return Backend;
}

TClipboard& Clipboard() {
  // Never destroyed: a display that goes at the program's exit still puts
  // its own backend back.
  static TClipboard* clipboard = new TClipboard;
  return *clipboard;
}

}  // namespace vcl
