// The terminal display on a pseudo-terminal: what it does to the terminal,
// and how keys, clicks, a popup menu and a message box reach the application.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/display/TerminalDisplay.h"
#include "tests/display/TerminalTestForm.h"

using namespace vcl;

namespace {

// Both ends of a pseudo-terminal of 44×14 cells: the display gets the
// terminal's end, the test plays the person at the other.
class TPseudoTerminal {
public:
  TPseudoTerminal() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) throw std::runtime_error("no pty");
    terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    if (terminal < 0) throw std::runtime_error("no pty");
    winsize size{14, 44, 0, 0};
    ::ioctl(master, TIOCSWINSZ, &size);
    ::fcntl(master, F_SETFL, O_NONBLOCK);
  }
  ~TPseudoTerminal() {
    ::close(terminal);
    if (master >= 0) ::close(master);
  }
  void Type(const std::string& Bytes) const { ASSERT_EQ(::write(master, Bytes.data(), Bytes.size()), ssize_t(Bytes.size())); }
  // What the program wrote since the last look.
  std::string Output() const {
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    return out;
  }

  int master = -1;
  int terminal = -1;
};

class TerminalDisplay : public vcl::testing::TerminalFormTest {
protected:
  void SetUp() override {
    TerminalFormTest::SetUp();
    ::tcgetattr(pty.terminal, &before);
    Application->SetDisplay(std::make_unique<TTerminalDisplay>(pty.terminal, pty.terminal));
    form->Show();
  }
  void TearDown() override {
    Application->SetDisplay(nullptr);
    TerminalFormTest::TearDown();
  }
  // The person types Bytes; the display takes them and the application handles
  // what they queued. Bytes must queue something for the application.
  void Step(const std::string& Bytes) {
    pty.Type(Bytes);
    ::alarm(20);  // input that queues nothing would wait for ever: end the test instead
    ASSERT_TRUE(Application->Display().WaitForInput(*Application));
    ::alarm(0);
    Application->ProcessMessages();
    screen += pty.Output();
  }
  // The press and release of a mouse button on the cell where a 44×14 picture of the form shows Text.
  std::string ClickOn(std::string_view Text, int Button = 0) {
    TCellGrid grid(44, 14);
    TCellPainter(grid).PaintForm(*form, true);
    std::string text = grid.ToText();
    std::size_t at = text.find(Text);
    EXPECT_NE(at, std::string::npos) << Text;
    const std::u32string before = Utf8CodePoints(text.substr(0, at));
    const int row = static_cast<int>(std::count(before.begin(), before.end(), U'\n'));
    const int col = static_cast<int>(before.size() - (before.rfind(U'\n') + 1));
    const std::string cell = std::to_string(col + 1) + ";" + std::to_string(row + 1);
    return "\x1b[<" + std::to_string(Button) + ";" + cell + "M\x1b[<" + std::to_string(Button) + ";" + cell + "m";
  }

  TPseudoTerminal pty;
  termios before{};
  std::string screen;
};

TEST_F(TerminalDisplay, TakesTheTerminalOverAndGivesItBackAsItWas) {
  termios raw{};
  ::tcgetattr(pty.terminal, &raw);
  EXPECT_FALSE(raw.c_lflag & ICANON);
  EXPECT_FALSE(raw.c_lflag & ECHO);
  EXPECT_TRUE(raw.c_lflag & ISIG) << "Ctrl+C still stops the program";
  const std::string started = pty.Output();
  EXPECT_NE(started.find("\x1b[?1049h"), std::string::npos) << "the alternate screen";
  EXPECT_NE(started.find("\x1b[?1006h"), std::string::npos) << "mouse reports";

  Application->SetDisplay(nullptr);
  termios after{};
  ::tcgetattr(pty.terminal, &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  const std::string ended = pty.Output();
  EXPECT_NE(ended.find("\x1b[?1049l"), std::string::npos) << "the shell's screen back";
  EXPECT_NE(ended.find("\x1b[?25h"), std::string::npos) << "the cursor back";
}

TEST_F(TerminalDisplay, DeliversKeysTypingAndClicksThroughTheInputDriver) {
  Step("Bob");  // the text was selected as the focus arrived: typing replaces it
  EXPECT_EQ(form->Edit->Text(), "Bob");
  Step("\x7f\x7fé");
  EXPECT_EQ(form->Edit->Text(), "Bé");
  Step("\x1bs");  // Alt+S, the accelerator of Slow
  EXPECT_TRUE(form->Slow->Checked());
  Step(ClickOn("Two"));
  Step("\r");  // Enter presses the default button
  EXPECT_EQ(form->log, (std::vector<std::string>{"list Two", "OK"}));
  EXPECT_NE(screen.find("Settings"), std::string::npos);
}

TEST_F(TerminalDisplay, TwoQuickClicksOnOneControlMakeADoubleClick) {
  struct TLog {
    std::vector<std::string>& log;
    void Double(TObject*) { log.push_back("double"); }
  } log{form->log};
  form->List->SetOnDblClick(TNotifyEvent(&log, &TLog::Double));
  Step(ClickOn("Two") + ClickOn("Two"));
  EXPECT_EQ(form->log, (std::vector<std::string>{"list Two", "list Two", "double"}));
  form->List->SetOnDblClick({});
}

TEST_F(TerminalDisplay, OpensAPopupMenuOnTheRightButtonAndChoosesFromIt) {
  Step(ClickOn("One", 2));
  EXPECT_EQ(form->Menu->PopupComponent(), form->List);
  Step("\x1b[B\r");  // Down, past the separator, to Wrap lines, and Enter
  EXPECT_NE(screen.find("Ctrl+C"), std::string::npos) << "the menu is drawn";
  EXPECT_EQ(form->log, std::vector<std::string>{"wrap"});
  Step("\r");  // the menu is closed: Enter goes to the form again
  EXPECT_EQ(form->log, (std::vector<std::string>{"wrap", "OK"}));
}

TEST_F(TerminalDisplay, ShowsAnExceptionUntilAKeyDismissesIt) {
  Application->Display().ShowException("Demo", "Something went wrong");
  // The message box takes the keys until Enter dismisses it; the second Enter reaches the form.
  Step("x\r\r");
  EXPECT_NE(screen.find("Something went wrong"), std::string::npos);
  EXPECT_EQ(form->Edit->Text(), "Ada");
  EXPECT_EQ(form->log, std::vector<std::string>{"OK"});
}

TEST_F(TerminalDisplay, EndsTheApplicationWhenTheTerminalGoesAway) {
  ::close(pty.master);
  pty.master = -1;
  EXPECT_TRUE(Application->Display().WaitForInput(*Application));
  EXPECT_TRUE(Application->Terminated());
}

}  // namespace
