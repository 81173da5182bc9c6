// Form descriptions with parts this program does not know: refused by a
// program reading its own forms, kept and written back unchanged by a
// design-time reading; and the non-visual classes real forms hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FormBinary.h"
#include "platform/core/FormReader.h"
#include "platform/core/FormText.h"
#include "platform/core/FormWriter.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/Placeholder.h"
#include "platform/ui/StdCtrls.h"
#include "tests/ui/UiTestSupport.h"

using namespace vcl;

namespace {

// Every test reads through ReadDesigned, which fills form and reports. TearDown frees the form
// before the base TearDown runs, so a test never has to free it.
class UnknownPartsTest : public vcl::testing::UiTest {
protected:
  // Reads Description with the design-time rule into a form being designed.
  void ReadDesigned(const TFormObject& Description) {
    form = std::make_unique<TForm>(nullptr);
    // The form is set to designing before anything is read into it. The runtime reads in the first
    // test and in the non-visual test skip this and use no options.
    form->SetDesigning(true);
    ReadComponentFromDescription(Description, form.get(), TReadOptions::DesignTime([this](const TUnknownPart& part) {
                                   // Each report is the part's message, then " @" and the line of
                                   // the part in the description. For example, "unknown class
                                   // TcxGrid (A), drawn as a placeholder @3".
                                   reports.push_back(UnknownPartMessage(part) + " @" + std::to_string(part.Line));
                                 }));
  }
  void TearDown() override {
    // The reset must come before UiTest::TearDown, whose check of Screen->FormCount() would
    // otherwise still see this form and fail the test.
    form.reset();
    UiTest::TearDown();
  }
  // The root's class is the designer's to say: the form read is a TForm.
  TFormObject WrittenDescription() const {
    TFormObject written = WriteComponentToDescription(form.get());
    // The text read names its root TForm1, so the class name is put back here. Without it, no
    // written text could equal kLaterForm.
    written.className = "TForm1";
    return written;
  }
  std::string Written() const { return FormToText(WrittenDescription()); }

  std::unique_ptr<TForm> form;
  std::vector<std::string> reports;
};

// A form of a later version of the class library, in the order the writer
// stores the known parts: unknown classes nested in each other and holding a
// known control, later properties on known classes, a reference to a stand-in.
constexpr std::string_view kLaterForm = R"(object Form1: TForm1
  Left = 0
  Top = 0
  Width = 400
  Height = 300
  Caption = 'Later'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  StyleElements = [seFont, seClient]
  object Grid: TcxGrid
    Left = 8
    Top = 40
    Width = 305
    Height = 180
    Anchors = [akLeft, akTop, akRight, akBottom]
    TabOrder = 1
    LookAndFeel.Kind = lfFlat
    OnDblClick = GridDblClick
    object GridView: TcxGridDBTableView
      DataController.DataSource = Source
      Images = <
        item
          Index = 2
        end>
    end
    object GridButton: TButton
      Left = 4
      Top = 4
      Width = 75
      Height = 25
      Caption = 'In the grid'
      TabOrder = 0
      ExplicitLeft = 2
    end
  end
  object Name: TEdit
    Left = 56
    Top = 8
    Width = 257
    Height = 21
    PopupMenu = BarMenu
    TabOrder = 0
    OnChange = NameChange
    ExplicitWidth = 250
    TextHint = 'Name'
  end
  object BarMenu: TdxBarPopupMenu
    Left = 340
    Top = 72
    Data = {
      0102FF}
  end
end
)";

// Each case is read with no design-time options into a form that is not designing. The read must
// throw an Exception whose message contains the expected text. Reaching ADD_FAILURE means the read
// passed.
TEST_F(UnknownPartsTest, AProgramReadingItsOwnFormsRefusesWhatItDoesNotKnow) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"object F: TForm\n  object G: TcxGrid\n  end\nend\n", "Class TcxGrid not found"},
      {"object F: TForm\n  object B: TButton\n    ExplicitWidth = 3\n  end\nend\n", "Property ExplicitWidth does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh form for each case, destroyed at the end of the iteration, so no form is left when
    // TearDown counts them.
    TForm runtime(nullptr);
    try {
      ReadComponentFromDescription(ParseFormText(c.text), &runtime);
      ADD_FAILURE() << "read without complaint";
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find(c.error), std::string::npos) << e.Message();
    }
  }
}

