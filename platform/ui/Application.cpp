/*
 * Parses the program's options, picks the display, and runs one message loop. The loop drains a
 * FIFO queue of posted actions, runs the shown forms' action updates when the queue is empty, and
 * otherwise waits on the display. A clock that moves only through PassTime fires timers; their
 * catch-up work runs as a queued message when a timer could come due. Every exception escaping a
 * message, timer or action update goes through HandleException. A static object creates the Screen
 * and Application pointers when the library loads and deletes the application before the screen at
 * the end.
 */
#include "platform/ui/Application.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <string_view>

#include "platform/core/FormReader.h"
#include "platform/core/Reflection.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Script.h"

namespace vcl {

VCL_PUBLISHED(TApplication) {}

TApplication::TApplication(TComponent* AOwner)
    : TComponent(AOwner), FDisplay(std::make_unique<TNullDisplay>()), FInput(*this) {}

TApplication::~TApplication() {
  // The forms go first, while the display and the queue they use are still here.
  DestroyOwnedComponents();
}

void TApplication::DestroyOwnedComponents() {
  while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
}

namespace {

// "--name value" or "--name=value"; advances i past what it used.
bool Option(std::string_view name, int argc, const char* const* argv, int& i, std::string& value) {
  std::string_view arg = argv[i];
  // The bare form takes the next argument: with argv {"prog","--script","a.txt"} and i=1, value
  // becomes "a.txt" and i becomes 2, so the caller's ++i moves on to 3.
  if (arg == name) {
    if (i + 1 >= argc) throw EInvalidOperation("The option " + std::string(name) + " needs a value");
    value = argv[++i];
    return true;
  }
  // The joined form needs '=' right after the name, so "--script=a.txt" gives "a.txt" while
  // "--scripts" does not match.
  if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
    value = arg.substr(name.size() + 1);
    return true;
  }
  return false;
}

TApplication::TAnswersRunner& AnswersRunner() {
  // A function-local static, built on first use, so SetAnswersRunner works before any application
  // exists and all instances share one runner.
  static TApplication::TAnswersRunner runner;
  return runner;
}

}  // namespace

void TApplication::SetAnswersRunner(TAnswersRunner Runner) { AnswersRunner() = std::move(Runner); }

void TApplication::Initialize(int argc, const char* const* argv) {
  // Drops argv[0]; std::min keeps the argc 0 call of Initialize() to the empty range
  // argv+0..argv+0.
  FArguments.assign(argv + std::min(argc, 1), argv + argc);
  // Each argument is tried against every option in turn; one that matches none stays only in
  // FArguments for HasOption, with no error.
  for (int i = 1; i < argc; ++i)
    if (!Option("--script", argc, argv, i, FScriptFile) && !Option("--answers", argc, argv, i, FAnswersFile) &&
        !Option("--coverage", argc, argv, i, FCoverageFile))
      Option("--display", argc, argv, i, FDisplayName);
  // Opening an ofstream truncates the file, so each run starts with an empty coverage file, and an
  // unwritable path fails here rather than at the end.
  if (!FCoverageFile.empty() && !std::ofstream(FCoverageFile, std::ios::binary))
    throw EInvalidOperation("Cannot write the coverage to " + FCoverageFile);
  if (!FAnswersFile.empty()) {
    if (!FScriptFile.empty()) throw EInvalidOperation("The options --answers and --script exclude each other");
    // An answered run shows no window.
    SetDisplay(nullptr);
    return;
  }
  std::unique_ptr<IDisplay> display = CreateDisplay(FDisplayName, !FScriptFile.empty());
  if (!FScriptFile.empty()) display = OpenScript(FScriptFile, std::move(display));
  SetDisplay(std::move(display));
}

bool TApplication::HasOption(std::string_view Option) const {
  return std::ranges::find(FArguments, Option) != FArguments.end();
}

