// The new-wizard expert's texts: generating the unit and form text of 10 to
// 10,000 pages, and the version-4 build's conversion of the form text to a
// form resource.
#include <benchmark/benchmark.h>

#include "expert/vxWizardText.h"
#include "platform/core/FormConvert.h"
#include "platform/core/Streams.h"

using namespace vcl;
using namespace vx;

namespace {

void BM_MakeWizardText(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    TvxWizardText text = MakeWizardText("Unit1", "vxWizard1", pages, "vxWizardPage%d");
    bytes += text.UnitText.size() + text.FormText.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_MakeWizardText)->RangeMultiplier(10)->Range(10, 10000);

void BM_FormTextToResource(benchmark::State& state) {
  const std::string text = MakeWizardText("Unit1", "vxWizard1", static_cast<int>(state.range(0)), "vxWizardPage%d").FormText;
  for (auto _ : state) {
    TMemoryStream input, output;
    input.LoadFromString(text);
    ObjectTextToResource(input, output);
    benchmark::DoNotOptimize(output.Memory());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_FormTextToResource)->RangeMultiplier(10)->Range(10, 10000);

}  // namespace
