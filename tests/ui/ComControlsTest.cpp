// The extended, common and button controls: what they read from forms, and
// how they answer the keyboard, the mouse and scripts.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/FormText.h"
#include "platform/core/FormWriter.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Script.h"
#include "platform/ui/Spin.h"
#include "platform/ui/StdCtrls.h"
#include "tests/ui/UiTestSupport.h"

using namespace vcl;

namespace {

// Form class whose published fields and handlers are filled and attached from kComFormText when
// the fixture creates it. Each handler appends one line to log, so tests can check both which
// events fired and in what order.
class TComForm : public TForm {
  VCL_CLASS(TComForm, TForm)

public:
  using TForm::TForm;

  TRadioGroup* Speed = nullptr;
  TLabeledEdit* NameEdit = nullptr;
  TPageControl* Pages = nullptr;
  TTabSheet* General = nullptr;
  TTabSheet* Advanced = nullptr;
  TTabSheet* Hidden = nullptr;
  TEdit* FirstEdit = nullptr;
  TEdit* SecondEdit = nullptr;
  TProgressBar* Progress = nullptr;
  TTrackBar* Volume = nullptr;
  TEdit* Count = nullptr;
  TUpDown* CountUpDown = nullptr;
  TSpinEdit* Spin = nullptr;
  TBitBtn* OkButton = nullptr;
  TBitBtn* CloseButton = nullptr;
  TSpeedButton* Bold = nullptr;
  TSpeedButton* Italic = nullptr;
  TShape* Circle = nullptr;
  TStatusBar* Status = nullptr;
  std::vector<std::string> log;
  // PagesChanging passes this to its Allow argument; a test sets it to false to make the page
  // control refuse changes.
  bool allowPageChange = true;

  void SpeedClick(TObject*) { log.push_back("speed " + std::to_string(Speed->ItemIndex())); }
  // Runs before the switch, so ActivePage here is still the page being left.
  void PagesChanging(TObject*, bool& Allow) {
    log.push_back("changing from " + Pages->ActivePage()->Name());
    Allow = allowPageChange;
  }
  void PagesChange(TObject*) { log.push_back("change to " + Pages->ActivePage()->Name()); }
  void VolumeChange(TObject*) { log.push_back("volume " + std::to_string(Volume->Position())); }
  void CountUpDownClick(TObject*, TUDBtnType Button) { log.push_back(Button == btNext ? "next" : "prev"); }
};

// Registers the fields and handlers under the names the form text gives its objects and its OnXxx
// values, so reading the text can fill each field and attach each handler.
VCL_PUBLISHED(TComForm) {
  p.Field("Speed", &TComForm::Speed);
  p.Field("NameEdit", &TComForm::NameEdit);
  p.Field("Pages", &TComForm::Pages);
  p.Field("General", &TComForm::General);
  p.Field("Advanced", &TComForm::Advanced);
  p.Field("Hidden", &TComForm::Hidden);
  p.Field("FirstEdit", &TComForm::FirstEdit);
  p.Field("SecondEdit", &TComForm::SecondEdit);
  p.Field("Progress", &TComForm::Progress);
  p.Field("Volume", &TComForm::Volume);
  p.Field("Count", &TComForm::Count);
  p.Field("CountUpDown", &TComForm::CountUpDown);
  p.Field("Spin", &TComForm::Spin);
  p.Field("OkButton", &TComForm::OkButton);
  p.Field("CloseButton", &TComForm::CloseButton);
  p.Field("Bold", &TComForm::Bold);
  p.Field("Italic", &TComForm::Italic);
  p.Field("Circle", &TComForm::Circle);
  p.Field("Status", &TComForm::Status);
  p.Method("SpeedClick", &TComForm::SpeedClick);
  p.Method("PagesChanging", &TComForm::PagesChanging);
  p.Method("PagesChange", &TComForm::PagesChange);
  p.Method("VolumeChange", &TComForm::VolumeChange);
  p.Method("CountUpDownClick", &TComForm::CountUpDownClick);
}

// As the form writer writes it: reading and writing it back gives the same text.
constexpr char kComFormText[] = R"(object ComForm: TComForm
  Left = 0
  Top = 0
  Width = 500
  Height = 400
  Caption = 'Common controls'
  object Speed: TRadioGroup
    Left = 8
    Top = 8
    Width = 185
    Height = 81
    Caption = 'Speed'
    ItemIndex = 1
    Items.Strings = (
      '&Slow'
      '&Medium'
      '&Fast')
    TabOrder = 0
    OnClick = SpeedClick
  end
  object NameEdit: TLabeledEdit
    Left = 208
    Top = 24
    Width = 121
    Height = 21
    TabOrder = 1
    EditLabel.Width = 28
    EditLabel.Height = 13
    EditLabel.Caption = '&Name'
  end
  object Pages: TPageControl
    Left = 8
    Top = 96
    Width = 289
    Height = 100
    ActivePage = Advanced
    TabOrder = 2
    OnChange = PagesChange
    OnChanging = PagesChanging
    object General: TTabSheet
      Caption = '&General'
      object FirstEdit: TEdit
        Left = 8
        Top = 8
        Width = 121
        Height = 21
        TabOrder = 0
      end
    end
    object Advanced: TTabSheet
      Caption = '&Advanced'
      object SecondEdit: TEdit
        Left = 8
        Top = 8
        Width = 121
        Height = 21
        TabOrder = 0
      end
    end
    object Hidden: TTabSheet
      Caption = 'Hidden'
      TabVisible = False
    end
  end
  object Progress: TProgressBar
    Left = 8
    Top = 204
    Width = 150
    Height = 16
    Max = 200
    Position = 30
    Step = 50
    TabOrder = 3
  end
  object Volume: TTrackBar
    Left = 168
    Top = 204
    Width = 150
    Height = 45
    Max = 20
    Position = 5
    TabOrder = 4
    OnChange = VolumeChange
  end
  object Count: TEdit
    Left = 8
    Top = 256
    Width = 100
    Height = 21
    TabOrder = 5
    Text = '3'
  end
  object CountUpDown: TUpDown
    Left = 108
    Top = 256
    Width = 17
    Height = 21
    Associate = Count
    Max = 5
    Min = 1
    Position = 3
    TabOrder = 6
    OnClick = CountUpDownClick
  end
  object Spin: TSpinEdit
    Left = 136
    Top = 256
    Width = 121
    Height = 22
    TabOrder = 7
    MaxValue = 10
    MinValue = 1
    Value = 4
  end
  object OkButton: TBitBtn
    Left = 264
    Top = 256
    Width = 75
    Height = 25
    Default = True
    TabOrder = 8
    Kind = bkOK
  end
  object CloseButton: TBitBtn
    Left = 344
    Top = 256
    Width = 75
    Height = 25
    Caption = 'Shut'
    TabOrder = 9
    Kind = bkClose
  end
  object Bold: TSpeedButton
    Left = 8
    Top = 288
    Width = 23
    Height = 22
    GroupIndex = 1
    Down = True
    Caption = 'B'
  end
  object Italic: TSpeedButton
    Left = 32
    Top = 288
    Width = 23
    Height = 22
    GroupIndex = 1
    Caption = 'I'
  end
  object Circle: TShape
    Left = 64
    Top = 288
    Width = 30
    Height = 30
    Brush.Color = clRed
    Pen.Width = 2
    Shape = stCircle
  end
  object Status: TStatusBar
    Left = 0
    Top = 354
    Width = 492
    Height = 19
    Panels = <
      item
        Text = 'Ready'
        Width = 100
      end
      item
        Alignment = taCenter
        Width = 50
      end>
  end
end
)";