void TApplication::SetDisplay(std::unique_ptr<IDisplay> Display) {
  // A null display is replaced by TNullDisplay, so FDisplay is never null; the screen size follows
  // each new display.
  FDisplay = Display ? std::move(Display) : std::make_unique<TNullDisplay>();
  Screen->SetSize(FDisplay->ScreenSize());
}

void TApplication::Run() {
  if (!FAnswersFile.empty()) {
    if (!AnswersRunner()) throw EInvalidOperation("This program has no wizard to run from --answers " + FAnswersFile);
    FExitCode = AnswersRunner()(FAnswersFile);
    return;
  }
  if (!FMainForm) return;
  FMainForm->Show();
  // HandleMessage returns false only when nothing is queued and the display says no input can
  // come, so raising here avoids spinning forever.
  while (!FTerminated)
    if (!HandleMessage()) {
      // FMainForm may have been cleared by Notification when the main form was destroyed.
      std::string name = FMainForm ? FMainForm->Name() : std::string("the application");
      throw EInvalidOperation("The main form " + name +
                              " waits for input, but none is queued and no display is attached");
    }
  FDisplay->RunEnded(*this);
}

void TApplication::ProcessMessages() {
  while (!FQueue.empty()) ProcessOne();
}

bool TApplication::HandleMessage() {
  // Action updates run only on an empty queue, and the queue is checked again because an OnUpdate
  // handler may post messages.
  if (FQueue.empty()) Idle();
  if (!FQueue.empty()) {
    ProcessOne();
    return true;
  }
  return FDisplay->WaitForInput(*this);
}

void TApplication::Idle() {
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* form = Screen->Forms(i);
    if (!form->Showing() || form->Designer()) continue;
    try {
      UpdateFormActions(*form);
    } catch (...) {
      HandleException(form);
    }
  }
}

// ---- time ------------------------------------------------------------------------

void TApplication::PassTime(std::int64_t Ms) {
  // Zero or negative time is ignored.
  if (Ms <= 0) return;
  // With no timer coming due, and no time still waiting in the queue, the clock moves at once.
  std::int64_t next = NextTimerIn();
  // With the clock at 100 and a timer due at 150, PassTime(30) moves the clock straight to 130.
  // PassTime(80) is queued instead, and while that time is pending a later PassTime(10) is queued
  // too, so time never overtakes queued time.
  if (FTimePending == 0 && (next < 0 || next > Ms)) {
    FClock += Ms;
    return;
  }
  FTimePending += Ms;
  PostMessage(nullptr, [this, Ms] {
    FTimePending -= Ms;
    AdvanceClock(Ms);
  });
}

void TApplication::AdvanceClock(std::int64_t Ms) {
  const std::int64_t until = FClock + Ms;
  // Timer due at 100 with interval 100, clock 0, Ms 250: it fires at 100 (due becomes 200), again
  // at 200 (due 300), then none is due by 250.
  while (TTimerEntry* timer = NextDue(until)) {
    FClock = std::max(FClock, timer->due);
    // Due again one interval on; a handler that took long does not make it fire twice.
    timer->due = std::max(timer->due + timer->interval, FClock + 1);
    std::function<void()> action = timer->action;  // the handler may kill the timer
    TComponent* target = timer->target.Get();
    try {
      action();
    } catch (...) {
      HandleException(target ? static_cast<TObject*>(target) : this);
    }
    while (!FQueue.empty() && !FTerminated) ProcessOne();
    if (FTerminated) break;
  }
  // The clock ends at the requested time even when no timer fired or the loop broke off.
  FClock = std::max(FClock, until);
}

TApplication::TTimerEntry* TApplication::NextDue(std::int64_t Until) {
  // Timers whose target was destroyed are pruned lazily here rather than at destruction.
  std::erase_if(FTimers, [](const TTimerEntry& t) { return t.targeted && !t.target.Get(); });
  TTimerEntry* next = nullptr;
  for (TTimerEntry& t : FTimers)
    if (t.due <= Until && (!next || t.due < next->due || (t.due == next->due && t.id < next->id))) next = &t;
  return next;
}

