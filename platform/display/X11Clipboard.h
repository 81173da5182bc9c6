#pragma once
// The X11 CLIPBOARD selection as the program's clipboard (Clipbrd.h), over a
// display connection that someone else reads events from: text copied in
// the program is offered to other programs, and a paste asks the selection's
// owner for its text.
#include <memory>

// Xlib's types, declared so that this header need not pull in its macros.
struct _XDisplay;
union _XEvent;

namespace vcl {

class TX11ClipboardLink {
public:
  // Installs the backend; the connection must outlive this object.
  explicit TX11ClipboardLink(_XDisplay* Display);
  // Puts the program's own clipboard back, keeping the text last copied.
  ~TX11ClipboardLink();
  TX11ClipboardLink(const TX11ClipboardLink&) = delete;
  TX11ClipboardLink& operator=(const TX11ClipboardLink&) = delete;

  // Answers selection requests and losses meant for the clipboard's window;
  // false for any other event.
  bool Handle(_XEvent& Event);

private:
  class TBackend;
  TBackend* FBackend;  // owned by the clipboard while installed
};

}  // namespace vcl
