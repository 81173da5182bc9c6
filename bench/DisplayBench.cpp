// Drawing in the classic look: the demo wizard's form painted whole (frame
// included) with the glyphs cached and with an empty glyph cache, at 1x and
// at the 2x of a high-density screen, the
// repaint after one Next step as the X11 display does it (paint, then find
// what changed), and encoding the picture as PNG.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "demo/vxWizards1.h"
#include "platform/display/Fonts.h"
#include "platform/display/Looks.h"
#include "platform/display/Png.h"

using namespace vcl;

namespace {

// The demo's wizard, read from the form resource the demo library embeds.
class TDemoWizard {
public:
  TDemoWizard() {
    FWizard.reset(TCustomForm::Create<vx::TvxWizard1>(nullptr));
    FWizard->SetCurrentPage(FWizard->GetStartPage());
  }
  vx::TvxWizard1& Wizard() { return *FWizard; }

private:
  std::unique_ptr<vx::TvxWizard1> FWizard;
};

void BM_PaintWizard(benchmark::State& state) {
  TDemoWizard demo;
  TFramebuffer picture;
  RenderForm(demo.Wizard(), picture);
  for (auto _ : state) {
    RenderForm(demo.Wizard(), picture);
    benchmark::DoNotOptimize(picture.Pixels().data());
  }
}
BENCHMARK(BM_PaintWizard)->Unit(benchmark::kMicrosecond);

// Four times the pixels, text from fonts of twice the size.
void BM_PaintWizardAt2x(benchmark::State& state) {
  TDemoWizard demo;
  TFramebuffer picture;
  picture.SetScale(2);
  RenderForm(demo.Wizard(), picture);
  for (auto _ : state) {
    RenderForm(demo.Wizard(), picture);
    benchmark::DoNotOptimize(picture.Pixels().data());
  }
  state.counters["pixels"] = static_cast<double>(picture.Pixels().size());
}
BENCHMARK(BM_PaintWizardAt2x)->Unit(benchmark::kMicrosecond);

void BM_PaintWizardWithEmptyGlyphCache(benchmark::State& state) {
  TDemoWizard demo;
  TFramebuffer picture;
  for (auto _ : state) {
    state.PauseTiming();
    ClearGlyphCaches();
    state.ResumeTiming();
    RenderForm(demo.Wizard(), picture);
    benchmark::DoNotOptimize(picture.Pixels().data());
  }
}
BENCHMARK(BM_PaintWizardWithEmptyGlyphCache)->Unit(benchmark::kMicrosecond);

void BM_RepaintAfterNext(benchmark::State& state) {
  TDemoWizard demo;
  vx::TvxWizard1& wizard = demo.Wizard();
  TFramebuffer shown = RenderForm(wizard), next;
  vx::TvxWizardPage* pages[] = {wizard.WizardStartPage, wizard.vxWizardPageDemo};
  int step = 0;
  for (auto _ : state) {
    wizard.SetCurrentPage(pages[++step % 2]);
    RenderForm(wizard, next);
    benchmark::DoNotOptimize(ChangedArea(shown, next));
    std::swap(shown, next);
  }
}
BENCHMARK(BM_RepaintAfterNext)->Unit(benchmark::kMicrosecond);

void BM_EncodePng(benchmark::State& state) {
  TDemoWizard demo;
  TFramebuffer picture = RenderForm(demo.Wizard());
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::vector<std::uint8_t> png = EncodePng(picture);
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMicrosecond);

}  // namespace
