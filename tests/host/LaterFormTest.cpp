// A form written by a later version of the class library, designed in vxide:
// it opens, names what this program does not know, and saves it back as read.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/FormDesigner.h"
#include "platform/ui/Placeholder.h"
#include "tests/host/HostTestSupport.h"

namespace vx {
namespace {

using testing::ReadText;

const char* const Source =
    "unit Unit1;\n\ninterface\n\nuses\n  Forms, StdCtrls;\n\ntype\n  TCustomerForm = class(TForm)\n"
    "    Grid: TcxGrid;\n    OKButton: TButton;\n    Spare: TButton;\n  end;\n\nimplementation\n\nend.\n";

// The unknown parts, written as the writer writes them, so that they can be
// found in the saved form unchanged.
const char* const GridBlock =
    "  object Grid: TcxGrid\n"
    "    Left = 8\n"
    "    Top = 8\n"
    "    Width = 200\n"
    "    Height = 120\n"
    "    LookAndFeel.Kind = lfFlat\n"
    "    OnDblClick = GridDblClick\n"
    "    object GridLevel: TcxGridLevel\n"
    "      Options.DetailTabsPosition = dtpTop\n"
    "    end\n"
    "  end\n";

const std::string Form = std::string("object CustomerForm: TCustomerForm\n  Caption = 'Customers'\n") + GridBlock +
                         "  object OKButton: TButton\n    Left = 216\n    Top = 8\n    Caption = 'OK'\n"
                         "    ExplicitLeft = 210\n  end\n"
                         "  object Spare: TButton\n    Left = 216\n    Top = 40\n  end\nend\n";

class LaterFormTest : public testing::ProjectTest {};

TEST_F(LaterFormTest, OpensNamesTheUnknownPartsAndSavesThemBackAsRead) {
  TProject project(folder);
  project.AddModule({"Unit1", "CustomerForm", "TForm", true}, Source, Form);
  ::testing::internal::CaptureStderr();
  vcl::TComPtr<TFormDesigner> designer(new TFormDesigner(project, *project.FindModule("CustomerForm")));
  const std::string named = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(named,
            "vxide: Unit1.dfm:3: unknown class TcxGrid (Grid), drawn as a placeholder\n"
            "vxide: Unit1.dfm:10: unknown class TcxGridLevel (GridLevel), drawn as a placeholder\n"
            "vxide: Unit1.dfm:18: unknown property TButton.ExplicitLeft (OKButton), kept as read\n");
  EXPECT_NE(dynamic_cast<vcl::TPlaceholderControl*>(designer->FindComponent("Grid")), nullptr);

  designer->DeleteComponent(designer->FindComponent("Spare"));
  designer->Save();
  designer->Close();
  const std::string saved = ReadText(project.FormPath("Unit1"));
  EXPECT_NE(saved.find(GridBlock), std::string::npos) << saved;
  EXPECT_NE(saved.find("    ExplicitLeft = 210\n"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("Spare"), std::string::npos) << saved;
}

}  // namespace
}  // namespace vx
