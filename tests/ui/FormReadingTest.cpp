// Forms made from their form descriptions, ancestors first, and written back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/FormWriter.h"
#include "platform/core/Reflection.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "tests/ui/UiTestSupport.h"

using namespace vcl;

namespace {

// Every pixel takes colour index x/2, and only the top row is transparent. The same image is
// written into the base description and compared against what the reader builds.
TIconImage SampleIcon() {
  TIconImage image;
  for (int y = 0; y < TIconImage::Size; ++y)
    for (int x = 0; x < TIconImage::Size; ++x) image.Set(x, y, static_cast<std::uint8_t>(x / 2), y == 0);
  return image;
}

// Each byte becomes two uppercase hex digits, e.g. {0x0A, 0xFF} gives "0AFF". digits has a third
// char for the terminator snprintf writes.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string hex;
  char digits[3];
  for (std::uint8_t b : bytes) {
    std::snprintf(digits, sizeof digits, "%02X", b);
    hex += digits;
  }
  return hex;
}

// Ancestor form whose fields the reader fills through the published table. log records the order
// in which InitializeForm and the handlers run.
class TBaseWizard : public TForm {
  VCL_CLASS(TBaseWizard, TForm)

public:
  using TForm::TForm;

  TPanel* PSys = nullptr;
  TPanel* BottomPanel = nullptr;
  TBevel* Bevel = nullptr;
  TButton* BBack = nullptr;
  TButton* BNext = nullptr;
  TButton* BCancel = nullptr;
  TPanel* Place = nullptr;
  std::vector<std::string> log;

  void BNextClick(TObject*) { log.push_back("next"); }
  void BBackClick(TObject*) { log.push_back("back"); }
  void FormShow(TObject*) { log.push_back("show"); }
  // Does nothing, but has to exist because the description names it as OnCloseQuery.
  void FormCloseQuery(TObject*, bool&) {}
  void FormCreate(TObject*) { log.push_back("create"); }

protected:
  // Logging BNext's caption here proves that the description was read, and BNext bound, before
  // InitializeForm.
  void InitializeForm() override {
    TForm::InitializeForm();
    log.push_back("initialize: " + BNext->Caption());
  }
};

VCL_PUBLISHED(TBaseWizard) {
  p.Field("PSys", &TBaseWizard::PSys);
  p.Field("BottomPanel", &TBaseWizard::BottomPanel);
  p.Field("Bevel", &TBaseWizard::Bevel);
  p.Field("BBack", &TBaseWizard::BBack);
  p.Field("BNext", &TBaseWizard::BNext);
  p.Field("BCancel", &TBaseWizard::BCancel);
  p.Field("Place", &TBaseWizard::Place);
  p.Method("BNextClick", &TBaseWizard::BNextClick);
  p.Method("BBackClick", &TBaseWizard::BBackClick);
  p.Method("FormShow", &TBaseWizard::FormShow);
  p.Method("FormCloseQuery", &TBaseWizard::FormCloseQuery);
  p.Method("FormCreate", &TBaseWizard::FormCreate);
}

// Adds fields only for the components its own inherited description places under Place.
class TDemoWizard : public TBaseWizard {
  VCL_CLASS(TDemoWizard, TBaseWizard)

public:
  using TBaseWizard::TBaseWizard;

  TPanel* Page1 = nullptr;
  TEdit* Edit1 = nullptr;
  TImage* Image1 = nullptr;
};

VCL_PUBLISHED(TDemoWizard) {
  p.Field("Page1", &TDemoWizard::Page1);
  p.Field("Edit1", &TDemoWizard::Edit1);
  p.Field("Image1", &TDemoWizard::Image1);
}

