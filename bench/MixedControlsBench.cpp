// Painting a form of 1,000 controls of every common kind whole, as a window
// does when it first shows or is uncovered: buttons, check boxes, radio
// buttons, labels, edit boxes, combo boxes, list boxes, memos, progress bars
// and group boxes, in a grid.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/display/Looks.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

using namespace vcl;

namespace {

constexpr int kColumns = 40;
constexpr int kCellWidth = 64;
constexpr int kCellHeight = 40;

// Makes control number I (of the kind I picks) on Form in its grid cell.
void AddControl(TForm& Form, int I) {
  const std::string text = "Item " + std::to_string(I);
  TControl* control = nullptr;
  switch (I % 10) {
    case 0: { auto* c = new TButton(&Form); c->SetCaption(text); control = c; break; }
    case 1: { auto* c = new TCheckBox(&Form); c->SetCaption(text); c->SetChecked(I % 3 == 0); control = c; break; }
    case 2: { auto* c = new TRadioButton(&Form); c->SetCaption(text); control = c; break; }
    case 3: { auto* c = new TLabel(&Form); c->SetCaption(text); control = c; break; }
    case 4: { auto* c = new TEdit(&Form); c->SetText(text); control = c; break; }
    case 5: { auto* c = new TComboBox(&Form); c->Items()->Add(text); c->SetItemIndex(0); control = c; break; }
    case 6: { auto* c = new TListBox(&Form); c->Items()->Add(text); c->Items()->Add("Second"); control = c; break; }
    case 7: { auto* c = new TMemo(&Form); c->Lines()->Add(text); c->Lines()->Add("Second line"); control = c; break; }
    case 8: { auto* c = new TProgressBar(&Form); c->SetPosition(I % 100); control = c; break; }
    default: { auto* c = new TGroupBox(&Form); c->SetCaption(text); control = c; break; }
  }
  control->SetParent(&Form);
  control->SetBounds((I % kColumns) * kCellWidth + 2, (I / kColumns) * kCellHeight + 2, kCellWidth - 4,
                     kCellHeight - 4);
}

void BM_PaintMixedControls(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TForm form(nullptr);
  form.SetCaption("Mixed controls");
  form.SetClientWidth(kColumns * kCellWidth);
  form.SetClientHeight((count + kColumns - 1) / kColumns * kCellHeight);
  for (int i = 0; i < count; ++i) AddControl(form, i);
  TFramebuffer picture;
  RenderForm(form, picture);  // the glyphs are cached, as after a window's first paint
  for (auto _ : state) {
    RenderForm(form, picture);
    benchmark::DoNotOptimize(picture.Pixels().data());
  }
  state.counters["controls"] = count;
}
BENCHMARK(BM_PaintMixedControls)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
