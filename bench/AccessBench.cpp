// The accessibility bus's view of a form of 1,000 controls (ten panels of a
// hundred buttons and edits): exposing it (every object made and read, as the
// bridge reads a new window), the look taken before each wait when nothing
// changed, and a focus change, with and without a listener on the events (as
// the bridge installs while a client listens).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/atspi/AtkObjects.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

using namespace vcl;
using namespace vcl::access;

namespace {

struct TBigForm {
  TBigForm() {
    if (!Application) Application = new TApplication(nullptr);
    form.reset(new TForm(nullptr));
    form->SetBounds(0, 0, 1000, 800);
    for (int p = 0; p < 10; ++p) {
      auto* panel = new TPanel(form.get());
      panel->SetParent(form.get());
      panel->SetBounds(0, p * 80, 1000, 80);
      for (int i = 0; i < 99; ++i) {
        TWinControl* c = i % 2 ? static_cast<TWinControl*>(new TEdit(form.get())) : new TButton(form.get());
        c->SetParent(panel);
        c->SetBounds((i % 33) * 30, (i / 33) * 25, 28, 23);
        c->SetCaption("Control " + std::to_string(p * 100 + i));
        controls.push_back(c);
      }
    }
    form->Show();
  }
  std::unique_ptr<TForm> form;
  std::vector<TWinControl*> controls;
};

// Reads an object and its subtree as the bridge does for a window it is told of.
int ReadTree(AtkObject* object) {
  int count = 1;
  benchmark::DoNotOptimize(atk_object_get_name(object));
  benchmark::DoNotOptimize(atk_object_get_role(object));
  g_object_unref(atk_object_ref_state_set(object));
  for (int i = 0, n = atk_object_get_n_accessible_children(object); i < n; ++i) {
    AtkObject* child = atk_object_ref_accessible_child(object, i);
    count += ReadTree(child);
    g_object_unref(child);
  }
  return count;
}

void BM_AccessExposeForm(benchmark::State& state) {
  TBigForm big;
  for (auto _ : state) {
    TAccessTree tree([](TCustomForm&, TPoint At) { return At; });
    tree.FormShown(*big.form);
    benchmark::DoNotOptimize(ReadTree(tree.NodeOf(*big.form).Atk));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(big.controls.size()));
}
BENCHMARK(BM_AccessExposeForm)->Unit(benchmark::kMillisecond);

void BM_AccessSyncUnchanged(benchmark::State& state) {
  TBigForm big;
  TAccessTree tree([](TCustomForm&, TPoint At) { return At; });
  tree.FormShown(*big.form);
  ReadTree(tree.NodeOf(*big.form).Atk);
  for (auto _ : state) tree.Sync();
}
BENCHMARK(BM_AccessSyncUnchanged)->Unit(benchmark::kMillisecond);

gboolean Listen(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
  // What the bridge reads of an event's object before it sends the event.
  auto* object = ATK_OBJECT(g_value_get_object(&values[0]));
  benchmark::DoNotOptimize(atk_object_get_name(object));
  benchmark::DoNotOptimize(atk_object_get_role(object));
  benchmark::DoNotOptimize(count);
  return TRUE;
}

// A focus change and the look that announces it; range(0) is whether a listener hears it.
void BM_AccessFocusChange(benchmark::State& state) {
  TBigForm big;
  TAccessTree tree([](TCustomForm&, TPoint At) { return At; });
  tree.FormShown(*big.form);
  ReadTree(tree.NodeOf(*big.form).Atk);
  gulong hook = 0;
  guint signal = g_signal_lookup("state-change", ATK_TYPE_OBJECT);
  if (state.range(0)) hook = g_signal_add_emission_hook(signal, 0, Listen, nullptr, nullptr);
  bool first = true;
  for (auto _ : state) {
    big.controls[first ? 0 : 500]->SetFocus();
    first = !first;
    tree.Sync();
  }
  if (hook) g_signal_remove_emission_hook(signal, hook);
}
BENCHMARK(BM_AccessFocusChange)->Arg(0)->Arg(1)->ArgName("listener")->Unit(benchmark::kMillisecond);

}  // namespace
