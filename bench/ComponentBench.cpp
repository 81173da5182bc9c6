// The component model at scale: creating N components under one owner,
// finding each by name, destroying the owner, and deleting components one at a
// time (each deletion tells every remaining sibling), by pointer and by index;
// and the cost of one notice when every sibling listens.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

using namespace vcl;

namespace {

// A component that listens, as most do: the inherited notice first, then a
// reference dropped when the component it names goes.
class TListener : public TComponent {
  VCL_CLASS(TListener, TComponent)

public:
  using TComponent::TComponent;
  // Each listener counts what it hears and adds it here as it goes (a shared
  // counter would chain every notice to the one before).
  static inline std::int64_t Notices = 0;
  ~TListener() override { Notices += Heard; }
  std::int64_t Heard = 0;
  TComponent* Watched = nullptr;
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    ++Heard;
    if (Operation == opRemove && AComponent == Watched) Watched = nullptr;
  }
};

}  // namespace

VCL_PUBLISHED(TListener) {}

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

// Notices are counted as the listeners receive them: N insertions told to
// every listener already there (the new one included) make N(N+1)/2.
void SetNoticeCounters(benchmark::State& state, std::int64_t notices) {
  state.counters["notices/s"] = benchmark::Counter(static_cast<double>(notices), benchmark::Counter::kIsRate);
  state.counters["s/notice"] =
      benchmark::Counter(static_cast<double>(notices), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_NoticesOnCreate(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  std::int64_t notices = 0;
  for (auto _ : state) {
    auto* owner = new TComponent(nullptr);
    TListener::Notices = 0;
    for (int i = 0; i < count; ++i) new TListener(owner);
    state.PauseTiming();
    delete owner;
    notices += TListener::Notices;
    state.ResumeTiming();
  }
  SetNoticeCounters(state, notices);
}

// Deletes the listeners one by one in creation order; each removal is told
// to every listener left, the removed one included.
void BM_NoticesOnDelete(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  std::int64_t notices = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto* owner = new TComponent(nullptr);
    std::vector<TListener*> all;
    for (int i = 0; i < count; ++i) all.push_back(new TListener(owner));
    for (TListener* c : all) c->Heard = 0;
    TListener::Notices = 0;
    state.ResumeTiming();
    for (TListener* c : all) delete c;
    state.PauseTiming();
    notices += TListener::Notices;
    delete owner;
    state.ResumeTiming();
  }
  SetNoticeCounters(state, notices);
}

// The floor a notice approaches: the same listeners, made without an owner,
// told in a bare loop over an array of them, with no owner's walk around it.
// What a notice costs beyond this is the walk's own work.
void BM_NoticeFloorVirtualCalls(benchmark::State& state, TOperation operation) {
  std::vector<std::unique_ptr<TListener>> listeners;
  std::vector<TComponent*> array;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    listeners.push_back(std::make_unique<TListener>(nullptr));
    array.push_back(listeners.back().get());
  }
  TComponent told(nullptr);
  std::int64_t calls = 0;
  for (auto _ : state) {
    TComponent* const* items = array.data();
    // Keeps the compiler from knowing the listeners' class.
    benchmark::DoNotOptimize(items);
    for (std::size_t i = array.size(); i > 0;) items[--i]->Notification(&told, operation);
    calls += static_cast<std::int64_t>(array.size());
  }
  SetNoticeCounters(state, calls);
}

}  // namespace

BENCHMARK(BM_NoticesOnCreate)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoticesOnDelete)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NoticeFloorVirtualCalls, insert, opInsert)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NoticeFloorVirtualCalls, remove, opRemove)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeleteFirstUntilEmpty)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_CreateNamed)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindComponent)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DestroyOwner)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteOneAtATime)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