TEST_F(UnknownPartsTest, ADesignTimeReadingWritesUnknownPartsBackUnchanged) {
  ReadDesigned(ParseFormText(kLaterForm));
  // The whole text is compared. Unknown classes, unknown properties, the Data block and the order
  // of every line must come back exactly as kLaterForm has them.
  EXPECT_EQ(Written(), kLaterForm);
}

TEST_F(UnknownPartsTest, ABinaryFormReadAtDesignTimeIsWrittenBackByteForByte) {
  // The image comes from the same text, so this test checks the binary path against the same
  // design-time read that the previous test checks through text.
  const std::vector<std::uint8_t> image = FormToBinary(ParseFormText(kLaterForm));
  ReadDesigned(ParseFormBinary(image));
  EXPECT_EQ(FormToBinary(WrittenDescription()), image);
}

TEST_F(UnknownPartsTest, EachUnknownClassIsNamedOnceAndEachPropertyOncePerClass) {
  ReadDesigned(ParseFormText(R"(object Form1: TForm1
  StyleElements = []
  object A: TcxGrid
  end
  object B: TcxGrid
  end
  object C: TButton
    ExplicitWidth = 1
  end
  object D: TButton
    ExplicitWidth = 2
    ExplicitLeft = 3
  end
  object E: TEdit
    ExplicitWidth = 4
  end
end
)"));
  EXPECT_EQ(reports, (std::vector<std::string>{
                         "unknown property TForm.StyleElements (Form1), kept as read @2",
                         "unknown class TcxGrid (A), drawn as a placeholder @3",
                         "unknown property TButton.ExplicitWidth (C), kept as read @8",
                         "unknown property TButton.ExplicitLeft (D), kept as read @12",
                         "unknown property TEdit.ExplicitWidth (E), kept as read @15",
                     }));
}

TEST_F(UnknownPartsTest, AStandInTakesItsPlaceAndHoldsTheControlsReadInsideIt) {
  ReadDesigned(ParseFormText(kLaterForm));
  // With dynamic_cast, anything that is not a placeholder gives null, and the ASSERT stops the
  // test before it is dereferenced.
  auto* grid = dynamic_cast<TPlaceholderControl*>(form->FindComponent("Grid"));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->StandInFor(), "TcxGrid");
  // Left 8, Top 40, Width 305 and Height 180 are the Grid's properties in kLaterForm.
  EXPECT_EQ(grid->BoundsRect(), Bounds(8, 40, 305, 180));
  EXPECT_EQ(grid->Anchors(), (TAnchors{akLeft, akTop, akRight, akBottom}));
  EXPECT_EQ(As<TButton>(form->FindComponent("GridButton"))->Parent(), grid);
  // Name's PopupMenu = BarMenu refers to BarMenu, whose class is unknown. The expected value is
  // null.
  EXPECT_EQ(As<TEdit>(form->FindComponent("Name"))->PopupMenu(), nullptr) << "a stand-in is no popup menu";
  // A component that is no control keeps its place on the form and a size to show its names.
  auto* menu = As<TControl>(form->FindComponent("BarMenu"));
  // 340 is BarMenu's Left in kLaterForm.
  EXPECT_EQ(menu->Left(), 340);
  EXPECT_GT(menu->Width(), 0);
}

TEST_F(UnknownPartsTest, AStandInMovedInTheDesignerStoresItsNewPlaceWhereItWasRead) {
  ReadDesigned(ParseFormText(kLaterForm));
  As<TControl>(form->FindComponent("Grid"))->SetLeft(20);
  std::string expected(kLaterForm);
  // The search text is matched only at the Grid's Left, since it is the one indented by four
  // spaces that is followed by Top = 40. The 12 characters replaced are exactly "    Left = 8", so
  // Top and every other line stay where they were read.
  expected.replace(expected.find("    Left = 8\n    Top = 40"), 12, "    Left = 20");
  EXPECT_EQ(Written(), expected);
}

