// The clipboard over X11's CLIPBOARD selection, with a second connection to
// the server playing another program.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/display/X11Clipboard.h"
#include "platform/ui/Clipbrd.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace vcl {
namespace {

// The other program: its own connection and window.
struct TOtherProgram {
  Display* display = XOpenDisplay(nullptr);
  Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom property = XInternAtom(display, "OTHER_PASTE", False);

  ~TOtherProgram() {
    XDestroyWindow(display, window);
    XCloseDisplay(display);
  }

  // Answers the first request for the clipboard with Text.
  // Waits for an event of Type, for 30 s at most (the sanitizers on a loaded
  // machine take their time); false when none came.
  bool WaitFor(int Type, XEvent& Event) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      while (XPending(display)) {
        XNextEvent(display, &Event);
        if (Event.type == Type) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  void AnswerOneRequest(const std::string& Text) {
    XEvent event;
    if (!WaitFor(SelectionRequest, event)) return;
    const XSelectionRequestEvent& request = event.xselectionrequest;
    XChangeProperty(display, request.requestor, request.property, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(Text.data()), static_cast<int>(Text.size()));
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.property = request.property;
    reply.time = request.time;
    XSendEvent(display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
    XFlush(display);
  }

  // Pastes: asks the clipboard's owner for UTF-8 text and waits for it.
  std::string Paste() {
    XConvertSelection(display, clipboard, utf8, property, window, CurrentTime);
    XFlush(display);
    XEvent event;
    if (!WaitFor(SelectionNotify, event)) return "(no answer)";
    if (event.xselection.property == None) return "(refused)";
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, property, 0, LONG_MAX / 4, True, AnyPropertyType, &type, &format, &count,
                       &after, &data);
    std::string text(reinterpret_cast<const char*>(data), count);
    XFree(data);
    return text;
  }
};

TEST(X11Clipboard, PastesWhatAnotherProgramCopiedAndOffersWhatTheProgramCopies) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server: tools/run-tests starts Xvfb for this test";
  Display* ours = XOpenDisplay(nullptr);
  ASSERT_NE(ours, nullptr);
  Clipboard().SetAsText("copied before the window");
  {
    TX11ClipboardLink link(ours);
    EXPECT_EQ(Clipboard().AsText(), "copied before the window");

    TOtherProgram other;
    XSetSelectionOwner(other.display, other.clipboard, other.window, CurrentTime);
    XSync(other.display, False);
    std::thread answer([&] { other.AnswerOneRequest("from elsewhere \xE2\x9C\x93"); });
    EXPECT_EQ(Clipboard().AsText(), "from elsewhere \xE2\x9C\x93");
    answer.join();

    Clipboard().SetAsText("from us");
    // The server takes our ownership before the other program asks the owner.
    XSync(ours, False);
    std::atomic<bool> done = false;
    std::string pasted;
    std::thread paste([&] {
      pasted = other.Paste();
      done = true;
    });
    // The display's loop reads our connection; here the test does.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done && std::chrono::steady_clock::now() < deadline) {
      while (XPending(ours)) {
        XEvent event;
        XNextEvent(ours, &event);
        link.Handle(event);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    paste.join();
    EXPECT_EQ(pasted, "from us");
  }
  EXPECT_EQ(Clipboard().AsText(), "from us") << "the program's own clipboard keeps what it copied";
  XCloseDisplay(ours);
  Clipboard().Clear();
}

}  // namespace
}  // namespace vcl
