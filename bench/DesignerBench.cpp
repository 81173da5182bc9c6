// The form designer on a form of 2,000 buttons: opening it in a design
// window, a drag's mouse moves with the repaint each one makes, and undoing
// and redoing a move.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "host/DesignGeometry.h"
#include "host/DesignWindow.h"
#include "platform/display/Looks.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"

using namespace vcl;

namespace {

constexpr int kButtons = 2000;

// Builds the form's text, with button i (counting from 1) at column i%40 and row i/40, 24 pixels
// apart across and 13 down. Button500 (i = 499) lands at Left 19*24 = 456 and Top 12*13 = 156, and
// the 2,000 buttons fill 50 rows of 40.
std::string LargeForm() {
  std::string text = "object Form1: TForm1\n  ClientWidth = 1000\n  ClientHeight = 700\n";
  for (int i = 0; i < kButtons; ++i)
    text += "  object Button" + std::to_string(i + 1) + ": TButton\n    Left = " + std::to_string(i % 40 * 24) +
            "\n    Top = " + std::to_string(i / 40 * 13) + "\n    Width = 22\n    Height = 12\n  end\n";
  return text + "end\n";
}

// A project folder of its own holding the form, removed afterwards.
class TLargeProject {
public:
  // The process id in the folder name keeps two runs at once apart, and remove_all clears whatever
  // is already at that path, so the project starts in an empty folder.
  TLargeProject()
      : FFolder(std::filesystem::temp_directory_path() / ("vx-designer-bench-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(FFolder);
    std::filesystem::create_directories(FFolder);
    project = std::make_unique<vx::TProject>(FFolder);
    project->AddModule({"Unit1", "Form1", "TForm", true}, "unit Unit1;\nend.\n", LargeForm());
  }
  // The project is released before its folder is deleted.
  ~TLargeProject() {
    project.reset();
    std::filesystem::remove_all(FFolder);
  }
  // Each call makes a new design window on Form1, sharing the registry and output stream; the
  // caller owns it.
  std::unique_ptr<vx::TDesignWindow> Open() {
    auto window = std::make_unique<vx::TDesignWindow>(*project, *project->FindModule("Form1"), registry, nullptr,
                                                      nullptr, out);
    window->Show();
    return window;
  }

  std::unique_ptr<vx::TProject> project;
  TDesignRegistry registry;
  std::ostringstream out;

private:
  std::filesystem::path FFolder;
};

// Each iteration opens and closes a window, then runs the pending messages before the next open.
void BM_OpenLargeFormInTheDesigner(benchmark::State& state) {
  TLargeProject large;
  for (auto _ : state) {
    auto window = large.Open();
    benchmark::DoNotOptimize(window->Form());
    window.reset();
    Application->ProcessMessages();
  }
}
BENCHMARK(BM_OpenLargeFormInTheDesigner)->Unit(benchmark::kMillisecond);

// Each iteration: one mouse move of a drag, handled, and the form painted again.
void BM_DragMoveWithRepaint(benchmark::State& state) {
  TLargeProject large;
  auto window = large.Open();
  TCustomForm* form = window->Form();
  // Button500's rectangle in form coordinates; the press point is 11,6 into it, the middle of a 22
  // by 12 button.
  const TRect button = vx::RectInForm(*As<TControl>(window->Designer().FindComponent("Button500")));
  const TPoint from{button.Left + 11, button.Top + 6};
  // Selecting the button and pressing inside it starts the drag before timing begins.
  window->Designer().SelectComponent(window->Designer().FindComponent("Button500"));
  Application->Input().MouseDown(form, from);
  Application->ProcessMessages();
  TFramebuffer picture;
  int step = 0;
  for (auto _ : state) {
    ++step;
    // step%50 and step%30 both change on each step, so every move lands on a point other than the
    // last one: step 1 gives +11,+11 and step 50 gives +10,+30.
    Application->Input().MouseMove(form, {from.X + 10 + step % 50, from.Y + 10 + step % 30}, {ssAlt});
    Application->ProcessMessages();
    RenderForm(*form, picture);
    benchmark::DoNotOptimize(picture.Row(0));
  }
  // Releasing at the starting point ends the drag.
  Application->Input().MouseUp(form, from);
  Application->ProcessMessages();
}
BENCHMARK(BM_DragMoveWithRepaint)->Unit(benchmark::kMillisecond);

// Each iteration: an undo of a move, or its redo.
void BM_UndoAMove(benchmark::State& state) {
  TLargeProject large;
  auto window = large.Open();
  vx::TFormDesigner& designer = window->Designer();
  {
    // The step object lives only inside this block, so the move and the Modified call fall within
    // it before the loop starts undoing.
    vx::TFormDesigner::TStep step(designer, "Move");
    As<TControl>(designer.FindComponent("Button500"))->SetLeft(3);
    designer.Modified();
  }
  // Undo comes first because the move is the last step; alternating then leaves one step to undo
  // or redo each time.
  bool undo = true;
  for (auto _ : state) {
    benchmark::DoNotOptimize(undo ? designer.Undo() : designer.Redo());
    undo = !undo;
  }
  // The window closes before the project does.
  window.reset();
  Application->ProcessMessages();
}
BENCHMARK(BM_UndoAMove)->Unit(benchmark::kMillisecond);

}  // namespace