TEST_F(UnknownPartsTest, AnInheritedComponentWithoutItsAncestorIsReadAndWrittenAsInherited) {
  // Neither TForm2 nor TFrame1 is registered, so the read has no ancestor to compare the inherited
  // parts with.
  ReadDesigned(ParseFormText(R"(inherited Form2: TForm2
  Caption = 'Child'
  inherited Frame1: TFrame1
    inherited Title: TLabel
      Caption = 'Changed'
    end
  end
end
)"));
  const TFormObject written = WriteComponentToDescription(form.get());
  // Only Frame1 is a direct child of the root. Title is checked one level further down.
  ASSERT_EQ(written.children.size(), 1u);
  const TFormObject& frame = written.children[0];
  EXPECT_EQ(frame.kind, TObjectKind::Inherited);
  EXPECT_EQ(frame.className, "TFrame1");
  ASSERT_EQ(frame.children.size(), 1u);
  // Without the ancestor nothing tells what it changed: what the class stores is written.
  const TFormObject& title = frame.children[0];
  EXPECT_EQ(title.kind, TObjectKind::Inherited);
  EXPECT_NE(std::ranges::find(title.properties, TFormProperty{"Caption", TFormValue::String("Changed"), 0}),
            title.properties.end());
}

// ---- non-visual classes and frames ---------------------------------------------------

TEST_F(UnknownPartsTest, ImageListsAndFileDialogsReadTheirPublishedPropertiesAndKeepTheirPictures) {
  constexpr std::string_view text = R"(object Form1: TForm
  Left = 0
  Top = 0
  Width = 200
  Height = 100
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object Icons: TImageList
    Left = 8
    Top = 8
    Height = 24
    Width = 24
    Bitmap = {
      494C010101000400}
  end
  object Save: TSaveDialog
    Left = 40
    Top = 8
    DefaultExt = 'csv'
    FileName = 'out.csv'
    Filter = 'CSV files (*.csv)|*.csv|All files (*.*)|*.*'
    FilterIndex = 2
    InitialDir = '/tmp'
    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]
    Title = 'Export to'
  end
  object Open: TOpenDialog
    Left = 72
    Top = 8
    Options = [ofHideReadOnly, ofFileMustExist, ofEnableSizing]
  end
end
)";
  TForm runtime(nullptr);
  // This is a runtime read, so TImageList, TSaveDialog and TOpenDialog must be known classes;
  // otherwise it would throw as in the first test.
  ReadComponentFromDescription(ParseFormText(text), &runtime);
  auto* icons = As<TImageList>(runtime.FindComponent("Icons"));
  EXPECT_EQ(icons->Width(), 24);
  // These are the bytes of the Bitmap block in the text, held as the list's data.
  EXPECT_EQ(icons->BitmapData(), (std::vector<std::uint8_t>{0x49, 0x4C, 0x01, 0x01, 0x01, 0x00, 0x04, 0x00}));
  auto* save = As<TSaveDialog>(runtime.FindComponent("Save"));
  EXPECT_EQ(save->Filter(), "CSV files (*.csv)|*.csv|All files (*.*)|*.*");
  EXPECT_EQ(save->FilterIndex(), 2);
  EXPECT_TRUE(save->Options().Contains(ofOverwritePrompt));
  // For Save only one flag is tested. Open's options are compared as the whole set.
  EXPECT_EQ(As<TOpenDialog>(runtime.FindComponent("Open"))->Options(),
            (TOpenOptions{ofHideReadOnly, ofFileMustExist, ofEnableSizing}));
  EXPECT_EQ(FormToText(WriteComponentToDescription(&runtime)), text);
}

TEST_F(UnknownPartsTest, AFrameIsARootOfItsOwnAndAControlOnAForm) {
  constexpr std::string_view frameText = R"(object AddressFrame: TFrame
  Left = 0
  Top = 0
  Width = 320
  Height = 120
  TabOrder = 0
  object Street: TEdit
    Left = 64
    Top = 8
    Width = 240
    Height = 21
    TabOrder = 0
  end
end
)";
  TForm host(nullptr);
  // The host owns the frame, so destroying host frees it. The parent is set before the read.
  auto* frame = new TFrame(&host);
  frame->SetParent(&host);
  ReadComponentFromDescription(ParseFormText(frameText), frame);
  // The frame is the root of this read, so Street's parent is the frame and not host.
  EXPECT_EQ(As<TEdit>(frame->FindComponent("Street"))->Parent(), frame) << "the frame owns what it holds";
  EXPECT_EQ(FormToText(WriteComponentToDescription(frame)), frameText);

  // On a form, as an inline component.
  TForm form(nullptr);
  // The inline keyword puts a TFrame named Address on the form as one of its components.
  ReadComponentFromDescription(ParseFormText("object F: TForm\n  inline Address: TFrame\n    Left = 8\n  end\nend\n"),
                               &form);
  auto* placed = As<TFrame>(form.FindComponent("Address"));
  EXPECT_EQ(placed->Parent(), &form);
  // The frame placed inline is expected to carry csInline in its state.
  EXPECT_TRUE(placed->InState(csInline));
}

}  // namespace
