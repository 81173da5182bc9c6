// Throughput of the form conversions on generated forms of growing size: both
// directions must stay linear in the size of the input.
#include <benchmark/benchmark.h>

#include "platform/core/FormBinary.h"
#include "platform/core/FormConvert.h"
#include "platform/core/FormText.h"
#include "platform/core/Streams.h"

namespace {

using namespace vcl;

TFormProperty Property(std::string name, TFormValue value) { return {std::move(name), std::move(value), 0}; }

// The name drops the class's first letter (TPanel with index 3 gives "Panel3"). Each control
// carries seven properties: integer, string, set, dotted-name and identifier values.
TFormObject Control(const std::string& className, int index) {
  TFormObject control;
  control.name = className.substr(1) + std::to_string(index);
  control.className = className;
  control.properties = {
      Property("Left", TFormValue::Integer(8 + index % 300)),
      Property("Top", TFormValue::Integer(16 * (index % 40))),
      Property("Width", TFormValue::Integer(75)),
      Property("Caption", TFormValue::String("Caption of control number " + std::to_string(index))),
      Property("Anchors", TFormValue::Set({"akLeft", "akTop"})),
      Property("Font.Height", TFormValue::Integer(-11)),
      Property("OnClick", TFormValue::Ident("ControlClick")),
  };
  return control;
}

// Panels of nine labels each, so the form nests as real forms do.
TFormObject GeneratedForm(int objects) {
  TFormObject form;
  form.name = "Generated";
  form.className = "TGeneratedForm";
  form.properties = {Property("Caption", TFormValue::String("Generated")), Property("Ratio", TFormValue::Float(1.25L))};
  // The form counts as the first object, so objects counts it with its controls. With 21, panel 1
  // holds labels 2 to 10 and panel 11 holds labels 12 to 20. The last panel may hold fewer than
  // nine.
  for (int index = 1; index < objects;) {
    TFormObject panel = Control("TPanel", index++);
    for (int label = 0; label < 9 && index < objects; ++label) panel.children.push_back(Control("TLabel", index++));
    form.children.push_back(std::move(panel));
  }
  return form;
}

void BM_TextToBinary(benchmark::State& state) {
  TMemoryStream input;
  // The input is made once; each pass rewinds it and clears the output, so it converts the same
  // bytes into an empty stream.
  input.LoadFromString(FormToText(GeneratedForm(static_cast<int>(state.range(0)))));
  TMemoryStream output;
  for (auto _ : state) {
    input.SetPosition(0);
    output.Clear();
    ObjectTextToBinary(input, output);
    benchmark::DoNotOptimize(output.Memory());
  }
  // Throughput counts input bytes, so both directions are measured against what they read.
  state.SetBytesProcessed(state.iterations() * input.Size());
}

void BM_BinaryToText(benchmark::State& state) {
  TMemoryStream input;
  input.LoadFromBytes(FormToBinary(GeneratedForm(static_cast<int>(state.range(0)))));
  TMemoryStream output;
  for (auto _ : state) {
    input.SetPosition(0);
    output.Clear();
    ObjectBinaryToText(input, output);
    benchmark::DoNotOptimize(output.Memory());
  }
  state.SetBytesProcessed(state.iterations() * input.Size());
}

// The sizes span 50 times, so linear growth shows as time rising in step with size.
BENCHMARK(BM_TextToBinary)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryToText)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
