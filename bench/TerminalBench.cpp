// The terminal display: painting a wizard into cells, and the redraw that
// writes a terminal only the cells that changed (bytes per redraw reported).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/FormBinary.h"
#include "platform/core/FormText.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/display/TerminalPaint.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/vxWizards.h"

using namespace vcl;
using namespace vx;

namespace {

class TTerminalBenchWizard : public TvxWizard {
  VCL_CLASS(TTerminalBenchWizard, TvxWizard)

public:
  using TvxWizard::TvxWizard;
};

VCL_PUBLISHED(TTerminalBenchWizard) {}

// Two pages in the manner of the demo wizard's: a heading, a rule, wrapped
// text, an edit box, radio buttons.
constexpr char kWizard[] = R"(inherited TerminalBenchWizard: TTerminalBenchWizard
  Caption = 'Wizard'
  inherited Place: TPanel
    object First: TvxWizardPage
      Align = alClient
      BevelOuter = bvNone
      NextPage = Second
      Title = 'Step 1'
      object Heading1: TLabel
        Left = 100
        Top = 16
        Caption = 'Introducing the OnValidate event handler'
        Font.Color = clBlue
      end
      object Rule1: TBevel
        Left = 100
        Top = 32
        Width = 273
        Height = 9
        Shape = bsTopLine
      end
      object Text1: TLabel
        Left = 104
        Top = 44
        Width = 265
        Height = 37
        AutoSize = False
        Caption = 'Each page has an OnValidate event. Use it for dynamic enabling and disabling the Next button.'
        WordWrap = True
      end
      object Edit1: TEdit
        Left = 256
        Top = 176
        Width = 121
        Height = 21
        Text = '321'
      end
    end
    object Second: TvxWizardPage
      Align = alClient
      BevelOuter = bvNone
      Title = 'Step 2'
      object Heading2: TLabel
        Left = 100
        Top = 16
        Caption = 'Introducing the NextPage property'
        Font.Color = clBlue
      end
      object Text2: TLabel
        Left = 104
        Top = 40
        Width = 264
        Height = 45
        AutoSize = False
        Caption = 'Every page has a NextPage property. Use it to define the page which will be shown next.'
        WordWrap = True
      end
      object Finish: TRadioButton
        Left = 164
        Top = 156
        Caption = 'Finish...'
        Checked = True
      end
      object Continue: TRadioButton
        Left = 164
        Top = 176
        Caption = 'Continue...'
      end
    end
  end
  inherited Pages: TvxWizardPageList
    Components.Strings = (
      'First'
      'Second')
  end
end
)";

struct TShownWizard {
  std::vector<std::uint8_t> image = FormToBinary(ParseFormText(kWizard));
  std::unique_ptr<TTerminalBenchWizard> wizard;

  TShownWizard() {
    RegisterFormResource("TTERMINALBENCHWIZARD", image.data(), image.size());
    wizard.reset(TCustomForm::Create<TTerminalBenchWizard>(nullptr));
    wizard->Show();
  }
  ~TShownWizard() {
    wizard->Hide();
    wizard.reset();
    UnregisterFormResource("TTERMINALBENCHWIZARD", image.data());
  }
  TvxWizardPage* Page(int i) const { return wizard->GetPages(i); }
};

constexpr int kCols = 100, kRows = 30;

TCellGrid Picture(TCustomForm& Form) {
  TCellGrid grid(kCols, kRows);
  TCellPainter painter(grid);
  painter.PaintForm(Form, true);
  return grid;
}

void BM_TerminalPaintWizard(benchmark::State& state) {
  TShownWizard shown;
  for (auto _ : state) benchmark::DoNotOptimize(Picture(*shown.wizard));
}
BENCHMARK(BM_TerminalPaintWizard)->Unit(benchmark::kMicrosecond);

// What a redraw costs and writes: the whole screen at first, then the
// changes of a Next step, of typing one character, and of nothing at all.
void Redraw(benchmark::State& state, const std::function<void(TShownWizard&)>& Change) {
  TShownWizard shown;
  TTerminalWriter writer(TColorMode::TrueColor);
  const std::size_t full = writer.Update(Picture(*shown.wizard), std::nullopt).size();
  std::size_t bytes = 0;
  for (auto _ : state) {
    Change(shown);
    bytes += writer.Update(Picture(*shown.wizard), std::nullopt).size();
  }
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
  state.counters["full_bytes"] = static_cast<double>(full);
}

void BM_TerminalRedrawNextStep(benchmark::State& state) {
  int step = 0;
  Redraw(state, [&](TShownWizard& s) { s.wizard->SetCurrentPage(s.Page(++step % 2)); });
}
BENCHMARK(BM_TerminalRedrawNextStep)->Unit(benchmark::kMicrosecond);

void BM_TerminalRedrawTypedCharacter(benchmark::State& state) {
  int typed = 0;
  Redraw(state, [&](TShownWizard& s) {
    auto* edit = static_cast<TEdit*>(s.wizard->FindComponent("Edit1"));
    edit->SetText(std::string(1, static_cast<char>('a' + typed++ % 26)) + "21");
  });
}
BENCHMARK(BM_TerminalRedrawTypedCharacter)->Unit(benchmark::kMicrosecond);

void BM_TerminalRedrawUnchanged(benchmark::State& state) {
  Redraw(state, [](TShownWizard&) {});
}
BENCHMARK(BM_TerminalRedrawUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
