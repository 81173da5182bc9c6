// Reading a form of N panels on one panel, each holding a reference to the
// one read before it. Every panel listens to notices: a panel class that
// overrides Notification without saying more hears every insertion, so
// reading grows with N²/2 notices; one that acts on removals only, as the
// platform's controls do, is spared them and reading stays linear.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/FormBinary.h"
#include "platform/core/FormReader.h"
#include "platform/core/Reflection.h"
#include "platform/ui/ExtCtrls.h"

using namespace vcl;

namespace {

class TLinkedPanel : public TPanel {
  VCL_CLASS(TLinkedPanel, TPanel)

public:
  using TPanel::TPanel;
  TLinkedPanel* Previous = nullptr;
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TPanel::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == Previous) Previous = nullptr;
  }
};

class TRemovalLinkedPanel : public TLinkedPanel {
  VCL_CLASS(TRemovalLinkedPanel, TLinkedPanel)

public:
  using TLinkedPanel::TLinkedPanel;
  using TRemovalsOnly = TRemovalLinkedPanel;
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TLinkedPanel::Notification(AComponent, Operation);
  }
};

}  // namespace

VCL_PUBLISHED(TLinkedPanel) { p.Reference("Previous", &TLinkedPanel::Previous, &TLinkedPanel::Previous); }
VCL_PUBLISHED(TRemovalLinkedPanel) {}

namespace {

std::vector<std::uint8_t> PanelsForm(int n, const std::string& className) {
  TFormObject root{TObjectKind::Object, "Root", "TPanel", {}, {}, {}, 0};
  for (int i = 0; i < n; ++i) {
    TFormObject panel{TObjectKind::Object, "Panel" + std::to_string(i), className, {}, {}, {}, 0};
    panel.properties.push_back({"Left", TFormValue::Integer(i % 400), 0});
    panel.properties.push_back({"Caption", TFormValue::String("Panel " + std::to_string(i)), 0});
    if (i > 0) panel.properties.push_back({"Previous", TFormValue::Ident("Panel" + std::to_string(i - 1)), 0});
    root.children.push_back(std::move(panel));
  }
  return FormToBinary(root);
}

void BM_ReadPanelForm(benchmark::State& state, const char* className) {
  const auto image = PanelsForm(static_cast<int>(state.range(0)), className);
  for (auto _ : state) {
    auto root = std::make_unique<TPanel>(nullptr);
    ReadComponentFromDescription(ParseFormBinary(image), root.get());
    state.PauseTiming();
    root.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK_CAPTURE(BM_ReadPanelForm, all, "TLinkedPanel")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadPanelForm, removals, "TRemovalLinkedPanel")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);
