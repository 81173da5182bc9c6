// Typing into an edit box: each character costs the same however long the
// text already is, so typing N characters is linear in N.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"

using namespace vcl;

namespace {

void BM_TypeIntoEdit(benchmark::State& state) {
  const std::string text(static_cast<std::size_t>(state.range(0)), 'x');
  std::unique_ptr<TForm> form(new TForm(nullptr));
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  form->Show();
  form->SetActiveControl(edit);
  for (auto _ : state) {
    state.PauseTiming();
    edit->SetText("");
    state.ResumeTiming();
    form->DispatchText(text);
  }
  benchmark::DoNotOptimize(edit->Text().size());
  form->Hide();
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_TypeIntoEdit)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Complexity()->Unit(benchmark::kMillisecond);