// The layout of the base wizard form.
std::string BaseWizardText() {
  // Icon.Data is the encoded SampleIcon spliced between braces as hex. PButtons has no field.
  // BottomPanel is 427 wide with BorderWidth 8, leaving 411 inside, so right-aligned PButtons at
  // 500 wide starts at 8 + 411 − 500 = −81. Its Top is 16, the border 8 plus the Bevel's 8.
  return R"(object BaseWizard: TBaseWizard
  Left = 200
  Top = 100
  BorderIcons = [biSystemMenu, biHelp]
  BorderStyle = bsToolWindow
  Caption = 'Wizard'
  ClientHeight = 297
  ClientWidth = 427
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clBlack
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  Icon.Data = {)" +
         Hex(EncodeIcon(SampleIcon())) + R"(}
  OldCreateOrder = False
  Position = poScreenCenter
  Scaled = False
  OnCloseQuery = FormCloseQuery
  OnCreate = FormCreate
  OnShow = FormShow
  PixelsPerInch = 96
  TextHeight = 13
  object PSys: TPanel
    Left = 0
    Top = 244
    Width = 427
    Height = 53
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 1
    object BottomPanel: TPanel
      Left = 0
      Top = 0
      Width = 427
      Height = 53
      Align = alClient
      BevelOuter = bvNone
      BorderWidth = 8
      TabOrder = 0
      object Bevel: TBevel
        Left = 8
        Top = 8
        Width = 411
        Height = 8
        Align = alTop
        Shape = bsTopLine
      end
      object PButtons: TPanel
        Left = -81
        Top = 16
        Width = 500
        Height = 29
        Align = alRight
        BevelOuter = bvNone
        TabOrder = 0
        object BBack: TButton
          Left = 268
          Top = 3
          Width = 75
          Height = 24
          Caption = '< &Back'
          Enabled = False
          TabOrder = 0
          OnClick = BBackClick
        end
        object BNext: TButton
          Left = 343
          Top = 3
          Width = 75
          Height = 24
          Caption = '&Next >'
          Default = True
          TabOrder = 1
          OnClick = BNextClick
        end
        object BCancel: TButton
          Left = 424
          Top = 3
          Width = 75
          Height = 24
          Caption = 'Cancel'
          Cancel = True
          ModalResult = 2
          TabOrder = 2
        end
      end
    end
  end
  object Place: TPanel
    Left = 0
    Top = 0
    Width = 427
    Height = 244
    Align = alClient
    BevelOuter = bvNone
    BorderWidth = 10
    TabOrder = 0
  end
end
)";
}

std::string DemoWizardText() {
  TPicture picture;
  picture.Icon()->SetImage(SampleIcon());
  return R"(inherited DemoWizard: TDemoWizard
  Left = 139
  Top = 137
  Caption = 'Demo'
  inherited Place: TPanel
    object Page1: TPanel
      Left = 10
      Top = 10
      Width = 407
      Height = 224
      Align = alClient
      BevelOuter = bvNone
      TabOrder = 0
      object Image1: TImage
        Left = 16
        Top = 16
        Width = 57
        Height = 57
        Center = True
        Picture.Data = {)" +
         Hex(picture.SaveData()) + R"(}
      end
      object Edit1: TEdit
        Left = 256
        Top = 176
        Width = 121
        Height = 21
        TabOrder = 0
        Text = '321'
      end
    end
  end
end
)";
}

// Both descriptions exist for every test, so creating a TDemoWizard can read the base wizard's
// description before its own.
class FormReading : public vcl::testing::UiTest {
protected:
  vcl::testing::TTestFormResource base{BaseWizardText()};
  vcl::testing::TTestFormResource demo{DemoWizardText()};
};

TEST_F(FormReading, ReadsTheBaseFormWithThePlatformsDefaults) {
  TBaseWizard* wizard = TCustomForm::Create<TBaseWizard>(nullptr);
  EXPECT_EQ(wizard->Name(), "BaseWizard");
  EXPECT_EQ(wizard->Caption(), "Wizard");
  EXPECT_EQ(wizard->BorderStyle(), bsToolWindow);
  EXPECT_EQ(wizard->BorderIcons(), (TBorderIcons{biSystemMenu, biHelp}));
  EXPECT_EQ(wizard->Position(), poScreenCenter);
  EXPECT_FALSE(wizard->Scaled());
  EXPECT_EQ(wizard->ClientRect(), Bounds(0, 0, 427, 297));
  EXPECT_EQ(wizard->Font()->Name(), "Tahoma");
  EXPECT_EQ(wizard->Font()->Color(), clBlack);
  EXPECT_EQ(wizard->BNext->Font()->Name(), "Tahoma") << "controls take the form's font";
  EXPECT_EQ(wizard->Icon()->Image(), SampleIcon());

  EXPECT_EQ(wizard->PSys->BoundsRect(), Bounds(0, 244, 427, 53));
  EXPECT_EQ(wizard->Place->BoundsRect(), Bounds(0, 0, 427, 244));
  EXPECT_EQ(wizard->FindComponent("PButtons")->Name(), "PButtons") << "a control without a field is read too";
  // The −81 worked out in the description: a right-aligned child wider than the space its parent
  // has.
  EXPECT_EQ(static_cast<TControl*>(wizard->FindComponent("PButtons"))->BoundsRect(), Bounds(-81, 16, 500, 29));
  // Place has TabOrder 0 and PSys has 1, so Place comes first in the tab list.
  EXPECT_EQ(wizard->TabList().front(), wizard->Place);
  EXPECT_EQ(wizard->Bevel->Shape(), bsTopLine);
  // Style does not appear in the description, so this is the class default.
  EXPECT_EQ(wizard->Bevel->Style(), bsLowered);
  EXPECT_FALSE(wizard->BBack->Enabled());
  EXPECT_TRUE(wizard->BNext->Default());
  EXPECT_TRUE(wizard->BCancel->Cancel());
  EXPECT_EQ(wizard->BCancel->ModalResult(), mrCancel);
  EXPECT_EQ(MethodName(wizard->BNext->OnClick()), "BNextClick");
  EXPECT_FALSE(wizard->BCancel->OnClick());
  // The form is never shown here, so FormShow has not run and only two entries exist.
  EXPECT_EQ(wizard->log, (std::vector<std::string>{"initialize: &Next >", "create"}))
      << "the descriptions are read before InitializeForm, OnCreate runs last";
  delete wizard;
}

