#include "platform/display/TerminalSession.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/ui/Controls.h"

namespace vcl {

namespace {

constexpr std::string_view kEnter =
    "\x1b[?1049h"            // the alternate screen: the shell's lines come back at the end
    "\x1b[?7l"               // no wrap at the last column
    "\x1b[?25l"              // no cursor until an edit box shows its caret
    "\x1b[?1002h\x1b[?1006h" // mouse buttons and moves while one is down, reported with SGR coordinates
    "\x1b[2J";
constexpr std::string_view kLeave = "\x1b[0m\x1b[?1006l\x1b[?1002l\x1b[?7h\x1b[?25h\x1b[?1049l";

constexpr std::array kFatalSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE};

// What restoring needs, kept where a signal handler may reach it: only plain
// values and calls that are safe in a handler.
struct TRestore {
  volatile sig_atomic_t active = 0;
  int out = -1;
  int in = -1;
  termios saved{};
  int stderrSaved = -1;  // the real standard error
  int stderrKept = -1;   // where standard error goes meanwhile
  int resizePipe[2] = {-1, -1};
  struct sigaction previous[kFatalSignals.size()]{};
  struct sigaction previousWinch{};
};
TRestore restore;

void WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Safe in a signal handler.
void RestoreTerminal() {
  if (!restore.active) return;
  restore.active = 0;
  WriteAll(restore.out, kLeave.data(), kLeave.size());
  ::tcsetattr(restore.in, TCSAFLUSH, &restore.saved);
  if (restore.stderrSaved >= 0) {
    ::dup2(restore.stderrSaved, STDERR_FILENO);
    char buffer[4096];
    ::lseek(restore.stderrKept, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(restore.stderrKept, buffer, sizeof buffer)) > 0;)
      WriteAll(STDERR_FILENO, buffer, static_cast<std::size_t>(n));
    ::close(restore.stderrKept);
    ::close(restore.stderrSaved);
    restore.stderrKept = restore.stderrSaved = -1;
  }
}

void OnFatalSignal(int Signal) {
  const int saved = errno;
  RestoreTerminal();
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
    if (kFatalSignals[i] == Signal) ::sigaction(Signal, &restore.previous[i], nullptr);
  errno = saved;
  // The signal again, now with the handler the program had before: usually the end.
  ::raise(Signal);
}

void OnResize(int) {
  const int saved = errno;
  char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(restore.resizePipe[1], &byte, 1);
  errno = saved;
}

void InstallHandlers() {
  struct sigaction action{};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) ::sigaction(kFatalSignals[i], &action, &restore.previous[i]);
  action.sa_handler = OnResize;
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &action, &restore.previousWinch);
}

void RemoveHandlers() {
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) ::sigaction(kFatalSignals[i], &restore.previous[i], nullptr);
  ::sigaction(SIGWINCH, &restore.previousWinch, nullptr);
}

// Standard error goes to an anonymous file until the terminal is restored.
void KeepStandardError() {
  int kept = ::memfd_create("stderr", MFD_CLOEXEC);
  if (kept < 0) return;
  restore.stderrSaved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (restore.stderrSaved < 0 || ::dup2(kept, STDERR_FILENO) < 0) {
    ::close(kept);
    if (restore.stderrSaved >= 0) ::close(restore.stderrSaved);
    restore.stderrSaved = -1;
    return;
  }
  restore.stderrKept = kept;
}

}  // namespace

TTerminalSession::TTerminalSession(int In, int Out) : FIn(In), FOut(Out) {
  if (restore.active) throw EInvalidOperation("The terminal is in use by another display");
  termios raw{};
  if (::tcgetattr(In, &raw) != 0) throw EInvalidOperation("Standard input is not a terminal");
  if (::pipe2(restore.resizePipe, O_CLOEXEC | O_NONBLOCK) != 0)
    throw EInvalidOperation(std::string("Cannot watch the terminal's size: ") + std::strerror(errno));
  restore.saved = raw;
  restore.in = In;
  restore.out = Out;
  // Keys one at a time, unechoed and untranslated; Ctrl+C still interrupts.
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Suspending would leave the shell a terminal in raw mode.
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  InstallHandlers();
  restore.active = 1;
  ::tcsetattr(In, TCSAFLUSH, &raw);
  Write(kEnter);
  KeepStandardError();
}

TTerminalSession::~TTerminalSession() {
  RestoreTerminal();
  RemoveHandlers();
  for (int& fd : restore.resizePipe) {
    ::close(fd);
    fd = -1;
  }
}

TSize TTerminalSession::Size() const {
  winsize ws{};
  if (::ioctl(FOut, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) return {ws.ws_col, ws.ws_row};
  return {80, 24};
}

void TTerminalSession::Write(std::string_view Bytes) const { WriteAll(FOut, Bytes.data(), Bytes.size()); }

int TTerminalSession::ResizeFd() const { return restore.resizePipe[0]; }

bool TTerminalSession::TakeResize() const {
  bool resized = false;
  char buffer[64];
  while (::read(restore.resizePipe[0], buffer, sizeof buffer) > 0) resized = true;
  return resized;
}

}  // namespace vcl