// Fixture that creates and shows a TComForm from kComFormText for each test. The resource member
// is built with the fixture, before SetUp runs, so it already exists when SetUp creates the form.
class ComControls : public vcl::testing::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    form = TCustomForm::Create<TComForm>(nullptr);
    form->Show();
  }
  void TearDown() override {
    delete form;
    UiTest::TearDown();
  }
  // Processing messages after each press lets handlers and focus moves run before the test reads
  // any state.
  void Key(TKeyCode key, TShiftState shift = {}) {
    Application->Input().PressKey(key, shift);
    Application->ProcessMessages();
  }
  // A press, a move and a release at points of the control's client area.
  void Drag(TControl* control, TPoint from, TPoint to) {
    // The helpers take points in the control's client area. Adding the control's client origin in
    // the form turns them into form points, because the mouse input is sent to the parent form.
    TPoint origin = control->ClientOriginInForm();
    TCustomForm* on = GetParentForm(control);
    Application->Input().MouseDown(on, {origin.X + from.X, origin.Y + from.Y});
    Application->Input().MouseMove(on, {origin.X + to.X, origin.Y + to.Y});
    Application->Input().MouseUp(on, {origin.X + to.X, origin.Y + to.Y});
    Application->ProcessMessages();
  }
  void ClickAt(TControl* control, TPoint at) {
    TPoint origin = control->ClientOriginInForm();
    Application->Input().ClickAt(GetParentForm(control), {origin.X + at.X, origin.Y + at.Y});
    Application->ProcessMessages();
  }
  // Picks an item as a script would. What the index means depends on the control: on the up-down,
  // 0 steps up and 1 steps down.
  void Select(TControl* control, int index) {
    Application->Input().SelectItem(control, index);
    Application->ProcessMessages();
  }
  std::vector<std::string> Lines(const TControl* control) {
    std::vector<std::string> lines;
    control->ScriptLines(lines);
    return lines;
  }
  std::string States(const TControl* control) {
    std::string states;
    control->ScriptStates(states);
    return states;
  }

  vcl::testing::TTestFormResource resource{kComFormText};
  TComForm* form = nullptr;
};

// The round trip compares the written controls with the text, which is already in writer order.
// Any property written although it equals its default, and any value read wrongly, shows up as a
// difference.
TEST_F(ComControls, AFormReadsEachClassAndWritesBackOnlyWhatDiffersFromItsDefaults) {
  EXPECT_EQ(form->Speed->ItemIndex(), 1) << "the index read before the items holds once they are there";
  EXPECT_EQ(form->Pages->ActivePage(), form->Advanced);
  EXPECT_EQ(form->Pages->PageCount(), 3);
  EXPECT_EQ(form->General->PageControl(), form->Pages) << "a sheet read as a child belongs to its page control";
  EXPECT_FALSE(form->General->Visible());
  EXPECT_EQ(form->Count->Text(), "3");
  EXPECT_EQ(form->OkButton->Caption(), "OK");
  EXPECT_EQ(form->OkButton->ModalResult(), mrOk);
  // In the text, Caption comes before Kind = bkClose, whose own caption would be '&Close'.
  EXPECT_EQ(form->CloseButton->Caption(), "Shut") << "a caption read before the kind stays";
  EXPECT_EQ(form->Status->Panels()->Count(), 2);
  EXPECT_EQ(form->Status->Panels()->Items(1).Alignment, taCenter);
  EXPECT_EQ(form->Circle->Brush()->Color(), clRed);
  EXPECT_EQ(form->Spin->Value(), 4);
  // The form's own properties are the form class's business; its controls are compared.
  TFormObject written = WriteComponentToDescription(form);
  // Copying the original form properties over the written ones leaves only the child objects able
  // to differ.
  written.properties = ParseFormText(kComFormText).properties;
  EXPECT_EQ(FormToText(written), kComFormText);
}

