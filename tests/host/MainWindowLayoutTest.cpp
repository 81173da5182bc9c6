// vxide's main window keeps its layout when it is resized: the unit list
// takes the room, its button keeps to the right edge, the findings to the
// bottom.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "host/MainWindow.h"
#include "host/Package.h"
#include "host/ProjectToolServices.h"
#include "tests/host/HostTestSupport.h"

namespace vx {
namespace {

class MainWindowLayoutTest : public testing::ProjectTest {};

TEST_F(MainWindowLayoutTest, TheUnitListStretchesWithTheWindow) {
  TPackage package(testing::PackagePath("vxwizards_D5.so"));
  TProject project(folder);
  std::ostringstream out;
  TProjectToolServices services(project, out);
  {
    TMainWindow window(project, services, package, out);
    vcl::TForm* form = window.Form();
    auto* units = vcl::As<vcl::TControl>(form->FindComponent("Units"));
    auto* open = vcl::As<vcl::TControl>(form->FindComponent("OpenButton"));
    auto* findings = vcl::As<vcl::TControl>(form->FindComponent("FlowReport"));
    const vcl::TRect list = units->BoundsRect(), report = findings->BoundsRect();
    const int gap = open->Parent()->ClientWidth() - open->Left();
    form->SetBounds(form->Left(), form->Top(), form->Width() + 120, form->Height() + 80);
    EXPECT_EQ(units->BoundsRect(), vcl::Bounds(list.Left, list.Top, list.Width() + 120, list.Height() + 80));
    EXPECT_EQ(open->Parent()->ClientWidth() - open->Left(), gap) << "the button keeps its distance from the right";
    EXPECT_EQ(findings->BoundsRect(), vcl::Bounds(report.Left, report.Top + 80, report.Width() + 120, report.Height()))
        << "the findings keep to the bottom, as wide as the window";
    form->Hide();
  }
}

}  // namespace
}  // namespace vx
