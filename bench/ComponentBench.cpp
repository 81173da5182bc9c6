// The component model at scale: creating N components under one owner,
// finding each by name, destroying the owner, and deleting components one at a
// time (each deletion tells every remaining sibling), by pointer and by index.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"

using namespace vcl;

namespace {

std::vector<std::string> Names(int n) {
  std::vector<std::string> names;
  names.reserve(n);
  for (int i = 0; i < n; ++i) names.push_back("Component" + std::to_string(i));
  return names;
}

TComponent* Populate(const std::vector<std::string>& names) {
  auto* owner = new TComponent(nullptr);
  for (const auto& name : names) (new TComponent(owner))->SetName(name);
  return owner;
}

void BM_CreateNamed(benchmark::State& state) {
  auto names = Names(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TComponent* owner = Populate(names);
    state.PauseTiming();
    delete owner;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FindComponent(benchmark::State& state) {
  auto names = Names(static_cast<int>(state.range(0)));
  TComponent* owner = Populate(names);
  for (auto _ : state)
    for (const auto& name : names) benchmark::DoNotOptimize(owner->FindComponent(name));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  delete owner;
}

void BM_DestroyOwner(benchmark::State& state) {
  auto names = Names(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    TComponent* owner = Populate(names);
    state.ResumeTiming();
    delete owner;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Deletes the components in creation order: the costliest order for the
// owner's list, and every deletion is announced to all remaining siblings.
void BM_DeleteOneAtATime(benchmark::State& state) {
  auto names = Names(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    TComponent* owner = Populate(names);
    std::vector<TComponent*> all;
    for (int i = 0; i < owner->ComponentCount(); ++i) all.push_back(owner->Components(i));
    state.ResumeTiming();
    for (TComponent* c : all) delete c;
    state.PauseTiming();
    delete owner;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Deletes by index, always the first, until none is left: each deletion
// leaves a hole at the front of the owner's list that the next index skips.
void BM_DeleteFirstUntilEmpty(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto* owner = new TComponent(nullptr);
    for (int i = 0; i < count; ++i) new TComponent(owner);
    state.ResumeTiming();
    while (owner->ComponentCount() > 0) delete owner->Components(0);
    state.PauseTiming();
    delete owner;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_DeleteFirstUntilEmpty)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_CreateNamed)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindComponent)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DestroyOwner)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteOneAtATime)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