// For every property with a declared default, a freshly created object must not want that property
// stored, which holds only if the constructor sets exactly that default.
TEST_F(ComControls, ANewControlOfEachClassHasTheValuesItsClassDeclaresAsDefaults) {
  const std::vector<TClass> classes = {
      TRadioGroup::StaticClass(), TLabeledEdit::StaticClass(),  TShape::StaticClass(),    TSplitter::StaticClass(),
      TScrollBox::StaticClass(),  TPageControl::StaticClass(),  TTabSheet::StaticClass(), TProgressBar::StaticClass(),
      TTrackBar::StaticClass(),   TUpDown::StaticClass(),       TStatusBar::StaticClass(), TBitBtn::StaticClass(),
      TSpeedButton::StaticClass(), TSpinEdit::StaticClass()};
  for (TClass c : classes) {
    SCOPED_TRACE(c->name);
    std::unique_ptr<TComponent> object(c->create(nullptr));
    for (const TPropInfo* prop : c->Published().Properties())
      if (prop->DefaultValue()) {
        EXPECT_FALSE(prop->ShouldStore(*object)) << prop->Name();
      }
  }
}

// ---- radio group ----

TEST_F(ComControls, ARadioGroupMovesItsChoiceWithArrowsClicksAndAccelerators) {
  // The group starts at Medium (1). Down goes to Fast (2) and then past the last item back to Slow
  // (0); each change logs once.
  TRadioGroup* speed = form->Speed;
  speed->SetFocus();
  Key(VK_DOWN);
  EXPECT_EQ(speed->ItemIndex(), 2);
  Key(VK_DOWN);
  EXPECT_EQ(speed->ItemIndex(), 0) << "the choice goes round";
  Key(VK_UP);
  EXPECT_EQ(speed->ItemIndex(), 2);
  TRect medium = speed->ItemRect(1);
  ClickAt(speed, {medium.Left + 5, medium.Top + medium.Height() / 2});
  EXPECT_EQ(speed->ItemIndex(), 1);
  ClickAt(speed, {2, 2});
  EXPECT_EQ(speed->ItemIndex(), 1) << "a click beside the items chooses nothing";
  form->NameEdit->SetFocus();
  // Alt+F matches '&Fast' while the focus is on another control; it both chooses the item and
  // focuses the group.
  Key('F', {ssAlt});
  EXPECT_EQ(speed->ItemIndex(), 2);
  EXPECT_TRUE(speed->Focused());
  EXPECT_EQ(form->log, (std::vector<std::string>{"speed 2", "speed 0", "speed 2", "speed 1", "speed 2"}));
  // Accelerator ampersands stay in the script lines, and only the chosen item is marked checked.
  EXPECT_EQ(Lines(speed), (std::vector<std::string>{R"(item "&Slow")", R"(item "&Medium")", R"(item "&Fast" checked)"}));
  Select(speed, 0);
  EXPECT_EQ(speed->ItemIndex(), 0);
}

// Three items in two columns make two rows: items 0 and 1 fill the first column, and item 2 starts
// the second column at the top.
TEST_F(ComControls, ARadioGroupLaysItsItemsOutInColumnsFilledTopToBottom) {
  TRadioGroup* speed = form->Speed;
  speed->SetColumns(2);
  EXPECT_EQ(speed->ItemRect(0).Left, speed->ItemRect(1).Left);
  EXPECT_LT(speed->ItemRect(0).Top, speed->ItemRect(1).Top);
  EXPECT_GT(speed->ItemRect(2).Left, speed->ItemRect(0).Left);
  EXPECT_EQ(speed->ItemRect(2).Top, speed->ItemRect(0).Top);
  speed->Items()->Delete(2);
  speed->SetItemIndex(5);
  EXPECT_EQ(speed->ItemIndex(), -1) << "an index past the items chooses none";
}

// ---- labeled edit ----

TEST_F(ComControls, ALabeledEditKeepsItsLabelBesideItWhereverItGoes) {
  // The bound label is a child of the form beside the edit, not of the edit. Placed above, its Top
  // is the edit's Top less the label height 13 and a gap of 3: 24 - 13 - 3 = 8.
  TLabeledEdit* edit = form->NameEdit;
  TBoundLabel* label = edit->EditLabel();
  EXPECT_EQ(label->Parent(), form);
  EXPECT_EQ(label->Left(), 208);
  EXPECT_EQ(label->Top(), 24 - 13 - 3);
  edit->SetBounds(100, 60, 121, 21);
  EXPECT_EQ(label->Left(), 100);
  EXPECT_EQ(label->Top(), 60 - 13 - 3);
  // On the left with a gap of 5, Left = 100 - 28 - 5 = 67. The 13-high label is centred on the
  // 21-high edit, so Top = 60 + 4 = 64.
  edit->SetLabelPosition(lpLeft);
  edit->SetLabelSpacing(5);
  EXPECT_EQ(label->Left(), 100 - 28 - 5);
  EXPECT_EQ(label->Top(), 60 + (21 - 13) / 2);
  edit->Hide();
  EXPECT_FALSE(label->Visible());
  edit->Show();
  form->Speed->SetFocus();
  Key('N', {ssAlt});
  EXPECT_TRUE(edit->Focused()) << "the label's accelerator focuses its edit";
}

// ---- page control ----

TEST_F(ComControls, CtrlTabTurnsThePagesRoundSkippingHiddenTabsAndTheFocusFollows) {
  // Advanced is active and Hidden has TabVisible false, so the tab after Advanced is General.
  TPageControl* pages = form->Pages;
  form->SecondEdit->SetFocus();
  Key(VK_TAB, {ssCtrl});
  EXPECT_EQ(pages->ActivePage(), form->General) << "past the last tab shown, back to the first";
  EXPECT_TRUE(form->FirstEdit->Focused()) << "the focus inside the page that went moves into the page that came";
  Key(VK_TAB, {ssCtrl, ssShift});
  EXPECT_EQ(pages->ActivePage(), form->Advanced);
  EXPECT_TRUE(form->SecondEdit->Focused());
  form->Speed->SetFocus();
  Key(VK_TAB, {ssCtrl});
  EXPECT_EQ(pages->ActivePage(), form->Advanced) << "Ctrl+Tab outside the page control leaves it";
  EXPECT_EQ(form->log, (std::vector<std::string>{"changing from Advanced", "change to General", "changing from General",
                                                  "change to Advanced"}));
}

