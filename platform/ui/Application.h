#pragma once
// The application object: creates the forms, runs the message loop, reports
// the exceptions that leave event handlers, and owns the display and the
// queue that all input goes through.
//
// A program reads like this:
//
//   int main(int argc, char** argv) {
//     vcl::Application->Initialize(argc, argv);  // --script FILE, --display NAME, --answers FILE
//     vcl::Application->SetTitle("Demo");
//     vcl::Application->CreateForm(MainForm);     // the first form created is the main form
//     vcl::Application->Run();                    // until the main form closes
//     return vcl::Application->ExitCode();
//   }
//
// Messages: input (from the input driver) and deferred work (a form's
// Release) wait in one queue. The loop takes them one at a time; when the
// queue is empty it asks the display to wait for input. An exception that
// leaves the handling of a message goes to HandleException and the loop goes on.
//
// Time: the loop owns the program's clock (milliseconds) and its timers. The
// clock moves only when it is told to (PassTime): a display that waits for a
// person lets the time pass that it waited, a script's `wait` line as much as
// it says, at once; timers that come due fire in order as the time passes.
// Nothing waits for a timer without a display: a loop with nothing queued and
// no display raises as before.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Events.h"
#include "platform/ui/ComponentRef.h"
#include "platform/ui/Display.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Input.h"

namespace vcl {

using TExceptionEvent = TEvent<TObject*, const Exception&>;

class TApplication : public TComponent {
  VCL_CLASS(TApplication, TComponent)

public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  // Reads the program's options: --script FILE (run from a script, no window,
  // transcript on standard output), --display NAME, --answers FILE and --coverage FILE;
  // attaches the display.
  // Raises EInvalidOperation for a script that cannot be opened or an unknown display.
  // --answers FILE runs no main form: Run hands the file to the answers
  // runner (which a layer above registers) and takes its exit code.
  void Initialize(int argc, const char* const* argv);
  void Initialize() { Initialize(0, nullptr); }
  const std::string& ScriptFile() const { return FScriptFile; }
  const std::string& AnswersFile() const { return FAnswersFile; }
  // --coverage FILE: emptied here; the layers above append what the run covers.
  const std::string& CoverageFile() const { return FCoverageFile; }
  using TAnswersRunner = std::function<int(const std::string& FileName)>;
  static void SetAnswersRunner(TAnswersRunner Runner);
  const std::string& DisplayName() const { return FDisplayName; }
  // Whether the program was started with Option (a display's own, such as
  // --plain), as Initialize saw the arguments.
  bool HasOption(std::string_view Option) const;

  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }

  // Creates a form owned by the application (both steps, Forms.h); Reference
  // is set before the form's descriptions are read, so its handlers may use
  // it. The first form created becomes the main form.
  template <class F>
  F* CreateForm(F*& Reference) {
    F* form = new F(this);
    Reference = form;
    try {
      TCustomForm::ConstructOrFree(form);
    } catch (...) {
      Reference = nullptr;
      throw;
    }
    if (!FMainForm) FMainForm = form;
    return form;
  }
  template <class F>
  F* CreateForm() {
    F* form = nullptr;
    return CreateForm(form);
  }
  TCustomForm* MainForm() const { return FMainForm; }

  // Shows the main form and handles messages until Terminate; returns at
  // once without a main form. Raises EInvalidOperation when there is no
  // input to wait for (nothing queued, no display, no script).
  void Run();
  // Handles every queued message, without waiting.
  void ProcessMessages();
  // Handles one message, waiting for input through the display when none is
  // queued; false when there was none and none can come.
  bool HandleMessage();
  void Terminate() { FTerminated = true; }
  bool Terminated() const { return FTerminated; }
  int ExitCode() const { return FExitCode; }
  void SetExitCode(int Value) { FExitCode = Value; }

  // Reports the exception being handled (call it from a catch block):
  // through OnException when set, else ShowException; EAbort is silent.
  void HandleException(TObject* Sender);
  // Writes the message on standard error and shows it through the display.
  void ShowException(const Exception& E);
  const TExceptionEvent& OnException() const { return FOnException; }
  void SetOnException(const TExceptionEvent& Value) { FOnException = Value; }

  // Queues Action for the message loop. With a Target, the action is dropped
  // when the target is destroyed before the loop gets to it.
  void PostMessage(TComponent* Target, std::function<void()> Action);
  bool MessagePending() const { return !FQueue.empty(); }

  // ---- time ----
  using TTimerId = std::uint64_t;
  // The program's clock: milliseconds since the application began.
  std::int64_t Clock() const { return FClock; }
  // Lets Ms milliseconds pass: the timers that come due fire in order of
  // their time (those of one time in the order they were set), from a queued
  // message, with the messages each posts handled before the next fires. When
  // none comes due, the clock moves at once.
  void PassTime(std::int64_t Ms);
  // Fires OnTimer every Interval milliseconds (at least 1) from now on, until
  // KillTimer. With a Target, the timer goes when the target is destroyed.
  TTimerId SetTimer(TComponent* Target, int Interval, std::function<void()> OnTimer);
  void KillTimer(TTimerId Id);
  // Milliseconds until the next timer is due (0 when one is due); -1 when
  // there is no timer.
  std::int64_t NextTimerIn() const;

  IDisplay& Display() const { return *FDisplay; }
  void SetDisplay(std::unique_ptr<IDisplay> Display);
  TInputDriver& Input() { return FInput; }

  void Notification(TComponent* AComponent, TOperation Operation) override;
  using TRemovalsOnly = TApplication;

private:
  struct TMessage {
    TComponentRef target;
    bool targeted = false;
    std::function<void()> action;
  };
  void ProcessOne();
  void DestroyOwnedComponents();
  // Nothing is queued: the actions of the shown forms update themselves.
  void Idle();
  void AdvanceClock(std::int64_t Ms);
  struct TTimerEntry {
    TTimerId id;
    TComponentRef target;
    bool targeted;
    int interval;
    std::int64_t due;
    std::function<void()> action;
  };
  // The due timer to fire first, or null.
  TTimerEntry* NextDue(std::int64_t Until);

  std::string FTitle;
  std::string FScriptFile;
  std::string FAnswersFile;
  std::string FCoverageFile;
  std::string FDisplayName;
  std::vector<std::string> FArguments;
  TCustomForm* FMainForm = nullptr;
  bool FTerminated = false;
  int FExitCode = 0;
  std::deque<TMessage> FQueue;
  std::unique_ptr<IDisplay> FDisplay;
  TInputDriver FInput;
  TExceptionEvent FOnException;
  std::int64_t FClock = 0;
  std::int64_t FTimePending = 0;  // passed by PassTime, waiting in the queue
  std::vector<TTimerEntry> FTimers;
  TTimerId FNextTimerId = 1;
};

// The application object of the program. It lives from the loading of this
// library to the program's end, when it frees the forms it still owns.
extern TApplication* Application;

}  // namespace vcl