TEST_F(FormReading, ReadsTheAncestorsDescriptionFirstAndItsOwnLast) {
  TDemoWizard* wizard = TCustomForm::Create<TDemoWizard>(nullptr);
  EXPECT_EQ(wizard->Name(), "DemoWizard");
  EXPECT_EQ(wizard->Caption(), "Demo");
  EXPECT_EQ(wizard->Left(), 139);
  EXPECT_EQ(wizard->BorderStyle(), bsToolWindow) << "what the descendant does not say, the ancestor does";
  ASSERT_NE(wizard->Page1, nullptr);
  EXPECT_EQ(wizard->Page1->Parent(), wizard->Place);
  EXPECT_EQ(wizard->Page1->BoundsRect(), Bounds(10, 10, 407, 224));
  EXPECT_EQ(wizard->Edit1->Text(), "321");
  EXPECT_TRUE(wizard->Image1->Center());
  EXPECT_EQ(static_cast<TIcon*>(wizard->Image1->Picture()->Graphic())->Image(), SampleIcon());
  // One reading, covering ancestor and descendant, gives one InitializeForm and one OnCreate, not
  // two of each.
  EXPECT_EQ(wizard->log.size(), 2u) << "one reader, one InitializeForm, one OnCreate";

  // The keys are queued before ShowModal. Return presses the default BNext, which logs "next".
  // Escape presses the Cancel button, whose ModalResult 2 closes the form. "show" is logged when
  // the form appears.
  Application->Input().PressKey(VK_RETURN);
  Application->Input().PressKey(VK_ESCAPE);
  EXPECT_EQ(wizard->ShowModal(), mrCancel);
  // Assumes the test screen is 1024 pixels wide. poScreenCenter moves the form from its stored
  // Left of 139.
  EXPECT_EQ(wizard->Left(), (1024 - wizard->Width()) / 2) << "centred on the screen when first shown";
  EXPECT_EQ(wizard->log, (std::vector<std::string>{"initialize: &Next >", "create", "show", "next"}));
  delete wizard;
}

// The descriptions class is compiled nowhere, so handler names are kept unbound. OnClick tests
// false yet still reports its name, and it differs from an empty event. FormCreate does not run at
// design time, so only the InitializeForm entry is logged. Writing the form back keeps the name,
// and a non-form class raises EInvalidOperation.
TEST_F(FormReading, AFormForTheDesignerKeepsItsHandlersByNameAndNeverCallsThem) {
  // A descendant whose class exists only in its source: its handlers are
  // methods that no class here has.
  const TFormObject designed = ParseFormText(R"(inherited Designed1: TDesigned1
  Caption = 'Designed'
  inherited PSys: TPanel
    inherited BottomPanel: TPanel
      inherited PButtons: TPanel
        inherited BNext: TButton
          OnClick = Designed1NextClick
        end
      end
    end
  end
end)");
  TCustomForm* form = TCustomForm::CreateForDesign(TBaseWizard::StaticClass(), designed);
  auto* wizard = As<TBaseWizard>(form);
  EXPECT_TRUE(wizard->InState(csDesigning));
  EXPECT_TRUE(wizard->BNext->InState(csDesigning));
  EXPECT_EQ(wizard->Name(), "Designed1");
  EXPECT_EQ(wizard->Caption(), "Designed");
  EXPECT_FALSE(wizard->BNext->OnClick());
  EXPECT_EQ(MethodName(wizard->BNext->OnClick()), "Designed1NextClick");
  EXPECT_FALSE(wizard->BNext->OnClick() == TNotifyEvent()) << "a handler known by name equals no handler";
  EXPECT_EQ(MethodName(wizard->OnCreate()), "FormCreate") << "the ancestor's handlers are kept by name too";
  EXPECT_EQ(wizard->log, std::vector<std::string>{"initialize: &Next >"}) << "a handler ran at design time";

  const TFormObject written = WriteComponentToDescription(wizard);
  EXPECT_NE(FormToText(written).find("OnClick = Designed1NextClick"), std::string::npos);
  delete form;
  EXPECT_THROW(TCustomForm::CreateForDesign(TButton::StaticClass(), designed), EInvalidOperation);
}

