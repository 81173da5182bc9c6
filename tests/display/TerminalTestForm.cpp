/*
 * Registers TTerminalForm's fields and click handlers with the reflection layer, and holds the
 * text description of the form that the terminal tests share. The registered names are the object
 * names and OnClick handler names that kTerminalForm uses, so a form loaded from it can fill Edit,
 * Slow, List, OK and Menu and call OKClick, ListClick and WrapClick.
 */
#include "tests/display/TerminalTestForm.h"

#include "platform/core/Reflection.h"

namespace vcl::testing {

VCL_PUBLISHED(TTerminalForm) {
  p.Field("Edit", &TTerminalForm::Edit);
  p.Field("Slow", &TTerminalForm::Slow);
  p.Field("List", &TTerminalForm::List);
  p.Field("OK", &TTerminalForm::OK);
  p.Field("Menu", &TTerminalForm::Menu);
  p.Method("OKClick", &TTerminalForm::OKClick);
  p.Method("ListClick", &TTerminalForm::ListClick);
  p.Method("WrapClick", &TTerminalForm::WrapClick);
}

// Geometry is in pixels: at the 5 pixels per column and 13 per row that the paint tests use, the
// 200×130 client takes 40×10 cells, and each 13-pixel list item takes one row.
const char kTerminalForm[] = R"(object TerminalForm: TTerminalForm
  BorderStyle = bsDialog
  BorderIcons = [biSystemMenu, biHelp]
  Caption = 'Settings'
  ClientWidth = 200
  ClientHeight = 130
  Color = clBtnFace
  object NameLabel: TLabel
    Left = 5
    Top = 4
    Width = 30
    Height = 13
    Caption = '&Name:'
  end
  object Edit: TEdit
    Left = 45
    Top = 0
    Width = 100
    Height = 21
    Text = 'Ada'
    TabOrder = 0
  end
  object Line: TBevel
    Left = 0
    Top = 26
    Width = 200
    Height = 2
    Shape = bsTopLine
  end
  object Fast: TRadioButton
    Left = 5
    Top = 36
    Width = 80
    Height = 17
    Caption = '&Fast'
    Checked = True
    TabOrder = 1
  end
  object Slow: TRadioButton
    Left = 5
    Top = 49
    Width = 80
    Height = 17
    Caption = '&Slow'
    TabOrder = 2
  end
  object List: TListBox
    Left = 100
    Top = 39
    Width = 95
    Height = 52
    ItemHeight = 13
    Items.Strings = (
      'One'
      'Two'
      'Three'
      'Four'
      'Five')
    PopupMenu = Menu
    TabOrder = 3
    OnClick = ListClick
  end
  object Group: TPanel
    Left = 5
    Top = 65
    Width = 80
    Height = 30
    Caption = 'Panel'
  end
  object OK: TButton
    Left = 60
    Top = 100
    Width = 60
    Height = 25
    Caption = 'OK'
    Default = True
    TabOrder = 4
    OnClick = OKClick
  end
  object Cancel: TButton
    Left = 130
    Top = 100
    Width = 60
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    TabOrder = 5
  end
  object Menu: TPopupMenu
    object Copy: TMenuItem
      Caption = '&Copy'
      ShortCut = 16451
    end
    object Separator: TMenuItem
      Caption = '-'
    end
    object Wrap: TMenuItem
      Caption = '&Wrap lines'
      Checked = True
      OnClick = WrapClick
    end
  end
end
)";

}  // namespace vcl::testing
