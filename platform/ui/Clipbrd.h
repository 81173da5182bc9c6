#pragma once
// The clipboard that edit boxes cut, copy and paste through. By default it
// lives inside the program; a display that can reach the system's clipboard
// (X11's CLIPBOARD selection) installs a backend, so that text goes to and
// comes from other programs.
#include <memory>
#include <string>

namespace vcl {

// Where clipboard text is kept.
class IClipboardBackend {
public:
  virtual ~IClipboardBackend() = default;
  virtual std::string GetText() = 0;
  virtual void SetText(const std::string& Text) = 0;
};

class TClipboard {
public:
  TClipboard();
  ~TClipboard();
  TClipboard(const TClipboard&) = delete;
  TClipboard& operator=(const TClipboard&) = delete;

  std::string AsText() const;
  void SetAsText(const std::string& Value);
  void Clear() { SetAsText(""); }
  bool HasText() const { return !AsText().empty(); }

  // Replaces the backend; null goes back to the program's own clipboard.
  // Returns the one replaced, so that whoever installs can put it back.
  std::unique_ptr<IClipboardBackend> SetBackend(std::unique_ptr<IClipboardBackend> Backend);
  IClipboardBackend* Backend() const { return FBackend.get(); }

private:
  std::unique_ptr<IClipboardBackend> FBackend;
};

// The program's clipboard.
TClipboard& Clipboard();

}  // namespace vcl
