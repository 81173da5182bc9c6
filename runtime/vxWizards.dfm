object vxWizard: TvxWizard
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biHelp]
  BorderStyle = bsToolWindow
  Caption = 'Wizard'
  ClientHeight = 297
  ClientWidth = 427
  Color = clBtnFace
  Font.Color = clBlack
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
  Scaled = False
  OnCloseQuery = FormCloseQuery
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
          Cancel = True
          Caption = 'Cancel'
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
  object Pages: TvxWizardPageList
  end
end
