// Reading a form of N components, each with a few properties and a reference
// to another, into a root; and writing it back. References bind through the
// root's name index, so both grow linearly. Components that listen to
// notices make reading quadratic: each insertion is told to all of them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/FormBinary.h"
#include "platform/core/FormReader.h"
#include "platform/core/FormWriter.h"
#include "platform/core/Reflection.h"

using namespace vcl;

namespace {

class TBenchItem : public TComponent {
  VCL_CLASS(TBenchItem, TComponent)

public:
  using TComponent::TComponent;
  int Size = 0;
  std::string Label;
  TBenchItem* Link = nullptr;
};

// An item that listens: it drops its link when the item it names goes.
class TListeningItem : public TBenchItem {
  VCL_CLASS(TListeningItem, TBenchItem)

public:
  using TBenchItem::TBenchItem;
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TBenchItem::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == Link) Link = nullptr;
  }
};

// The same, declaring that it acts on removals only, as the platform's
// controls do: reading it hears no insertions.
class TRemovalListeningItem : public TListeningItem {
  VCL_CLASS(TRemovalListeningItem, TListeningItem)

public:
  using TListeningItem::TListeningItem;
  using TRemovalsOnly = TRemovalListeningItem;
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TListeningItem::Notification(AComponent, Operation);
  }
};

}  // namespace

VCL_PUBLISHED(TBenchItem) {
  p.Integer("Size", &TBenchItem::Size, &TBenchItem::Size).Default(0);
  p.String("Label", &TBenchItem::Label, &TBenchItem::Label);
  p.Reference("Link", &TBenchItem::Link, &TBenchItem::Link);
}

VCL_PUBLISHED(TListeningItem) {}
VCL_PUBLISHED(TRemovalListeningItem) {}

namespace {

// Item i links to item i+1 (the last to the first): every reference names a
// component read later, so all of them wait for the end of the form.
TFormObject ItemsForm(int n, const std::string& className = "TBenchItem") {
  TFormObject root{TObjectKind::Object, "Root", "TComponent", {}, {}, {}, 0};
  for (int i = 0; i < n; ++i) {
    TFormObject item{TObjectKind::Object, "Item" + std::to_string(i), className, {}, {}, {}, 0};
    item.properties.push_back({"Size", TFormValue::Integer(i), 0});
    item.properties.push_back({"Label", TFormValue::String("item " + std::to_string(i)), 0});
    item.properties.push_back({"Link", TFormValue::Ident("Item" + std::to_string((i + 1) % n)), 0});
    root.children.push_back(std::move(item));
  }
  return root;
}

// A form of N items, each referring to the next, read from its binary image.
void BM_ReadItems(benchmark::State& state, const char* className) {
  const auto image = FormToBinary(ItemsForm(static_cast<int>(state.range(0)), className));
  for (auto _ : state) {
    auto root = std::make_unique<TComponent>(nullptr);
    ReadComponentFromDescription(ParseFormBinary(image), root.get());
    state.PauseTiming();
    root.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ReadComponents(benchmark::State& state) { BM_ReadItems(state, "TBenchItem"); }

// The same form of listening items: N(N+1)/2 insertion notices, and the
// reading around them; or, for items that act on removals only, none.
void BM_ReadListeningComponents(benchmark::State& state, const char* className) { BM_ReadItems(state, className); }

void BM_WriteComponents(benchmark::State& state) {
  auto root = std::make_unique<TComponent>(nullptr);
  ReadComponentFromDescription(ItemsForm(static_cast<int>(state.range(0))), root.get());
  for (auto _ : state) benchmark::DoNotOptimize(FormToBinary(WriteComponentToDescription(root.get())));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_ReadComponents)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadListeningComponents, all, "TListeningItem")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadListeningComponents, removals, "TRemovalListeningItem")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteComponents)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