// With allowPageChange false, the tab click and the Left arrow each log an OnChanging call and are
// refused. SetActivePage from code changes the page and logs nothing, neither OnChanging nor
// OnChange.
TEST_F(ComControls, OnChangingMayRefuseAChangeAPersonAsksForButNotOneInCode) {
  TPageControl* pages = form->Pages;
  form->allowPageChange = false;
  TRect first = pages->TabRect(0);
  ClickAt(pages, {first.Left + 3, first.Top + 3});
  EXPECT_EQ(pages->ActivePage(), form->Advanced);
  EXPECT_TRUE(pages->Focused()) << "a click on a tab focuses the page control";
  Key(VK_LEFT);
  EXPECT_EQ(pages->ActivePage(), form->Advanced);
  pages->SetActivePage(form->General);
  EXPECT_EQ(pages->ActivePage(), form->General);
  EXPECT_EQ(form->log, (std::vector<std::string>{"changing from Advanced", "changing from Advanced"}));
  form->allowPageChange = true;
  Key(VK_RIGHT);
  // The earlier SetActivePage left General, index 0, active, so Right reaches Advanced at 1.
  // Hidden's tab is not shown, so a second Right stays there.
  EXPECT_EQ(pages->TabIndex(), 1);
  Key(VK_RIGHT);
  EXPECT_EQ(pages->TabIndex(), 1) << "the arrows stop at the last tab shown";
  EXPECT_TRUE(form->Advanced->Visible());
  EXPECT_FALSE(form->General->Visible());
}

// Hidden's tab is left out of both the lines and the item list, and the active tab is marked.
TEST_F(ComControls, ScriptsSeeTheTabsAndPickOne) {
  TPageControl* pages = form->Pages;
  EXPECT_EQ(Lines(pages), (std::vector<std::string>{R"(tab "&General")", R"(tab "&Advanced" active)"}));
  EXPECT_EQ(pages->ScriptItems(), (std::vector<std::string>{"&General", "&Advanced"}));
  // A script selection, unlike SetActivePage from code, fires OnChange.
  Select(pages, 0);
  EXPECT_EQ(pages->ActivePage(), form->General);
  EXPECT_EQ(form->log.back(), "change to General");
  std::ostringstream dump;
  DumpForm(*form, dump);
  EXPECT_NE(dump.str().find("TTabSheet General \"&General\"\n      TEdit FirstEdit"), std::string::npos) << dump.str();
  EXPECT_EQ(dump.str().find("SecondEdit"), std::string::npos) << "the hidden page's controls are not shown";
}

// Each side of the tabs places them and the pages accordingly; clicks and
// arrows work the same; a form stores the side and reads it back.
TEST_F(ComControls, TabsOnEachSidePlaceThePagesBesideThemAndAnswerClicks) {
  // top keeps the display area with the tabs on top, the default, for comparison. The tpTop case
  // runs last and must give that area back.
  TPageControl* pages = form->Pages;
  const TRect top = pages->DisplayRect();
  struct TCase {
    TTabPosition Position;
    const char* Name;
  };
  for (TCase c : {TCase{tpBottom, "tpBottom"}, TCase{tpLeft, "tpLeft"}, TCase{tpRight, "tpRight"}, TCase{tpTop, "tpTop"}}) {
    SCOPED_TRACE(c.Name);
    pages->SetTabPosition(c.Position);
    const TRect display = pages->DisplayRect(), tab0 = pages->TabRect(0), tab1 = pages->TabRect(1);
    EXPECT_EQ(form->Advanced->BoundsRect(), display) << "the page fills the display area";
    EXPECT_TRUE(IntersectRect(display, tab0) == TRect{}) << "the tabs lie outside the pages";
    switch (c.Position) {
      case tpBottom:
        EXPECT_GT(tab0.Top, display.Bottom);
        EXPECT_EQ(tab1.Top, tab0.Top);
        EXPECT_EQ(display.Height(), top.Height());
        break;
      case tpLeft:
        EXPECT_LT(tab0.Right, display.Left);
        EXPECT_EQ(tab1.Top, tab0.Bottom) << "one below the other";
        EXPECT_EQ(tab1.Width(), tab0.Width()) << "as wide as the widest";
        break;
      case tpRight:
        EXPECT_GT(tab0.Left, display.Right);
        EXPECT_EQ(tab1.Left, tab0.Left);
        break;
      default: EXPECT_EQ(display, top); break;
    }
    // Each round makes Advanced active. A click on tab 0 must then reach General wherever tab 0
    // now lies, and Down, handled by the page control that the click focused, moves on to
    // Advanced.
    pages->SetActivePage(form->Advanced);
    ClickAt(pages, {tab0.Left + 3, tab0.Top + 3});
    EXPECT_EQ(pages->ActivePage(), form->General);
    Key(VK_DOWN);
    EXPECT_EQ(pages->ActivePage(), form->Advanced);
  }
  // tpLeft differs from the default, so the writer must store it. The reader is checked on a
  // separate page control with a different value.
  pages->SetTabPosition(tpLeft);
  TFormObject written = WriteComponentToDescription(form);
  const std::string text = FormToText(written);
  EXPECT_NE(text.find("TabPosition = tpLeft"), std::string::npos);
  TPageControl read(nullptr);
  ReadComponentFromDescription(ParseFormText("object P: TPageControl\n  TabPosition = tpRight\nend\n"), &read);
  EXPECT_EQ(read.TabPosition(), tpRight);
}

