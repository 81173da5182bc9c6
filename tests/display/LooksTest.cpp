// Golden pictures of the controls' looks, and how the painter lays controls out.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/display/Looks.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/vxWizardsPage.h"
#include "tests/display/DisplayTestSupport.h"
#include "tests/ui/UiTestSupport.h"

namespace vcl {
namespace {

using testing::MatchesGolden;

// A class of its own so that the resource's "object LooksForm: TLooksForm" names a registered
// class; LooksRegistry then checks that it takes the form's look.
class TLooksForm : public TForm {
  VCL_CLASS(TLooksForm, TForm)

public:
  using TForm::TForm;
};

VCL_PUBLISHED(TLooksForm) {}

// Form text with one of each control at fixed places in a 330x190 client area, with enabled and
// disabled variants of the button, radio and label, and TabOrder running 0 to 9.
constexpr const char* kForm = R"(
object LooksForm: TLooksForm
  BorderStyle = bsDialog
  Caption = 'Looks'
  ClientWidth = 330
  ClientHeight = 190
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'Tahoma'
  object DefaultButton: TButton
    Left = 8
    Top = 8
    Width = 75
    Height = 25
    Caption = '&OK'
    Default = True
    TabOrder = 0
  end
  object PlainButton: TButton
    Left = 8
    Top = 40
    Width = 75
    Height = 25
    Caption = '&Help'
    TabOrder = 1
  end
  object DisabledButton: TButton
    Left = 8
    Top = 72
    Width = 75
    Height = 25
    Caption = '&Disabled'
    Enabled = False
    TabOrder = 2
  end
  object CheckedRadio: TRadioButton
    Left = 8
    Top = 108
    Width = 90
    Height = 17
    Caption = '&Checked'
    Checked = True
    TabOrder = 3
  end
  object OtherRadio: TRadioButton
    Left = 8
    Top = 128
    Width = 90
    Height = 17
    Caption = 'Unchecked'
    TabOrder = 4
  end
  object DisabledRadio: TRadioButton
    Left = 8
    Top = 148
    Width = 90
    Height = 17
    Caption = 'Disabled'
    Enabled = False
    TabOrder = 5
  end
  object List: TListBox
    Left = 104
    Top = 8
    Width = 100
    Height = 52
    Items.Strings = (
      'First'
      'Second'
      'Third')
    TabOrder = 6
  end
  object LongList: TListBox
    Left = 104
    Top = 68
    Width = 100
    Height = 52
    Items.Strings = (
      'One'
      'Two'
      'Three'
      'Four'
      'Five'
      'Six')
    TabOrder = 7
  end
  object Edit: TEdit
    Left = 104
    Top = 128
    Width = 100
    Height = 21
    TabOrder = 8
    Text = 'Some text'
  end
  object Panel: TPanel
    Left = 216
    Top = 8
    Width = 106
    Height = 52
    BevelInner = bvLowered
    BorderWidth = 2
    Caption = 'Panel'
    TabOrder = 9
  end
  object BoxBevel: TBevel
    Left = 216
    Top = 68
    Width = 50
    Height = 30
  end
  object FrameBevel: TBevel
    Left = 272
    Top = 68
    Width = 50
    Height = 30
    Shape = bsFrame
  end
  object LineBevel: TBevel
    Left = 216
    Top = 104
    Width = 106
    Height = 8
    Shape = bsTopLine
  end
  object AccelLabel: TLabel
    Left = 216
    Top = 116
    Caption = '&Name && title'
    FocusControl = Edit
  end
  object WrappedLabel: TLabel
    Left = 216
    Top = 134
    Width = 106
    Height = 40
    AutoSize = False
    Alignment = taCenter
    Caption = 'A longer caption that wraps in its box'
    WordWrap = True
  end
  object DisabledLabel: TLabel
    Left = 104
    Top = 160
    Caption = 'Disabled label'
    Enabled = False
  end
end
)";

class Looks : public testing::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // resource is a member, so it is built with the fixture, before SetUp creates and shows the
    // form.
    form = TCustomForm::Create<TLooksForm>(Application);
    form->Show();
  }
  template <class C>
  C* Find(const char* name) {
    // Looks up a control of kForm by its object name.
    return As<C>(form->FindComponent(name));
  }

  testing::TTestFormResource resource{kForm};
  TLooksForm* form = nullptr;
};

TEST_F(Looks, DrawsEachControlInTheClassicStyle) {
  // The second and the fifth items are selected, so the golden picture shows a selection in each
  // list.
  Find<TListBox>("List")->SetItemIndex(1);
  Find<TListBox>("LongList")->SetItemIndex(4);
  EXPECT_TRUE(MatchesGolden(RenderForm(*form), "controls"));
}

// Focus moves the default frame to the focused button; the focused control
// shows its focus rectangle, an edit box its selection and caret.
TEST_F(Looks, ShowsTheFocusedControl) {
  struct Case {
    const char* control;
    const char* golden;
  };
  // Focus is never reset between cases, so each SetFocus moves it from the previous control; only
  // the left 220 columns are compared.
  for (const Case& c : {Case{"PlainButton", "focus-button"}, Case{"OtherRadio", "focus-radio"},
                        Case{"Edit", "focus-edit"}, Case{"List", "focus-list"}}) {
    SCOPED_TRACE(c.control);
    Find<TWinControl>(c.control)->SetFocus();
    EXPECT_TRUE(MatchesGolden(RenderForm(*form).Crop({0, 0, 220, 190}), c.golden));
  }
}

