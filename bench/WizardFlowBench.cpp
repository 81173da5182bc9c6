// The page flow of a generated wizard of 1,000 to 100,000 chained pages: the
// graph read from its description and every check on it, in linear time.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "flow/vxWizardFlow.h"

using namespace vcl;
using namespace vx;

namespace {

TFormObject Object(TObjectKind kind, std::string name, std::string className) {
  TFormObject object;
  object.kind = kind;
  object.name = std::move(name);
  object.className = std::move(className);
  return object;
}

// An inherited wizard as a developer's form file holds it: each page leads
// on to the next and back to the one before, all of them listed in order.
TFormObject GeneratedWizard(int pages) {
  TFormObject place = Object(TObjectKind::Inherited, "Place", "TPanel");
  TFormValue list = TFormValue::List({});
  for (int i = 0; i < pages; ++i) {
    const std::string name = "Page" + std::to_string(i);
    TFormObject page = Object(TObjectKind::Object, name, "TvxWizardPage");
    page.properties.push_back({"Title", TFormValue::String("Step " + std::to_string(i))});
    if (i + 1 < pages) page.properties.push_back({"NextPage", TFormValue::Ident("Page" + std::to_string(i + 1))});
    if (i > 0) page.properties.push_back({"BackPage", TFormValue::Ident("Page" + std::to_string(i - 1))});
    place.children.push_back(std::move(page));
    list.list.push_back(TFormValue::String(name));
  }
  TFormObject pageList = Object(TObjectKind::Inherited, "Pages", "TvxWizardPageList");
  pageList.properties.push_back({"Components.Strings", std::move(list)});
  TFormObject form = Object(TObjectKind::Inherited, "BigWizard", "TBigWizard");
  form.children.push_back(std::move(place));
  form.children.push_back(std::move(pageList));
  return form;
}

void BM_WizardFlowGraphAndChecks(benchmark::State& state) {
  const TFormObject form = GeneratedWizard(static_cast<int>(state.range(0)));
  const TFormObject base = BaseWizardForm();
  for (auto _ : state) {
    const TWizardFlow flow = ReadWizardFlow(form, base);
    std::vector<TFlowFinding> findings = CheckWizardFlow(flow);
    if (!findings.empty()) state.SkipWithError("the generated wizard has findings");
    benchmark::DoNotOptimize(findings);
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_WizardFlowGraphAndChecks)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