TEST_F(FormReading, TwoFormsOfOneClassUnderOneOwnerGetNamesOfTheirOwn) {
  auto* first = TCustomForm::Create<TDemoWizard>(Application);
  auto* second = TCustomForm::Create<TDemoWizard>(Application);
  EXPECT_EQ(first->Name(), "DemoWizard");
  // The second form of the same class under one owner gets "_1" appended. FindForm finds it even
  // though the name is given in lower case.
  EXPECT_EQ(second->Name(), "DemoWizard_1");
  EXPECT_EQ(Screen->FindForm("demowizard_1"), second);
}

class TPlainForm : public TForm {
  VCL_CLASS(TPlainForm, TForm)

public:
  using TForm::TForm;
};

VCL_PUBLISHED(TPlainForm) {}

// Linear search; returns the first property with that name, or nullptr if none matches.
const TFormProperty* FindProperty(const TFormObject& object, const std::string& name) {
  for (const TFormProperty& p : object.properties)
    if (p.name == name) return &p;
  return nullptr;
}

// 16744448 is 0xFF8000 in decimal and has no name, so it is read and written back as a number.
// -2147483640 is 0x80000008 as an unsigned 32-bit value; it is read as clWindowText and written by
// that name. Plain has no Color because the default is not stored. Its TabOrder of 1 comes from
// its position, since the text gives none.
TEST_F(FormReading, ColoursAreReadAsNamesOrNumbersAndWrittenByNameWhenTheyHaveOne) {
  vcl::testing::TTestFormResource colours{R"(object Colours: TPlainForm
  Color = 16744448
  Font.Color = -2147483640
  object Named: TPanel
    Color = clTeal
  end
  object Plain: TPanel
  end
end
)"};
  TCustomForm* form = TCustomForm::Create(TPlainForm::StaticClass(), nullptr);
  EXPECT_EQ(form->Color(), 0xFF8000);
  EXPECT_EQ(form->Font()->Color(), clWindowText);
  EXPECT_EQ(static_cast<TControl*>(form->FindComponent("Named"))->Color(), clTeal);

  TFormObject written = WriteComponentToDescription(form);
  ASSERT_NE(FindProperty(written, "Color"), nullptr);
  EXPECT_EQ(FindProperty(written, "Color")->value, TFormValue::Integer(16744448));
  EXPECT_EQ(FindProperty(written, "Font.Color")->value, TFormValue::Ident("clWindowText"));
  ASSERT_EQ(written.children.size(), 2u);
  EXPECT_EQ(FindProperty(written.children[0], "Color")->value, TFormValue::Ident("clTeal"));
  EXPECT_EQ(FindProperty(written.children[1], "Color"), nullptr) << "the default colour is not stored";
  EXPECT_EQ(FindProperty(written.children[1], "TabOrder")->value, TFormValue::Integer(1));
  delete form;
}

class TMenuOwnerForm : public TForm {
  VCL_CLASS(TMenuOwnerForm, TForm)

public:
  using TForm::TForm;
};

VCL_PUBLISHED(TMenuOwnerForm) {}

