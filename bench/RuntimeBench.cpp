// The wizard run time at scale: the component reference list with 10,000 and
// 100,000 entries, and wizards of 10 to 10,000 chained pages.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/FormBinary.h"
#include "platform/core/FormReader.h"
#include "platform/core/Resources.h"
#include "platform/ui/Application.h"
#include "runtime/vxWizards.h"

using namespace vcl;
using namespace vx;

namespace {

// ---- the component reference list -------------------------------------------

struct TListFixture {
  std::unique_ptr<TComponent> form = std::make_unique<TComponent>(nullptr);
  TvxComponentList* list = new TvxComponentList(form.get());
  std::vector<TComponent*> components;

  explicit TListFixture(int n) {
    for (int i = 0; i < n; ++i) {
      auto* c = new TComponent(form.get());
      c->SetName("C" + std::to_string(i));
      components.push_back(c);
    }
  }
};

void BM_ListAdd(benchmark::State& state) {
  TListFixture f(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    f.list->Clear();
    for (TComponent* c : f.components) f.list->Add(c);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The lookup by component is a linear search, as the list keeps no index.
void BM_ListGetIndexOfLast(benchmark::State& state) {
  TListFixture f(static_cast<int>(state.range(0)));
  for (TComponent* c : f.components) f.list->Add(c);
  for (auto _ : state) benchmark::DoNotOptimize(f.list->GetIndexOf(f.components.back()));
}

// One component removed from the form: the owner tells every component it
// owns, and the list drops the entry.
void BM_ListRemovalByNotification(benchmark::State& state) {
  TListFixture f(static_cast<int>(state.range(0)));
  for (TComponent* c : f.components) f.list->Add(c);
  for (auto _ : state) {
    state.PauseTiming();
    auto* extra = new TComponent(f.form.get());
    f.list->Insert(f.list->GetCount() / 2, extra);
    state.ResumeTiming();
    delete extra;
  }
}

void BM_ListForEach(benchmark::State& state) {
  TListFixture f(static_cast<int>(state.range(0)));
  for (TComponent* c : f.components) f.list->Add(c);
  struct TCounter : TObject {
    std::size_t count = 0;
    void Visit(TComponent*) { ++count; }
  } counter;
  for (auto _ : state) f.list->ForEach(TCompProc(&counter, &TCounter::Visit));
  benchmark::DoNotOptimize(counter.count);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Resolving N stored names when the form is loaded: one index lookup each.
void BM_ListResolveAtLoad(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TFormObject description{TObjectKind::Object, "Form", "TComponent", {}, {}, {}, 0};
  std::vector<TFormValue> names;
  for (int i = 0; i < n; ++i) {
    description.children.push_back({TObjectKind::Object, "C" + std::to_string(i), "TComponent", {}, {}, {}, 0});
    names.push_back(TFormValue::String("C" + std::to_string(i)));
  }
  TFormObject list{TObjectKind::Object, "List", "TvxComponentList", {}, {}, {}, 0};
  list.properties.push_back({"Components.Strings", TFormValue::List(names), 0});
  description.children.push_back(list);
  for (auto _ : state) {
    auto form = std::make_unique<TComponent>(nullptr);
    ReadComponentFromDescription(description, form.get());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_ListAdd)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListGetIndexOfLast)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListRemovalByNotification)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListForEach)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListResolveAtLoad)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// ---- wizards of many pages --------------------------------------------------

class TBenchWizard : public TvxWizard {
  VCL_CLASS(TBenchWizard, TvxWizard)

public:
  using TvxWizard::TvxWizard;
};

}  // namespace

VCL_PUBLISHED(TBenchWizard) {}

