// Timers on the program's clock: they fire as time passes, in order, and only
// when time is let pass (a script's wait, a display's waiting).
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Script.h"
#include "platform/ui/StdCtrls.h"
#include "tests/ui/UiTestSupport.h"

using namespace vcl;

namespace {

// The handler counts its ticks and writes the count and the clock into the label. At the third
// tick it disables its own timer.
class TTickForm : public TForm {
  VCL_CLASS(TTickForm, TForm)

public:
  using TForm::TForm;

  TTimer* Clock = nullptr;
  TLabel* Ticks = nullptr;
  int count = 0;

  void ClockTimer(TObject*) {
    ++count;
    Ticks->SetCaption(std::to_string(count) + " at " + std::to_string(Application->Clock()));
    if (count == 3) Clock->SetEnabled(false);
  }
};

// The published names match the resource's Clock and Ticks objects and its OnTimer = ClockTimer.
// Reading the resource fills both fields and binds the handler.
VCL_PUBLISHED(TTickForm) {
  p.Field("Clock", &TTickForm::Clock);
  p.Field("Ticks", &TTickForm::Ticks);
  p.Method("ClockTimer", &TTickForm::ClockTimer);
}

// At 250 milliseconds the ticks come at 250, 500 and 750. After that the handler has disabled the
// timer.
constexpr char kTickFormText[] = R"(object TickForm: TTickForm
  Caption = 'Ticks'
  object Ticks: TLabel
    Caption = 'none'
  end
  object Clock: TTimer
    Interval = 250
    OnTimer = ClockTimer
  end
end
)";

class Timers : public vcl::testing::UiTest {
protected:
  // A timer that writes its name and the clock into log when it fires.
  TTimer* Make(TComponent* owner, const std::string& name, int interval) {
    auto* timer = new TTimer(owner);
    timer->SetName(name);
    timer->SetInterval(interval);
    timer->SetOnTimer(TNotifyEvent(this, &Timers::Fired));
    return timer;
  }
  void Fired(TObject* Sender) {
    log.push_back(static_cast<TComponent*>(Sender)->Name() + "@" + std::to_string(Application->Clock()));
  }
  // Advances the program's clock and then runs whatever became due.
  void Pass(int ms) {
    Application->PassTime(ms);
    Application->ProcessMessages();
  }
  std::vector<std::string> log;
};

TEST_F(Timers, FireInOrderOfTheirTimeAsTimePasses) {
  TComponent owner(nullptr);
  Make(&owner, "A", 300);
  Make(&owner, "B", 500);
  EXPECT_EQ(Application->NextTimerIn(), 300);
  Pass(299);
  EXPECT_TRUE(log.empty());
  // 299 + 1201 brings the clock to 1500. A fires every 300 and B every 500. At 1500 both are due,
  // and A was made first.
  Pass(1201);
  EXPECT_EQ(log, (std::vector<std::string>{"A@300", "B@500", "A@600", "A@900", "B@1000", "A@1200", "A@1500",
                                           "B@1500"}))
      << "timers of one time fire in the order they were set";
  EXPECT_EQ(Application->Clock(), 1500);
}

TEST_F(Timers, StartAgainWhenChangedAndStopWhenDisabledOrFreed) {
  auto owner = std::make_unique<TComponent>(nullptr);
  TTimer* a = Make(owner.get(), "A", 100);
  Pass(50);
  // A trace of the log. A fires at 100. SetInterval(200) at 100 would next fire at 300, but the
  // timer is disabled at 250. Re-enabled at 1250, it counts anew and fires at 1450, 1650 and 1850.
  // Deleting it at 1950 ends it. B has no handler, so nothing runs.
  a->SetInterval(100);  // the same value: the count goes on
  Pass(50);
  a->SetInterval(200);  // counts from now
  Pass(150);
  a->SetEnabled(false);
  Pass(1000);
  a->SetEnabled(true);
  Pass(200);
  TTimer* b = Make(owner.get(), "B", 0);  // no interval: never fires
  Pass(500);
  delete a;
  b->SetOnTimer({});
  b->SetInterval(10);
  Pass(500);
  EXPECT_EQ(log, (std::vector<std::string>{"A@100", "A@1450", "A@1650", "A@1850"}));
  EXPECT_EQ(Application->NextTimerIn(), -1) << "a timer without OnTimer does not run";
}

TEST_F(Timers, AHandlerMayFreeItsTimerAndItsExceptionIsReported) {
  auto* timer = new TTimer(nullptr);
  timer->SetInterval(10);
  int fired = 0;
  struct TFreer {
    TTimer* timer;
    int& fired;
    void Fire(TObject*) {
      // The second tick throws and is reported. The timer keeps running, and on the third tick the
      // handler frees it, so nothing fires again in the remaining 70 ms.
      if (++fired == 2) throw EConvertError("tick failed");
      if (fired == 3) delete timer;
    }
  } freer{timer, fired};
  timer->SetOnTimer(TNotifyEvent(&freer, &TFreer::Fire));
  Pass(100);
  EXPECT_EQ(fired, 3);
  EXPECT_EQ(reported, (std::vector<std::string>{"tick failed"}));
}

TEST_F(Timers, AScriptWaitLetsTimeRunAndAFormReadsItsTimer) {
  vcl::testing::TTestFormResource resource{kTickFormText};
  std::ostringstream transcript;
  Application->SetDisplay(std::make_unique<TScriptDisplay>(
      std::make_unique<std::istringstream>("dump\nwait 600\ndump\nwait 2000\ndump\nwait -1\n"), transcript));
  auto* form = Application->CreateForm<TTickForm>();
  std::ostringstream errors;
  // std::cerr is swapped for a local buffer during Run and restored after, so nothing Run writes
  // there reaches the test's output.
  std::streambuf* saved = std::cerr.rdbuf(errors.rdbuf());
  Application->Run();
  std::cerr.rdbuf(saved);
  EXPECT_EQ(form->count, 3) << "the handler disabled its timer at the third tick";
  EXPECT_EQ(transcript.str(), R"(> dump
TickForm "Ticks"
  TLabel Ticks "none"
> wait 600
> dump
TickForm "Ticks"
  TLabel Ticks "2 at 500"
> wait 2000
> dump
TickForm "Ticks"
  TLabel Ticks "3 at 750"
> wait -1
! line 6: wait -1: wait takes a whole number of milliseconds, not '-1'
)");
  EXPECT_EQ(Application->ExitCode(), 1);
}

TEST_F(Timers, AModalLoopWithoutInputOrDisplayRaisesEvenWithATimerRunning) {
  TForm form(nullptr);
  form.SetName("Waiting");
  Make(&form, "A", 100);
  // With no input and no display, ShowModal throws instead of waiting, so A's clock never
  // advances.
  EXPECT_THROW(form.ShowModal(), EInvalidOperation);
  EXPECT_TRUE(log.empty()) << "nothing lets time pass without a display";
}

}  // namespace
