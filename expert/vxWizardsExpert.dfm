object vxWizardExpertDialog: TvxWizardExpertDialog
  Left = 200
  Top = 120
  ActiveControl = UnitNameEdit
  BorderStyle = bsDialog
  Caption = 'Create New Wizard'
  ClientHeight = 227
  ClientWidth = 373
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  Icon.Data = {
    0000010001002020100001000400E80200001600000028000000200000004000
    0000010004000000000080020000000000000000000010000000000000000000
    0000000080000080000000808000800000008000800080800000C0C0C0008080
    80000000FF0000FF000000FFFF00FF000000FF00FF00FFFF0000FFFFFF000000
    0000000000000000000000000000000000000000000000000000000000000000
    0000000000000000000000000000000000444444444444444444440000000004
    4444444444444444444444444000044444444444444444444444444444404444
    4444444444444444444444444444044444444444444444444444444444400004
    4444444444444444444444444400000000444444444444444444444000000000
    00BBBBBBBBBBBBBBBBBBBBB00000000000444444444444444444444000000000
    000CCCCCCCCCCCCCCCCCCC0000000000000444444444444B4444440000000000
    00004444444444BBB444400000000000000044444444444B4444400000000000
    000004444B444444444400000000000000000444BBB444444444000000000000
    000000444B4444444440000B000000000000004444444444444000BBB0000000
    000000044444444C4400000B0000000000000004444444444400000000000000
    00000000444444444000000000000000000000004444B4444000000000000000
    00000000044BBB440000000000000000000000000444B4440000000000000000
    0000000000444444000000000000000000000000000444440000000000000000
    000000000000444000000000000000000000000000000B4B0000000000000000
    00000000000000B000000000000000000000000000000000000000000000FFFF
    FFFFFFFFFFFFFFFFFFFFFC00003FE0000007800000010000000080000001E000
    0003FC00001FFC00001FFC00001FFE00003FFE00003FFF00007FFF00007FFF80
    00FFFF8000FFFFC001EFFFC001C7FFE003EFFFE003FFFFF007FFFFF007FFFFF8
    0FFFFFF80FFFFFFC0FFFFFFE0FFFFFFF1FFFFFFF8FFFFFFFDFFFFFFFFFFF}
  OldCreateOrder = False
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object BottomPanel: TPanel
    Left = 0
    Top = 191
    Width = 373
    Height = 36
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 4
    object ButtonPanel: TPanel
      Left = 129
      Top = 0
      Width = 244
      Height = 36
      Align = alRight
      BevelOuter = bvNone
      TabOrder = 0
      object OkButton: TButton
        Left = 4
        Top = 6
        Width = 75
        Height = 25
        Caption = '&Ok'
        Default = True
        ModalResult = 1
        TabOrder = 0
      end
      object CancelButton: TButton
        Left = 84
        Top = 6
        Width = 75
        Height = 25
        Cancel = True
        Caption = '&Cancel'
        ModalResult = 2
        TabOrder = 1
      end
      object HelpButton: TButton
        Left = 164
        Top = 6
        Width = 75
        Height = 25
        Caption = '&Help'
        TabOrder = 2
      end
    end
  end
  object UnitNameLabel: TLabel
    Left = 16
    Top = 16
    Width = 53
    Height = 13
    Caption = '&Unit Name:'
    FocusControl = UnitNameEdit
  end
  object FormNameLabel: TLabel
    Left = 16
    Top = 44
    Width = 58
    Height = 13
    Caption = '&Form Name:'
    FocusControl = FormNameEdit
  end
  object UnitNameEdit: TEdit
    Left = 132
    Top = 16
    Width = 229
    Height = 21
    TabOrder = 0
  end
  object FormNameEdit: TEdit
    Left = 132
    Top = 44
    Width = 229
    Height = 21
    TabOrder = 1
  end
  object PageCountLabel: TLabel
    Left = 16
    Top = 76
    Width = 60
    Height = 13
    Caption = '&Page Count:'
    FocusControl = PageCountEdit
  end
  object PageNameFormatLabel: TLabel
    Left = 16
    Top = 104
    Width = 95
    Height = 13
    Caption = 'Page Name &Format:'
    FocusControl = PageNameFormatEdit
  end
  object PageCountEdit: TEdit
    Left = 132
    Top = 72
    Width = 121
    Height = 21
    TabOrder = 2
    Text = '1'
  end
  object PageNameFormatEdit: TEdit
    Left = 132
    Top = 100
    Width = 229
    Height = 21
    TabOrder = 3
    Text = 'vxWizardPage%d'
  end
end