// A new sheet joins as the fourth page, fills the display area and stays hidden until it is made
// active.
TEST_F(ComControls, PagesComeAndGoAndTheActivePageHandsOver) {
  TPageControl* pages = form->Pages;
  auto* extra = new TTabSheet(form);
  extra->SetCaption("Extra");
  extra->SetPageControl(pages);
  EXPECT_EQ(pages->PageCount(), 4);
  EXPECT_EQ(extra->Parent(), pages);
  EXPECT_EQ(extra->BoundsRect(), pages->DisplayRect());
  EXPECT_FALSE(extra->Visible());
  extra->SetPageIndex(0);
  EXPECT_EQ(pages->Pages(0), extra);
  pages->SetActivePage(extra);
  // Deleting the sheet while it is active removes it from Pages and leaves a visible page active.
  delete extra;
  EXPECT_EQ(pages->PageCount(), 3);
  ASSERT_NE(pages->ActivePage(), nullptr) << "the next page takes over";
  EXPECT_TRUE(pages->ActivePage()->Visible());
  // A page whose tab is hidden can still be active, but it then has no tab index.
  form->Advanced->SetTabVisible(false);
  pages->SetActivePage(form->Advanced);
  EXPECT_EQ(pages->TabIndex(), -1);
  EXPECT_THROW(pages->Pages(7), EListError);
}

// ---- progress bar and track bar ----

TEST_F(ComControls, AProgressBarKeepsItsPositionInRangeAndStepsRound) {
  // The bar is read with Min 0, Max 200, Position 30 and Step 50, so one step gives 80 and a
  // request for 500 is cut to 200.
  TProgressBar* bar = form->Progress;
  bar->StepIt();
  EXPECT_EQ(bar->Position(), 80);
  bar->SetPosition(500);
  EXPECT_EQ(bar->Position(), 200);
  bar->StepIt();
  EXPECT_EQ(bar->Position(), 50) << "past Max it starts again from Min";
  // Raising Min to 100 pulls the position of 50 up with it. The state string starts with a space.
  bar->SetMin(100);
  EXPECT_EQ(bar->Position(), 100);
  EXPECT_EQ(States(bar), " position=100");
}

TEST_F(ComControls, ATrackBarAnswersKeysClicksBesideTheThumbAndDrags) {
  // Position starts at 5 in the range 0 to 20. Right adds 1 and Page Down adds 2, so 5 + 1 + 2 =
  // 8; Right at Max changes nothing.
  TTrackBar* volume = form->Volume;
  volume->SetFocus();
  Key(VK_RIGHT);
  Key(VK_NEXT);
  EXPECT_EQ(volume->Position(), 8);
  Key(VK_HOME);
  EXPECT_EQ(volume->Position(), 0);
  Key(VK_END);
  EXPECT_EQ(volume->Position(), 20);
  Key(VK_RIGHT);
  EXPECT_EQ(volume->Position(), 20);
  form->log.clear();
  // The grip is the middle of the thumb, 4 pixels down. The drag ends 30 pixels lower, at the
  // offset of position 10.
  TRect thumb = volume->ThumbRect();
  TPoint grip{thumb.Left + thumb.Width() / 2, thumb.Top + 4};
  Drag(volume, grip, {volume->OffsetOf(10), grip.Y + 30});
  EXPECT_EQ(volume->Position(), 10) << "the thumb follows the mouse along the channel only";
  // A click at the offset of 2, with the thumb at 10, moves one page of 2, to 8.
  ClickAt(volume, {volume->OffsetOf(2), grip.Y});
  EXPECT_EQ(volume->Position(), 8) << "a click beside the thumb moves a page towards it";
  TPoint origin = volume->ClientOriginInForm();
  // A press and release followed by a separate click, all beside the thumb at 8, must page only
  // once, to 6.
  const TPoint at{origin.X + volume->OffsetOf(0), origin.Y + grip.Y};
  Application->Input().MouseDown(form, at);
  Application->Input().MouseUp(form, at);
  Application->Input().ClickAt(form, at);
  Application->ProcessMessages();
  EXPECT_EQ(volume->Position(), 6) << "a press, its release and its click page once";
  Drag(volume, {volume->OffsetOf(0), grip.Y}, {volume->OffsetOf(0), grip.Y});
  EXPECT_EQ(volume->Position(), 6) << "a press and a release alone beside the thumb do nothing";
  EXPECT_EQ(form->log.front(), "volume 10");
  EXPECT_EQ(form->log.back(), "volume 6");
  EXPECT_EQ(States(volume), " position=6");
}

// ---- up-down and spin edit ----

TEST_F(ComControls, AnUpDownSitsBesideItsEditAndStepsTheNumberInIt) {
  // The up-down is read with Min 1, Max 5, Position 3 and Count as its associate. It is placed
  // right after Count's right edge and given Count's height.
  TUpDown* updown = form->CountUpDown;
  EXPECT_EQ(updown->Left(), form->Count->Left() + form->Count->Width());
  EXPECT_EQ(updown->Height(), form->Count->Height());
  // A click near the top of the up-down steps up from 3 to 4 and writes the number into Count.
  ClickAt(updown, {8, 2});
  EXPECT_EQ(form->Count->Text(), "4");
  Select(updown, 0);
  Select(updown, 0);
  EXPECT_EQ(updown->Position(), 5) << "stops at Max";
  form->Count->SetText("2");
  // A click near the bottom steps down. Count's text 2 is read first, so the result is 2 - 1 = 1.
  ClickAt(updown, {8, 20});
  EXPECT_EQ(updown->Position(), 1) << "the edit's text is read before a step";
  updown->SetWrap(true);
  Select(updown, 1);
  EXPECT_EQ(updown->Position(), 5) << "with Wrap, below Min comes Max";
  // There are three 'next' entries for one click and two selects, the last of them at Max, so
  // OnClick fires even when the position is held.
  EXPECT_EQ(form->log, (std::vector<std::string>{"next", "next", "next", "prev", "prev"}));
  form->Count->SetFocus();
  // The keys go into the edit with no message processing between them; two Downs take 5 to 3.
  Application->Input().PressKey(VK_DOWN, {});
  Application->Input().PressKey(VK_DOWN, {});
  Application->Input().PressKey(VK_LEFT, {});
  Application->ProcessMessages();
  EXPECT_EQ(updown->Position(), 3) << "Up and Down in the edit step it; Left stays the edit's";
  EXPECT_TRUE(form->Count->Focused());
  updown->SetArrowKeys(false);
  Application->Input().PressKey(VK_UP, {});
  Application->ProcessMessages();
  EXPECT_EQ(updown->Position(), 3);
  updown->SetMax(5000);
  updown->SetPosition(1234);
  // Thousands is on at this point, so 1234 is written with a separator.
  EXPECT_EQ(form->Count->Text(), "1,234");
  updown->SetThousands(false);
  EXPECT_EQ(form->Count->Text(), "1234");
  // Deleting the associate clears the up-down's reference. A later step then works on the position
  // alone: 1234 + 1.
  delete form->Count;
  form->Count = nullptr;
  EXPECT_EQ(updown->Associate(), nullptr);
  Select(updown, 0);
  EXPECT_EQ(updown->Position(), 1235);
}