namespace {

// What the wizard shows beyond the classic look: nothing, or the header, the
// steps column, the message line and the Help button together.
enum class TChrome { Classic, Full };

// The description of a wizard of n pages, each leading to the next.
std::vector<std::uint8_t> ChainedWizard(int n, TChrome Chrome = TChrome::Classic) {
  TFormObject wizard{TObjectKind::Inherited, "BenchWizard", "TBenchWizard", {}, {}, {}, 0};
  if (Chrome == TChrome::Full)
    for (const char* option : {"ShowHeader", "ShowSteps", "ShowReasons", "ShowHelpButton"})
      wizard.properties.push_back({option, TFormValue::Boolean(true), 0});
  TFormObject place{TObjectKind::Inherited, "Place", "TPanel", {}, {}, {}, 0};
  std::vector<TFormValue> names;
  for (int i = 0; i < n; ++i) {
    std::string name = "Page" + std::to_string(i);
    TFormObject page{TObjectKind::Object, name, "TvxWizardPage", {}, {}, {}, 0};
    page.properties.push_back({"Title", TFormValue::String("Step " + std::to_string(i)), 0});
    if (Chrome == TChrome::Full) page.properties.push_back({"Subtitle", TFormValue::String("What this step asks"), 0});
    if (i + 1 < n) page.properties.push_back({"NextPage", TFormValue::Ident("Page" + std::to_string(i + 1)), 0});
    place.children.push_back(page);
    names.push_back(TFormValue::String(name));
  }
  TFormObject pages{TObjectKind::Inherited, "Pages", "TvxWizardPageList", {}, {}, {}, 0};
  pages.properties.push_back({"Components.Strings", TFormValue::List(names), 0});
  wizard.children = {place, pages};
  return FormToBinary(wizard);
}

// Registers the description of an n-page wizard while it lives.
struct TWizardResource {
  std::vector<std::uint8_t> image;
  explicit TWizardResource(int n, TChrome Chrome = TChrome::Classic) : image(ChainedWizard(n, Chrome)) {
    RegisterFormResource("TBENCHWIZARD", image.data(), image.size());
  }
  ~TWizardResource() { UnregisterFormResource("TBENCHWIZARD", image.data()); }
};

// A shown wizard (not modal: the steps are driven directly).
struct TShownWizard {
  TWizardResource resource;
  std::unique_ptr<TBenchWizard> wizard;
  explicit TShownWizard(int n, TChrome Chrome = TChrome::Classic)
      : resource(n, Chrome), wizard(TCustomForm::Create<TBenchWizard>(nullptr)) {
    wizard->Show();
  }
  ~TShownWizard() { wizard->Hide(); }
};

void BM_WizardConstruct(benchmark::State& state) {
  TWizardResource resource(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::unique_ptr<TBenchWizard> wizard(TCustomForm::Create<TBenchWizard>(nullptr));
    state.PauseTiming();
    wizard.reset();
    state.ResumeTiming();
  }
}

void BM_WizardDestroy(benchmark::State& state) {
  TWizardResource resource(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto* wizard = TCustomForm::Create<TBenchWizard>(nullptr);
    state.ResumeTiming();
    delete wizard;
  }
}

// One Next and one Back in the middle of the chain; the second argument 1
// turns on the header, the steps column, the message line and Help.
void BM_WizardNextBackInTheMiddle(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TShownWizard shown(n, state.range(1) ? TChrome::Full : TChrome::Classic);
  TBenchWizard& w = *shown.wizard;
  w.SetCurrentPage(w.GetPages(n / 2 - 1));
  for (auto _ : state) {
    w.BNextClick(nullptr);
    w.BBackClick(nullptr);
  }
}

void BM_WizardWalkFirstToLast(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TShownWizard shown(n);
  TBenchWizard& w = *shown.wizard;
  for (auto _ : state) {
    w.SetCurrentPage(w.GetPages(0));
    for (int i = 1; i < n; ++i) w.BNextClick(nullptr);
  }
  state.SetItemsProcessed(state.iterations() * (n - 1));
}

BENCHMARK(BM_WizardConstruct)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WizardDestroy)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WizardNextBackInTheMiddle)
    ->ArgNames({"pages", "chrome"})
    ->ArgsProduct({{10, 1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WizardWalkFirstToLast)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