// MenuOwner is created first, so when User is read, "MenuOwner.SharedMenu" resolves through that
// form's name. Deleting the owner clears User's PopupMenu.
TEST_F(FormReading, ReferencesToComponentsOfOtherFormsGoThroughTheFormsName) {
  vcl::testing::TTestFormResource owner{
      "object MenuOwner: TMenuOwnerForm\n  object SharedMenu: TPopupMenu\n  end\nend\n"};
  vcl::testing::TTestFormResource user{"object User: TPlainForm\n  PopupMenu = MenuOwner.SharedMenu\nend\n"};
  TCustomForm* menuOwner = TCustomForm::Create<TMenuOwnerForm>(nullptr);
  TCustomForm* menuUser = TCustomForm::Create<TPlainForm>(nullptr);
  EXPECT_EQ(static_cast<TComponent*>(menuUser->PopupMenu()), menuOwner->FindComponent("SharedMenu"));
  delete menuOwner;
  EXPECT_EQ(menuUser->PopupMenu(), nullptr) << "the menu of another owner tells of its going";
  delete menuUser;
}

// Each fault raises EReadError with the message "Error reading <component>.<property>: …".
// FormCount being 0 afterwards shows that the partly read form was destroyed. If nothing was
// thrown, ADD_FAILURE records it.
TEST_F(FormReading, AFaultyDescriptionRaisesAndLeavesNoForm) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"object Faulty: TPlainForm\n  Color = clPink\nend\n", "Error reading Faulty.Color: Invalid property value"},
      {"object Faulty: TPlainForm\n  object B: TButton\n    Wobble = 1\n  end\nend\n",
       "Error reading B.Wobble: Property Wobble does not exist"},
      {"object Faulty: TPlainForm\n  ActiveControl = Nowhere\nend\n",
       "Error reading Faulty.ActiveControl: Invalid reference 'Nowhere'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    vcl::testing::TTestFormResource faulty{c.text};
    try {
      TCustomForm::Create<TPlainForm>(nullptr);
      ADD_FAILURE() << "the description was accepted";
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(Screen->FormCount(), 0);
  }
}

// Visible = True shows the form as soon as it is created. ActiveControl focuses Second even though
// First comes earlier in tab order.
TEST_F(FormReading, AFormWhoseDescriptionSaysVisibleIsShownOnceMadeWithItsActiveControl) {
  vcl::testing::TTestFormResource shown{R"(object Shown: TPlainForm
  ActiveControl = Second
  Visible = True
  object First: TEdit
    TabOrder = 0
  end
  object Second: TEdit
    TabOrder = 1
  end
end
)"};
  TCustomForm* form = TCustomForm::Create<TPlainForm>(nullptr);
  EXPECT_TRUE(form->Showing());
  EXPECT_TRUE(form->Active());
  EXPECT_EQ(form->FocusedControl(), form->FindComponent("Second"));
  delete form;
}

}  // namespace

// What the form reference is written from: the registry lists every class by
// name, and properties tell the values they take and the class of a sub-object.
TEST(PublishedTables, DescribeTheValuesAPropertyTakes) {
  const std::vector<TClass> classes = RegisteredClasses();
  // The registry is sorted by name without regard to case; the check compares uppercase names.
  EXPECT_TRUE(std::is_sorted(classes.begin(), classes.end(),
                             [](TClass a, TClass b) { return UpperCase(a->name) < UpperCase(b->name); }));
  for (TClass c : {TButton::StaticClass(), TFont::StaticClass(), TComponent::StaticClass()})
    EXPECT_NE(std::find(classes.begin(), classes.end(), c), classes.end()) << c->name;

  // An enumerated property lists its value names, and a string property like Caption has none. An
  // object property reports its kind and the class of its sub-object.
  const TPublishedTable& label = TLabel::StaticClass()->Published();
  ASSERT_NE(label.FindProperty("Layout")->ValueNames(), nullptr);
  EXPECT_EQ(*label.FindProperty("Layout")->ValueNames(), (TEnumNames{"tlTop", "tlCenter", "tlBottom"}));
  EXPECT_EQ(label.FindProperty("Caption")->ValueNames(), nullptr);
  const TPropInfo* font = label.FindProperty("Font");
  ASSERT_EQ(font->Kind(), TPropKind::Object);
  EXPECT_EQ(static_cast<const TObjectProp*>(font)->ObjectClass(), TFont::StaticClass());

  // A set property lists the names of its elements, starting with fsBold.
  const TPropInfo* style = TFont::StaticClass()->Published().FindProperty("Style");
  ASSERT_EQ(style->Kind(), TPropKind::Set);
  EXPECT_EQ(style->ValueNames()->front(), "fsBold");
}