// Spin starts at 4 with limits 1 to 10, and ten more Ups stop at 10.
TEST_F(ComControls, ASpinEditStepsItsValueWithinItsLimitsAndTakesOnlyNumbers) {
  TSpinEdit* spin = form->Spin;
  spin->SetFocus();
  Key(VK_UP);
  EXPECT_EQ(spin->Value(), 5);
  for (int i = 0; i < 10; ++i) Key(VK_UP);
  EXPECT_EQ(spin->Value(), 10);
  // Taking the border insets off ButtonRect turns it into the client-area point that ClickAt
  // expects.
  TRect down = spin->ButtonRect(sbDown);
  TRect in = spin->BorderInsets();
  ClickAt(spin, {down.Left - in.Left + 3, down.Top - in.Top + 2});
  EXPECT_EQ(spin->Text(), "9");
  spin->SelectAll();
  // With all the text selected, only the digit of x7a is taken, and it replaces 9.
  Application->Input().TypeText("x7a");
  Application->ProcessMessages();
  EXPECT_EQ(spin->Text(), "7");
  spin->SetText("");
  EXPECT_EQ(spin->Value(), 1) << "no number counts as MinValue";
  spin->SetText("99");
  form->Speed->SetFocus();
  EXPECT_EQ(spin->Text(), "10") << "leaving the box brings its text in range";
  // Max is set to 0 before Min, so both limits are 0 and neither binds.
  spin->SetMaxValue(0);
  spin->SetMinValue(0);
  spin->SetValue(-40);
  EXPECT_EQ(spin->Value(), -40) << "equal limits are no limits";
  Select(spin, 1);
  EXPECT_EQ(spin->Value(), -41);
}

// ---- status bar ----

TEST_F(ComControls, AStatusBarShowsItsPanelsOrItsSimpleText) {
  // The status bar is aligned to the bottom, so its bottom edge meets the form's client height.
  TStatusBar* status = form->Status;
  EXPECT_EQ(status->Align(), alBottom);
  EXPECT_EQ(status->Top() + status->Height(), form->ClientHeight());
  EXPECT_EQ(status->PanelRect(1).Left, 102);
  EXPECT_EQ(status->PanelRect(1).Right, status->ClientWidth()) << "the last panel takes the rest";
  EXPECT_EQ(Lines(status), (std::vector<std::string>{R"(panel "Ready")", R"(panel "")"}));
  status->SetSimplePanel(true);
  status->SetSimpleText("Saving");
  EXPECT_EQ(Lines(status), (std::vector<std::string>{R"(text "Saving")"}));
  EXPECT_EQ(States(status), " simple");
  EXPECT_THROW(status->Panels()->Items(2), EListError);
}

// Form class with nothing published, used only to read status panels from faulty texts.
class TBadPanels : public TForm {
  VCL_CLASS(TBadPanels, TForm)

public:
  using TForm::TForm;
};

VCL_PUBLISHED(TBadPanels) {}

