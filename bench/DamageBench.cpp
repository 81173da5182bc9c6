// Drawing only what changed, as a window does before it waits for input:
// the input is handled, then the form's damage is painted. An event that
// changes nothing, one character typed into an edit box and into a memo,
// and one Next or Back step of the demo wizard painted from its damage
// (against BM_RepaintAfterNext, which paints the whole form and compares).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "demo/vxWizards1.h"
#include "platform/display/Looks.h"
#include "platform/ui/Application.h"

using namespace vcl;

namespace {

void Settle() {
  while (Application->MessagePending()) Application->HandleMessage();
}

// The demo's wizard, shown, with its picture painted.
class TShownWizard {
public:
  TShownWizard() {
    FWizard.reset(TCustomForm::Create<vx::TvxWizard1>(nullptr));
    FWizard->Show();
    Settle();
    RepaintForm(*FWizard, FPicture);
  }
  ~TShownWizard() { FWizard->Hide(); }
  vx::TvxWizard1& Wizard() { return *FWizard; }
  // What the window does before it waits: paints the damage; the number of pixels painted.
  std::int64_t Paint() {
    std::int64_t pixels = 0;
    for (const TRect& r : RepaintForm(*FWizard, FPicture)) pixels += std::int64_t{r.Width()} * r.Height();
    return pixels;
  }

private:
  std::unique_ptr<vx::TvxWizard1> FWizard;
  TFramebuffer FPicture;
};

void BM_EventThatChangesNothing(benchmark::State& state) {
  TShownWizard shown;
  const TPoint overLabel = shown.Wizard().Label1->ClientOriginInForm();
  std::int64_t pixels = 0;
  for (auto _ : state) {
    if (state.range(0) == 0)
      Application->Input().PressKey(VK_MENU);
    else
      Application->Input().MouseMove(&shown.Wizard(), {overLabel.X + 2, overLabel.Y + 2});
    Settle();
    pixels += shown.Paint();
  }
  state.counters["pixels"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
  state.SetLabel(state.range(0) == 0 ? "Alt alone" : "mouse over a label");
}
BENCHMARK(BM_EventThatChangesNothing)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A character typed, then taken back with Backspace: each is one key and one paint.
void BM_TypeOneCharacterAndPaint(benchmark::State& state) {
  TShownWizard shown;
  Application->Input().PressKey('N', {ssAlt});
  Settle();
  shown.Paint();
  std::int64_t pixels = 0;
  bool typed = false;
  for (auto _ : state) {
    if (typed)
      Application->Input().PressKey(VK_BACK);
    else
      Application->Input().TypeText("7");
    typed = !typed;
    Settle();
    pixels += shown.Paint();
  }
  state.counters["pixels"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TypeOneCharacterAndPaint)->Unit(benchmark::kMicrosecond);

// Only the painting of one character's damage in the edit box.
void BM_PaintAfterOneCharacter(benchmark::State& state) {
  TShownWizard shown;
  Application->Input().PressKey('N', {ssAlt});
  Settle();
  shown.Paint();
  TEdit& edit = *shown.Wizard().Edit123;
  for (auto _ : state) {
    state.PauseTiming();
    edit.Invalidate();
    state.ResumeTiming();
    shown.Paint();
  }
}
BENCHMARK(BM_PaintAfterOneCharacter)->Unit(benchmark::kMicrosecond);

// A memo of Lines lines of text, focused, one character typed and taken back.
void BM_MemoRepaintAfterOneCharacter(benchmark::State& state) {
  std::unique_ptr<TForm> form(new TForm(nullptr));
  form->SetBounds(0, 0, 500, 400);
  form->Font()->SetName("Tahoma");
  auto* memo = new TMemo(form.get());
  memo->SetParent(form.get());
  memo->SetAlign(alClient);
  std::string text;
  for (int i = 0; i < state.range(0); ++i) text += "Line " + std::to_string(i) + " of the memo, with some words\n";
  memo->SetText(text);
  form->Show();
  memo->SetFocus();
  Settle();
  TFramebuffer picture;
  RepaintForm(*form, picture);
  bool typed = false;
  for (auto _ : state) {
    if (typed)
      form->DispatchKey(VK_BACK, {});
    else
      form->DispatchText("x");
    typed = !typed;
    RepaintForm(*form, picture);
  }
  form->Hide();
}
BENCHMARK(BM_MemoRepaintAfterOneCharacter)->Arg(20)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One Next or Back step: the page changes, the buttons and the caption follow.
void BM_StepPaintedFromDamage(benchmark::State& state) {
  TShownWizard shown;
  vx::TvxWizard1& wizard = shown.Wizard();
  vx::TvxWizardPage* pages[] = {wizard.WizardStartPage, wizard.vxWizardPageDemo};
  int step = 0;
  std::int64_t pixels = 0;
  for (auto _ : state) {
    wizard.SetCurrentPage(pages[++step % 2]);
    pixels += shown.Paint();
  }
  state.counters["pixels"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepPaintedFromDamage)->Unit(benchmark::kMicrosecond);

}  // namespace