TEST_F(Looks, APressedButtonSinksAndMovesItsCaption) {
  auto* button = Find<TButton>("PlainButton");
  // Both crops use the same BoundsRect, so the two pictures cover the same region whatever its
  // offset from the client area.
  TFramebuffer raised = RenderForm(*form).Crop(button->BoundsRect());
  // Setting csLButtonDown directly draws the pressed state without any mouse input.
  button->SetControlState(csLButtonDown, true);
  TFramebuffer pressed = RenderForm(*form);
  EXPECT_NE(pressed.Crop(button->BoundsRect()), raised);
  EXPECT_TRUE(MatchesGolden(pressed.Crop({0, 0, 100, 100}), "pressed-button"));
}

// Windows beneath a modal form refuse input, but they are not drawn as
// disabled: only the controls disabled themselves look so.
TEST_F(Looks, AFormBeneathAModalOneKeepsItsLook) {
  // The client area: the caption bar shows the form inactive, as it is.
  auto client = [this](const TFramebuffer& picture) {
    // Removes the frame by BorderInsets on every side, leaving only the client area.
    const TRect in = form->BorderInsets();
    return picture.Crop({in.Left, in.Top, picture.Width() - in.Right, picture.Height() - in.Bottom});
  };
  std::unique_ptr<TForm> dialog(new TForm(nullptr));
  // Beside another form shown, it is inactive: no focus shows, nothing more.
  dialog->Show();
  // Taken while the dialog is shown without being modal, so the form is already inactive and only
  // the modal state can change its client area.
  const TFramebuffer before = client(RenderForm(*form));
  dialog->Hide();
  std::optional<TFramebuffer> during;
  bool takesInput = true;
  // The posted message runs inside ShowModal's loop, the one moment the form lies beneath a modal
  // dialog; setting ModalResult then ends ShowModal.
  Application->PostMessage(nullptr, [&] {
    takesInput = Find<TButton>("PlainButton")->EnabledInForm();
    during = client(RenderForm(*form));
    dialog->SetModalResult(mrOk);
  });
  dialog->ShowModal();
  // during is set only if the posted message actually ran.
  ASSERT_TRUE(during);
  EXPECT_FALSE(takesInput) << "the form beneath takes no input";
  EXPECT_EQ(*during, before);
  EXPECT_TRUE(form->Enabled()) << "the form is enabled again once the dialog is gone";
}

TEST_F(Looks, ChildrenAreClippedToTheirParent) {
  auto* panel = Find<TPanel>("Panel");
  // Owned by the form, so it is freed with it.
  auto* child = new TButton(form);
  child->SetParent(panel);
  child->SetBounds(60, 30, 100, 40);  // reaches out of the panel
  TFramebuffer picture = RenderForm(*form);
  TPoint panelOrigin = panel->ClientOriginInForm();
  TRect in = form->BorderInsets();
  // Two pixels right of the panel's right edge, 40 below its client top. The child spans x 60 to
  // 160 and y 30 to 70 of a 106-wide panel, so an unclipped button would paint here.
  int outsideX = in.Left + panelOrigin.X + panel->Width() + 2;
  int insideY = in.Top + panelOrigin.Y + 40;
  EXPECT_EQ(picture.At(outsideX, insideY), PixelOf(clBtnFace)) << "nothing of the button right of the panel";
}

TEST_F(Looks, AnOpenPopupMenuShowsChecksSeparatorsAndShortcuts) {
  auto* menu = new TPopupMenu(form);
  // Each item is owned by the form, and setup runs before the item joins the menu.
  auto add = [&](const char* caption, auto setup) {
    auto* item = new TMenuItem(form);
    item->SetCaption(caption);
    setup(*item);
    menu->Items()->Add(item);
  };
  add("&Open", [](TMenuItem& i) { i.SetDefault(true); });
  add("&Checked", [](TMenuItem& i) { i.SetChecked(true); });
  add("-", [](TMenuItem&) {});
  add("&Disabled", [](TMenuItem& i) { i.SetEnabled(false); });
  add("Hidden", [](TMenuItem& i) { i.SetVisible(false); });
  add("&Radio", [](TMenuItem& i) {
    i.SetRadioItem(true);
    i.SetChecked(true);
  });
  add("&Save", [](TMenuItem& i) { i.SetShortCut(ShortCut('S', {ssCtrl})); });
  TFramebuffer picture = RenderForm(*form);
  TPainter painter(picture);
  // The menu is painted into the rendered form at (120, 40), so the golden picture holds both.
  PaintPopupMenu(painter, *menu->Items(), {120, 40});
  TSize size = PopupMenuSize(*menu->Items());
  EXPECT_EQ(size.cy, 5 * 17 + 8 + 6) << "five items, one line, the margins; the hidden item takes no room";
  EXPECT_TRUE(MatchesGolden(picture, "popup-menu"));
}

TEST(LooksRegistry, AClassWithoutALookOfItsOwnTakesItsAncestors) {
  // A class without a look inherits the nearest ancestor's; TPanel has its own, distinct from
  // TWinControl's, and TControl has none.
  EXPECT_EQ(FindLook(TLooksForm::StaticClass()), FindLook(TCustomForm::StaticClass()));
  EXPECT_EQ(FindLook(vx::TvxWizardPage::StaticClass()), FindLook(TPanel::StaticClass()));
  EXPECT_NE(FindLook(TPanel::StaticClass()), FindLook(TWinControl::StaticClass()));
  EXPECT_EQ(FindLook(TControl::StaticClass()), nullptr) << "a bare control draws nothing";
}

}  // namespace
}  // namespace vcl