TEST_F(ComControls, StatusPanelsWithUnknownPropertiesOrValuesOfTheWrongKindAreRefused) {
  // Colour is not a status panel property, and Width gets a string; either one must make reading
  // the whole form throw EReadError. bad is local to the loop, so each faulty text exists only
  // while its own case runs.
  for (const char* item : {"Colour = 3", "Width = 'wide'"}) {
    SCOPED_TRACE(item);
    vcl::testing::TTestFormResource bad{std::string(R"(object BadPanels: TBadPanels
  object Status: TStatusBar
    Panels = <
      item
        )") + item + R"(
      end>
  end
end
)"};
    EXPECT_THROW(TCustomForm::Create<TBadPanels>(nullptr), EReadError);
  }
}

// ---- bit and speed buttons ----

TEST_F(ComControls, EachKindOfBitButtonHasItsCaptionAndModalResult) {
  // Each kind sets the caption, the modal result and the Default and Cancel flags. OK and Yes
  // become Default, Cancel and No become Cancel, and Help and Close return mrNone.
  struct Case {
    TBitBtnKind kind;
    const char* caption;
    TModalResult result;
    bool isDefault, isCancel;
  };
  const Case cases[] = {{bkOK, "OK", mrOk, true, false},         {bkCancel, "Cancel", mrCancel, false, true},
                        {bkHelp, "&Help", mrNone, false, false},  {bkYes, "&Yes", mrYes, true, false},
                        {bkNo, "&No", mrNo, false, true},         {bkClose, "&Close", mrNone, false, false},
                        {bkAbort, "Abort", mrAbort, false, false}, {bkRetry, "&Retry", mrRetry, false, false},
                        {bkIgnore, "&Ignore", mrIgnore, false, false}, {bkAll, "&All", mrAll, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    TBitBtn button(nullptr);
    button.SetKind(c.kind);
    EXPECT_EQ(button.Caption(), c.caption);
    EXPECT_EQ(button.ModalResult(), c.result);
    EXPECT_EQ(button.Default(), c.isDefault);
    EXPECT_EQ(button.Cancel(), c.isCancel);
  }
}

TEST_F(ComControls, ABitButtonSetsTheModalResultAndACloseButtonClosesTheForm) {
  form->Close();
  form->Show();
  // The modal result is cleared here so that mrOk can only come from the OK button's click.
  form->SetModalResult(mrNone);
  Application->Input().Click(form->OkButton);
  Application->ProcessMessages();
  EXPECT_EQ(form->ModalResult(), mrOk);
  Application->Input().Click(form->CloseButton);
  Application->ProcessMessages();
  EXPECT_FALSE(form->Visible());
}

TEST_F(ComControls, SpeedButtonsOfAGroupStayDownOneAtATime) {
  TSpeedButton *bold = form->Bold, *italic = form->Italic;
  EXPECT_TRUE(bold->Down());
  Application->Input().Click(italic);
  Application->ProcessMessages();
  EXPECT_TRUE(italic->Down());
  EXPECT_FALSE(bold->Down());
  Application->Input().Click(italic);
  Application->ProcessMessages();
  EXPECT_TRUE(italic->Down()) << "the one down stays down without AllowAllUp";
  bold->SetAllowAllUp(true);
  EXPECT_TRUE(italic->AllowAllUp()) << "the group shares AllowAllUp";
  Application->Input().Click(italic);
  Application->ProcessMessages();
  EXPECT_FALSE(italic->Down());
  EXPECT_EQ(States(italic), "");
  bold->SetDown(true);
  EXPECT_EQ(States(bold), " down");
  auto* plain = new TSpeedButton(form);
  plain->SetParent(form);
  plain->SetDown(true);
  EXPECT_FALSE(plain->Down()) << "without a group a speed button never stays down";
  Drag(plain, {3, 3}, {3, 3});
  EXPECT_FALSE(plain->Pressed());
}

// ---- splitter, scroll box, shape ----

TEST_F(ComControls, DraggingASplitterResizesTheControlAlignedBeforeIt) {
  // This test uses a separate form that hides the fixture's form; owner frees it at the end of the
  // test.
  std::unique_ptr<TForm> owner(new TForm(nullptr));
  TForm* form = owner.get();
  form->SetBounds(0, 0, 600, 300);
  form->Show();
  auto* left = new TPanel(form);
  left->SetWidth(100);
  left->SetAlign(alLeft);
  left->SetParent(form);
  auto* splitter = new TSplitter(form);
  splitter->SetLeft(150);
  splitter->SetParent(form);
  auto* right = new TPanel(form);
  right->SetWidth(50);
  right->SetAlign(alRight);
  right->SetParent(form);
  // SetLeft(150) does not hold: the splitter ends up at 100, against the 100-wide left panel, and
  // that panel is the one it resizes.
  ASSERT_EQ(splitter->Left(), 100);
  EXPECT_EQ(splitter->ResizedControl(), left);
  int moved = 0;
  struct TCounter : TObject {
    int* count;
    void Moved(TObject*) { ++*count; }
  } counter;
  counter.count = &moved;
  splitter->SetOnMoved(TNotifyEvent(&counter, &TCounter::Moved));
  // A drag of 40 pixels, from 1 to 41, widens the left panel from 100 to 140 and moves the
  // splitter with it.
  Drag(splitter, {1, 10}, {41, 10});
  EXPECT_EQ(left->Width(), 140);
  EXPECT_EQ(splitter->Left(), 140);
  // Dragging far to the left stops at 30, so MinSize is 30 here.
  Drag(splitter, {1, 10}, {-500, 10});
  EXPECT_EQ(left->Width(), 30) << "not below MinSize";
  // room is the width the left panel could take if nothing were left over for the other side.
  const int room = form->ClientWidth() - right->Width() - splitter->Width();
  Drag(splitter, {1, 10}, {2000, 10});
  EXPECT_EQ(left->Width(), room - 30) << "MinSize is left to the other side";
  EXPECT_EQ(moved, 3);
  Drag(splitter, {1, 10}, {1, 10});
  EXPECT_EQ(moved, 3) << "a drag that changes nothing moves nothing";
}

// A 200 by 100 box with a button at top 10 needs no bars. A second button at top 300 reaches below
// the box, so only the vertical bar appears, and its width comes off the client width.
TEST_F(ComControls, AScrollBoxShowsBarsWhenItsChildrenReachBeyondItAndScrollsThem) {
  std::unique_ptr<TForm> owner(new TForm(nullptr));
  TForm* form = owner.get();
  form->SetBounds(0, 0, 400, 300);
  form->Show();
  auto* box = new TScrollBox(form);
  box->SetBounds(10, 10, 200, 100);
  box->SetParent(form);
  auto* inside = new TButton(form);
  inside->SetBounds(10, 10, 50, 20);
  inside->SetParent(box);
  EXPECT_FALSE(box->ShowsVertBar());
  EXPECT_FALSE(box->ShowsHorzBar());
  auto* far = new TButton(form);
  far->SetBounds(10, 300, 50, 20);
  far->SetParent(box);
  EXPECT_TRUE(box->ShowsVertBar());
  EXPECT_FALSE(box->ShowsHorzBar());
  EXPECT_EQ(box->ClientWidth(), 200 - 4 - kScrollBarSize);
  // The arrow at the bottom of the bar scrolls a line.
  TRect bar = box->VertBarRect();
  TRect in = box->BorderInsets();
  // The bar rect is turned into a client point the same way as the spin edit's button, by taking
  // off the border insets. This point lies 4 pixels above the bar's bottom, on the down arrow.
  ClickAt(box, {bar.Left - in.Left + 4, bar.Bottom - in.Top - 4});
  // One line is 8, so both children move up 8: 300 to 292 and 10 to 2.
  EXPECT_EQ(box->VertScrollBar()->Position(), 8);
  EXPECT_EQ(far->Top(), 292);
  EXPECT_EQ(inside->Top(), 2);
  ClickAt(box, {bar.Left - in.Left + 4, bar.Bottom - in.Top - 4});
  ClickAt(box, {bar.Left - in.Left + 4, bar.Top - in.Top + 4});
  EXPECT_EQ(box->VertScrollBar()->Position(), 8) << "the arrow at the top scrolls back";
  // Dragging the thumb to the end shows the last child.
  TScrollBarModel model = box->BarModel(sbVertical);
  TRect thumb = model.Parts(bar).Thumb;
  // The thumb is pressed 2 pixels inside its top edge and dragged to 50 pixels below the bar.
  Drag(box, {thumb.Left - in.Left + 4, thumb.Top - in.Top + 2}, {thumb.Left - in.Left + 4, bar.Bottom + 50});
  // The end position is far's bottom, 300 + 20 = 320, less the client height, so far's bottom
  // meets the client area's bottom.
  EXPECT_EQ(box->VertScrollBar()->Position(), 320 - box->ClientHeight());
  EXPECT_EQ(far->Top() + far->Height(), box->ClientHeight());
  // Scrolling inside into view goes back to its own top, 10, so it shows at 0.
  box->ScrollInView(inside);
  EXPECT_EQ(inside->Top(), 0);
  EXPECT_EQ(box->VertScrollBar()->Position(), 10);
  ClickAt(box, {inside->Left() + 2, inside->Top() + 2});
  EXPECT_TRUE(inside->Focused()) << "clicks reach the children where they show";
}

// A 132-wide bar has a 16-wide arrow at each end and a 100-wide track between them. With 100 of
// 400 shown, the thumb is 25 wide.
TEST(ScrollBarModel, PartsPressesAndDragsFollowTheRangeAndThePage) {
  TScrollBarModel model(sbHorizontal);
  const TRect bar{0, 0, 132, 16};
  model.SetRange(400, 100);
  TScrollBarParts parts = model.Parts(bar);
  EXPECT_EQ(parts.Back, (TRect{0, 0, 16, 16}));
  EXPECT_EQ(parts.Forward, (TRect{116, 0, 132, 16}));
  EXPECT_EQ(parts.Thumb, (TRect{16, 0, 41, 16})) << "a quarter of the track for a quarter shown";
  EXPECT_TRUE(model.Press(bar, {120, 8}));
  EXPECT_EQ(model.Position(), 8);
  // At 100 the track lies past the thumb, so the press pages forward.
  EXPECT_TRUE(model.Press(bar, {100, 8}));
  EXPECT_EQ(model.Position(), 8 + 92) << "a page is what shows less a line";
  EXPECT_EQ(model.HitTest(bar, {20, 8}), shPageBack);
  // Position is capped at range less page, 400 - 100 = 300, which puts the thumb's right edge at
  // the end of the track, 116.
  model.SetPosition(1000);
  EXPECT_EQ(model.Position(), 300);
  parts = model.Parts(bar);
  EXPECT_EQ(parts.Thumb.Right, 116);
  // Pressing the thumb changes no position, so Press returns false, but it starts a drag.
  EXPECT_FALSE(model.Press(bar, {parts.Thumb.Left + 2, 8}));
  EXPECT_TRUE(model.Dragging());
  // The thumb, grabbed 2 pixels in at 93, is dragged to 18. That puts its left edge at the track
  // start, 16, which is position 0.
  EXPECT_TRUE(model.Drag(bar, {16 + 2, 8}));
  EXPECT_EQ(model.Position(), 0);
  model.Release();
  EXPECT_FALSE(model.Drag(bar, {100, 8}));
  // A range of 50 fits inside a page of 100, so the bar is not needed and the position falls back
  // to 0.
  model.SetRange(50, 100);
  EXPECT_FALSE(model.Needed());
  EXPECT_EQ(model.Position(), 0);
  EXPECT_EQ(model.HitTest(bar, {60, 8}), shNone) << "no thumb, no track to press";
}

}  // namespace

namespace {

// A script drives the new controls as a person would and sees their state.
TEST_F(ComControls, ScriptsSelectTabsStepUpDownsAndDragThumbs) {
  form->Hide();
  std::ostringstream transcript;
  // thumb holds the track bar's client origin in form coordinates; x and y lie 3 pixels inside the
  // thumb's top-left corner.
  TPoint thumb = form->Volume->ClientOriginInForm();
  const TRect grip = form->Volume->ThumbRect();
  const int x = thumb.X + grip.Left + 3, y = thumb.Y + grip.Top + 3;
  const std::string drag = "drag " + std::to_string(x) + " " + std::to_string(y) + " " +
                           std::to_string(thumb.X + form->Volume->OffsetOf(15)) + " " + std::to_string(y) + "\n";
  // The script display reads commands from the string stream and echoes each one into transcript
  // after '> '.
  Application->SetDisplay(std::make_unique<TScriptDisplay>(
      std::make_unique<std::istringstream>("select Pages general\nselect CountUpDown up\nselect Speed fast\nclick Italic\n" +
                                           drag + "dump\nclose\n"),
      transcript));
  form->ShowModal();
  // After the script, General is the active tab, the up step has turned Count's 3 into 4, Fast is
  // checked, and Italic is down while Bold is up because they share a group.
  EXPECT_EQ(transcript.str(), "> select Pages general\n> select CountUpDown up\n> select Speed fast\n> click Italic\n> " +
                                 drag + R"(> dump
ComForm "Common controls"
  TRadioGroup Speed "Speed"
    item "&Slow"
    item "&Medium"
    item "&Fast" checked
  TLabeledEdit NameEdit ""
  TPageControl Pages ""
    tab "&General" active
    tab "&Advanced"
    TTabSheet General "&General"
      TEdit FirstEdit ""
  TProgressBar Progress "" position=30
  TTrackBar Volume "" focused position=15
  TEdit Count "4"
  TUpDown CountUpDown "" position=4
  TSpinEdit Spin "4"
  TBitBtn OkButton "OK" default modal=1
  TBitBtn CloseButton "Shut"
  TStatusBar Status ""
    panel "Ready"
    panel ""
  TBoundLabel SubLabel "&Name"
  TSpeedButton Bold "B"
  TSpeedButton Italic "I" down
  TShape Circle ""
> close
)");
}

}  // namespace
