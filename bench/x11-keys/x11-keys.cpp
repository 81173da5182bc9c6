// Presses keys on an X server through XTest, one chord every DELAY
// milliseconds, the way bench/x11-steps needs: the key codes are looked up
// once, so the server does no more work a key than taking it. (xdotool asks
// for the keyboard's mapping and state again for every key, which costs the
// server more than the program under test spends on a step.)
//
// With --idle it is the other end instead: the cheapest program that takes
// keys, a window that reads its events and does nothing with them. What it
// costs is what any X program pays for a key on the machine, before it does
// anything with it.
//
// Usage: x11-keys DELAY CHORD...   e.g. x11-keys 20 alt+n alt+b alt
//        x11-keys --idle TITLE     until it is killed
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// A word of a chord as the X server names its key: "alt" is the left Alt key.
KeySym SymbolOf(const std::string& Word) {
  static const std::map<std::string, std::string> aliases = {
      {"alt", "Alt_L"}, {"ctrl", "Control_L"}, {"shift", "Shift_L"}, {"enter", "Return"}, {"esc", "Escape"}};
  auto alias = aliases.find(Word);
  KeySym sym = XStringToKeysym(alias != aliases.end() ? alias->second.c_str() : Word.c_str());
  if (sym == NoSymbol) throw std::runtime_error("no key is named '" + Word + "'");
  return sym;
}

using TChord = std::vector<KeyCode>;

TChord ChordOf(Display* X, const std::string& Text) {
  TChord chord;
  for (std::size_t start = 0; start <= Text.size();) {
    std::size_t plus = Text.find('+', start);
    if (plus == std::string::npos) plus = Text.size();
    KeyCode code = XKeysymToKeycode(X, SymbolOf(Text.substr(start, plus - start)));
    if (code == 0) throw std::runtime_error("the keyboard has no key for '" + Text + "'");
    chord.push_back(code);
    start = plus + 1;
  }
  return chord;
}

// Presses the keys in order and releases them in reverse, as fingers do.
void Press(Display* X, const TChord& Chord) {
  for (KeyCode code : Chord) XTestFakeKeyEvent(X, code, True, CurrentTime);
  for (auto code = Chord.rbegin(); code != Chord.rend(); ++code) XTestFakeKeyEvent(X, *code, False, CurrentTime);
  XFlush(X);
}

[[noreturn]] void ReadEventsForever(Display* X, const char* Title) {
  Window w = XCreateSimpleWindow(X, DefaultRootWindow(X), 0, 0, 400, 300, 0, 0, 0);
  XStoreName(X, w, Title);
  XSelectInput(X, w, KeyPressMask | KeyReleaseMask | ExposureMask | FocusChangeMask);
  XMapWindow(X, w);
  for (XEvent event;;) XNextEvent(X, &event);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "Usage: %s DELAY CHORD...\n       %s --idle TITLE\n", argv[0], argv[0]);
    return 2;
  }
  Display* x = XOpenDisplay(nullptr);
  if (!x) {
    std::fprintf(stderr, "x11-keys: cannot open the display '%s'\n", XDisplayName(nullptr));
    return 1;
  }
  if (std::string(argv[1]) == "--idle") ReadEventsForever(x, argv[2]);
  int code = 0;
  try {
    const auto delay = std::chrono::milliseconds(std::stoi(argv[1]));
    std::map<std::string, TChord> chords;
    for (int i = 2; i < argc; ++i) chords.emplace(argv[i], ChordOf(x, argv[i]));
    for (int i = 2; i < argc; ++i) {
      Press(x, chords.at(argv[i]));
      std::this_thread::sleep_for(delay);
    }
    XSync(x, False);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "x11-keys: %s\n", e.what());
    code = 1;
  }
  XCloseDisplay(x);
  return code;
}