TApplication::TTimerId TApplication::SetTimer(TComponent* Target, int Interval, std::function<void()> OnTimer) {
  Interval = std::max(Interval, 1);
  TTimerId id = FNextTimerId++;
  // The first firing is one interval after the current clock.
  FTimers.push_back({id, TComponentRef(Target), Target != nullptr, Interval, FClock + Interval, std::move(OnTimer)});
  return id;
}

void TApplication::KillTimer(TTimerId Id) {
  // An unknown or already removed id changes nothing.
  std::erase_if(FTimers, [Id](const TTimerEntry& t) { return t.id == Id; });
}

std::int64_t TApplication::NextTimerIn() const {
  std::int64_t next = -1;
  for (const TTimerEntry& t : FTimers)
    if ((!t.targeted || t.target.Get()) && (next < 0 || t.due - FClock < next)) next = std::max<std::int64_t>(t.due - FClock, 0);
  return next;
}

void TApplication::ProcessOne() {
  // The message leaves the queue before it runs, so its action may post or process further
  // messages.
  TMessage message = std::move(FQueue.front());
  FQueue.pop_front();
  TComponent* target = message.target.Get();
  // A targeted message whose target is gone is dropped without running.
  if (message.targeted && !target) return;
  try {
    message.action();
  } catch (...) {
    HandleException(target ? static_cast<TObject*>(target) : this);
  }
}

void TApplication::PostMessage(TComponent* Target, std::function<void()> Action) {
  FQueue.push_back({TComponentRef(Target), Target != nullptr, std::move(Action)});
}

void TApplication::HandleException(TObject* Sender) {
  auto report = [&](const Exception& e) {
    if (FOnException)
      FOnException(Sender, e);
    else
      ShowException(e);
  };
  try {
    // Rethrows the exception in flight, so this works only inside a catch block; EAbort is
    // swallowed and other kinds are wrapped in Exception.
    throw;
  } catch (const EAbort&) {
  } catch (const Exception& e) {
    report(e);
  } catch (const std::exception& e) {
    report(Exception(e.what()));
  } catch (...) {
    report(Exception("Unknown exception"));
  }
}

void TApplication::ShowException(const Exception& E) {
  std::cerr << E.Message() << '\n';
  FDisplay->ShowException(FTitle, E.Message());
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // Clears the pointer so Run and the error message in it never touch a destroyed main form.
  if (Operation == opRemove && AComponent == FMainForm) FMainForm = nullptr;
}

// ---- the program's screen and application object --------------------------

namespace {

// A reference of a form description to another form ("OtherForm") or to a
// component of it ("OtherForm.Menu").
TComponent* FindGlobalComponent(const std::string& Name) {
  // "OtherForm.Menu" gives dot 9, form "OtherForm" and component "Menu"; with no dot, substr(0,
  // npos) is the whole name and the form itself is returned.
  std::size_t dot = Name.find('.');
  TCustomForm* form = Screen->FindForm(std::string_view(Name).substr(0, dot));
  if (!form || dot == std::string::npos) return form;
  return form->FindComponent(std::string_view(Name).substr(dot + 1));
}

// Both live as long as the library; the application goes first at the end,
// freeing its forms while the screen that lists them is still there.
struct TGlobals {
  TScreen screen;
  TApplication* application;

  TGlobals() {
    // The published tables are built on first use and kept until the end;
    // building them now makes them outlive the forms freed below.
    TForm::StaticClass()->Published();
    Screen = &screen;
    application = new TApplication(nullptr);
    Application = application;
    TReader::FindGlobalComponent = FindGlobalComponent;
  }
  ~TGlobals() {
    // The application is deleted before the screen member is destroyed, so forms freed by it can
    // still reach the screen.
    delete Application;
    Application = nullptr;
    Screen = nullptr;
  }
};

}  // namespace

TScreen* Screen = nullptr;
TApplication* Application = nullptr;

// Runs the constructor during static initialization of this library.
static TGlobals globals;

}  // namespace vcl
