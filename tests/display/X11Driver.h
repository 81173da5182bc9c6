#pragma once
// Plays a person's part on an X server for the window tests: finds windows by
// title, clicks and types through XTest, and runs the program under test,
// closing its windows as a window manager does.
//
// Include it after the platform's headers: Xlib's macros clash with their names.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/display/Framebuffer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace vcl::xtest {

// Waits up to a few seconds for Ready to hold.
template <class F>
bool Eventually(F Ready) {
  using namespace std::chrono_literals;
  for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
    if (Ready()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return Ready();
}

// Windows come and go while a test looks at them: a window gone between
// listing and asking is no failure.
inline int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// A busy server may turn a connection away for a moment: ask again. Null when
// there is no server.
inline Display* OpenDisplay() {
  XSetErrorHandler(IgnoreXError);
  Display* display = nullptr;
  Eventually([&] { return (display = XOpenDisplay(nullptr)) != nullptr; });
  return display;
}

inline bool HasXTest(Display* display) {
  int event, error, major, minor;
  return XTestQueryExtension(display, &event, &error, &major, &minor);
}

// What the server shows of a drawable, Width × Height from its top-left corner.
inline TFramebuffer Grab(Display* display, Drawable from, int width, int height) {
  XImage* image = XGetImage(display, from, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes,
                            ZPixmap);
  TFramebuffer picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.Row(y)[x] = XGetPixel(image, x, y) & 0xFFFFFF;
  XDestroyImage(image);
  return picture;
}

inline std::string TitleOf(Display* display, Window w) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(display, w, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False, AnyPropertyType,
                         &type, &format, &count, &after, &data) == Success && data) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return title;
}

// A shown top-level window that Matches(window, attributes), the topmost of
// them; 0 when none.
template <class F>
Window FindTopLevel(Display* display, F Matches) {
  Window root, parent, *children = nullptr, found = 0;
  unsigned count = 0;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
        Matches(children[i], attributes))
      found = children[i];
  }
  if (children) XFree(children);
  return found;
}

inline Window FindTitled(Display* display, const std::string& title) {
  return FindTopLevel(display, [&](Window w, const XWindowAttributes&) { return TitleOf(display, w) == title; });
}

inline void PointAt(Display* display, Window w, int x, int y) {
  int rootX, rootY;
  Window child;
  XTranslateCoordinates(display, w, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(display, -1, rootX, rootY, 0);
}

// Times clicks of the button at a point of the window; two make a double click.
inline void FakeClick(Display* display, Window w, int x, int y, unsigned button, int times = 1) {
  PointAt(display, w, x, y);
  for (int i = 0; i < times; ++i) {
    XTestFakeButtonEvent(display, button, True, 0);
    XTestFakeButtonEvent(display, button, False, 0);
  }
  XFlush(display);
}

// A key, with a modifier key held when one is given.
inline void FakeKey(Display* display, KeySym sym, KeySym modifier = NoSymbol) {
  const KeyCode mod = modifier != NoSymbol ? XKeysymToKeycode(display, modifier) : 0;
  const KeyCode key = XKeysymToKeycode(display, sym);
  if (mod) XTestFakeKeyEvent(display, mod, True, 0);
  XTestFakeKeyEvent(display, key, True, 0);
  XTestFakeKeyEvent(display, key, False, 0);
  if (mod) XTestFakeKeyEvent(display, mod, False, 0);
  XFlush(display);
}

// What a window manager sends when its close box is clicked.
inline void CloseFromTheWindowManager(Display* display, Window w) {
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = w;
  close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  XSendEvent(display, w, False, NoEventMask, &close);
  XFlush(display);
}

// In a forked child: becomes the program of Args (looked up on PATH when the
// first names no folder).
[[noreturn]] inline void ExecChild(std::vector<std::string> Args) {
  std::vector<char*> argv;
  for (std::string& arg : Args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

// A program run for a test; still running when the object goes, it is ended.
class TProgram {
public:
  explicit TProgram(std::vector<std::string> Args) {
    FChild = fork();
    if (FChild == 0) ExecChild(std::move(Args));
  }
  TProgram(const TProgram&) = delete;
  TProgram& operator=(const TProgram&) = delete;
  ~TProgram() {
    if (FChild > 0 && !FExitCode) {
      kill(FChild, SIGTERM);
      waitpid(FChild, nullptr, 0);
    }
  }

  bool Started() const { return FChild > 0; }
  pid_t Pid() const { return FChild; }
  // The exit code once the program has ended (-1 when a signal ended it); none
  // when it still runs after a few seconds.
  std::optional<int> WaitForExit() {
    Eventually([&] {
      int status;
      if (waitpid(FChild, &status, WNOHANG) == FChild) FExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return FExitCode.has_value();
    });
    return FExitCode;
  }

private:
  pid_t FChild = -1;
  std::optional<int> FExitCode;
};

// A virtual X server of a test's own (Xvfb, with Extra arguments such as
// "-extension MIT-SHM"), ended when the object goes.
class TVirtualServer {
public:
  explicit TVirtualServer(std::vector<std::string> Extra) {
    int ready[2];
    if (pipe(ready) != 0) return;
    FChild = fork();
    if (FChild == 0) {
      // Xvfb writes its display number to descriptor 3 once it takes connections.
      dup2(ready[1], 3);
      if (std::freopen("/dev/null", "w", stderr) == nullptr) _exit(127);
      std::vector<std::string> args{"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
      args.insert(args.end(), Extra.begin(), Extra.end());
      ExecChild(std::move(args));
    }
    close(ready[1]);
    char c;
    std::string number;
    while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (!number.empty()) FName = ":" + number;
  }
  TVirtualServer(const TVirtualServer&) = delete;
  TVirtualServer& operator=(const TVirtualServer&) = delete;
  ~TVirtualServer() {
    if (FChild <= 0) return;
    kill(FChild, SIGTERM);
    waitpid(FChild, nullptr, 0);
  }

  // The display's name (":N"); empty when the server did not start.
  const std::string& Name() const { return FName; }

private:
  pid_t FChild = -1;
  std::string FName;
};

}  // namespace vcl::xtest
