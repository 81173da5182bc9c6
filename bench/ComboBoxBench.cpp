// A combo box of 10,000 items: dropping its list down, and typing into a
// drop-down list to pick an item by its first letters, a key at a time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"

using namespace vcl;

namespace {

struct TComboForm {
  std::unique_ptr<TForm> form{new TForm(nullptr)};
  TComboBox* combo = nullptr;

  explicit TComboForm(int Items) {
    form->SetBounds(0, 0, 400, 300);
    combo = new TComboBox(form.get());
    combo->SetParent(form.get());
    combo->SetStyle(csDropDownList);
    combo->Items()->BeginUpdate();
    for (int i = 0; i < Items; ++i) combo->Items()->Add("Item " + std::to_string(i));
    combo->Items()->EndUpdate();
    form->Show();
    combo->SetFocus();
  }
  ~TComboForm() { form->Hide(); }
};

void BM_ComboDropDown(benchmark::State& state) {
  TComboForm f(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    f.combo->SetDroppedDown(true);
    f.combo->SetDroppedDown(false);
  }
}

// Each key narrows the search ("Item 9", "Item 99", ...) and the last item
// of the list is the one found, so every key scans the whole list.
void BM_ComboTypeToSelect(benchmark::State& state) {
  TComboForm f(static_cast<int>(state.range(0)));
  f.combo->SetDroppedDown(true);
  const std::string typed = "item " + std::to_string(state.range(0) - 1);
  for (auto _ : state) {
    f.combo->SetItemIndex(0);
    f.form->DispatchKey(VK_HOME, {});  // forgets what was typed before
    f.form->DispatchText(typed);
  }
  if (f.combo->ItemIndex() != state.range(0) - 1) state.SkipWithError("the typed item was not chosen");
  f.combo->SetDroppedDown(false);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(typed.size()));
}

}  // namespace

BENCHMARK(BM_ComboDropDown)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComboTypeToSelect)->Arg(10000)->Unit(benchmark::kMicrosecond);
