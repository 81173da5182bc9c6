inherited vxWizard1: TvxWizard1
  Left = 139
  Top = 137
  Caption = 'Wizard: - %s'
  PixelsPerInch = 96
  TextHeight = 13
  inherited Place: TPanel
    object WizardStartPage: TvxWizardPage
      Left = 10
      Top = 10
      Width = 407
      Height = 224
      Align = alClient
      BevelOuter = bvNone
      TabOrder = 0
      NextPage = vxWizardPageDemo
      Title = 'Demo wizard - Step 1'
      object Image2: TImage
        Left = 16
        Top = 16
        Width = 57
        Height = 57
        Center = True
        Picture.Data = {
          055449636F6E0000010001002020100001000400E80200001600000028000000
          2000000040000000010004000000000080020000000000000000000010000000
          0000000000000000000080000080000000808000800000008000800080800000
          C0C0C000808080000000FF0000FF000000FFFF00FF000000FF00FF00FFFF0000
          FFFFFF0000000000000000000000000000000000000000000000000000000000
          0000000000000000000000000000000000000000000070000000000000000000
          0000000000077700000000000000000000000000000777700000000000000000
          000000000000777000000000000000000B0000000000077F0000000000000000
          BBB0000000000000F0000000000000000B000000000000000F00000000000000
          000000000000000000F00000000000000000000000000000000F00000000D000
          00000000000000000000F000000DDD00000000000000000000000F000000D000
          0000000000000000000000F00000000000000000000000000000000F00000000
          000E00000000000000000000F0000000000E000000000000000000000F000000
          0EEEEE00000000000000000000F00000000E00000000000B00000000000F0000
          000E0000000000BBB0000000000000B0000000000000000B00000000000000B0
          00000000000000000000000000B00BBB00B000000000000000000000000BBBBB
          BB00000000000000000000000000BBFBB0000000000000000000000000BBBBFB
          BBB0000000000000000000000000BBFBB00000000000000000000000000BBBBB
          BB000000000000000000000000B00BBB00B000000000000000000000000000B0
          000000000000000000000000000000B000000000000000000000000000000000
          00000000FFFFFFFFFFFFFFFFFFFFFFFFF7FFFFFFE3FFFFFFE1FFFFFFF0FFFFBF
          F87FFF1FFC3FFFBFFE1FFFFFFF0FFFFFFF87F7FFFFC3E3FFFFE1F7FFFFF0FFFF
          FFF87FEFFFFC3FEFFFFE1F83FFFF0FEFFEFF8FEFFC7FCDFFFEFFFDFFFFFFD8DF
          FFFFE03FFFFFF07FFFFFC01FFFFFF07FFFFFE03FFFFFD8DFFFFFFDFFFFFFFDFF
          FFFFFFFF}
      end
      object LabelHeading2: TLabel
        Left = 100
        Top = 16
        Width = 118
        Height = 13
        Caption = 'Inroducing wizard page'
        Font.Color = clBlue
        Font.Height = -11
        Font.Name = 'Tahoma'
        Font.Style = []
        ParentFont = False
      end
      object Bevel2: TBevel
        Left = 100
        Top = 32
        Width = 273
        Height = 9
        Shape = bsTopLine
      end
      object Label1: TLabel
        Left = 108
        Top = 44
        Width = 265
        Height = 53
        AutoSize = False
        Caption = 'Wizard is a form with a list of panels onto it. The wizard effec' +
          't is obtained though dynamic showing and hiding these panels.'
        WordWrap = True
      end
      object Label2: TLabel
        Left = 112
        Top = 184
        Width = 265
        Height = 39
        Caption = 'Tip: build identical wizard pages quickly with the IDE''s compone' +
          'nt templates (version 3 and later): save one finished page as a ' +
          'template and drop it again.'
        WordWrap = True
      end
    end
    object vxWizardPageDemo: TvxWizardPage
      Left = 10
      Top = 10
      Width = 407
      Height = 224
      Align = alClient
      BevelOuter = bvNone
      TabOrder = 1
      OnValidate = vxWizardPageDemoValidate
      NextPage = vxWizardPageFirstFinish
      Title = 'Demo wizard - Step 2'
      object Image3: TImage
        Left = 16
        Top = 16
        Width = 57
        Height = 57
        Center = True
        Picture.Data = {
          055449636F6E0000010001002020100001000400E80200001600000028000000
          2000000040000000010004000000000080020000000000000000000010000000
          0000000000000000000080000080000000808000800000008000800080800000
          C0C0C000808080000000FF0000FF000000FFFF00FF000000FF00FF00FFFF0000
          FFFFFF0000000000000000000000000000000000000000000000000000000000
          00000000000000000CCCCCCCCCCCCCC000000000000000000CFFFFFFFFFFFFC0
          00000000000000000CFF44444444FFC000000000000000000CFFFFFFFFFFFFC0
          00000000000000000CCCCCCCCCCCCCC000000000000000000000000000000000
          0000000000000000000000000000000000000000000888888888888888888888
          888000000008FFFFFFFFFFFFFFFFFFFFFF8000000008F4F44F444FFFFFFFFFFF
          FF8000000008FFFFFFFFFFFFFFFFFFFFFF800000000888888888888888888888
          8880000000000000000000000000000000000000000888888888888888888888
          888000000008FFFFFFFFFFFFFF2FFFFFFF8000000008F00F000F0FFFF222FFFF
          FF8000000008FFFFFFFFFFFF22222FFFFF8000000008FFFFFFFFFFFF2202220F
          FF8000000008F0F00F0F0FFFFFFF222FFF8000000008FFFFFFFFFFFFFFFFF222
          FF80000000088888888888888888882222800000000000000000000000000000
          2220000000000000000000000000000002220000000000000000000000000000
          0022200000000000000000000000000000022200000000000000000000000000
          0000222000000000000000000000000000000220000000000000000000000000
          0000000000000000000000000000000000000000000000000000000000000000
          00000000FFFFFFFFFFFFFFFFFF8001FFFF8001FFFF8001FFFF8001FFFF8001FF
          FFFFFFFFFFFFFFFFE000001FE000001FE000001FE000001FE000001FFFFFFFFF
          E000001FE000001FE000001FE000001FE000221FE000001FE000001FE000001F
          FFFFFF1FFFFFFF8FFFFFFFC7FFFFFFE3FFFFFFF1FFFFFFF9FFFFFFFFFFFFFFFF
          FFFFFFFF}
      end
      object LabelHeading3: TLabel
        Left = 100
        Top = 16
        Width = 203
        Height = 13
        Caption = 'Introducing the OnValidate event handler'
        Font.Color = clBlue
        Font.Height = -11
        Font.Name = 'Tahoma'
        Font.Style = []
        ParentFont = False
      end
      object Bevel3: TBevel
        Left = 100
        Top = 32
        Width = 273
        Height = 9
        Shape = bsTopLine
      end
      object Label3: TLabel
        Left = 104
        Top = 44
        Width = 265
        Height = 37
        AutoSize = False
        Caption = 'Each page has an OnValidate event. Use it for dynamic enabling a' +
          'nd disabling the Next button.'
        WordWrap = True
      end
      object Label4: TLabel
        Left = 132
        Top = 148
        Width = 245
        Height = 13
        Caption = 'To enable Next button enter 123 in the edit below'
      end
      object Edit123: TEdit
        Left = 256
        Top = 176
        Width = 121
        Height = 21
        TabOrder = 0
        Text = '321'
        OnChange = Edit123Change
      end
    end
    object vxWizardPageFirstFinish: TvxWizardPage
      Left = 10
      Top = 10
      Width = 407
      Height = 224
      Align = alClient
      BevelOuter = bvNone
      TabOrder = 2
      Title = 'Demo wizard - Finish'
      object Image4: TImage
        Left = 16
        Top = 16
        Width = 57
        Height = 57
        Center = True
        Picture.Data = {
          055449636F6E0000010001002020100001000400E80200001600000028000000
          2000000040000000010004000000000080020000000000000000000010000000
          0000000000000000000080000080000000808000800000008000800080800000
          C0C0C000808080000000FF0000FF000000FFFF00FF000000FF00FF00FFFF0000
          FFFFFF0000000000000000000000000000000000000000000000000000000000
          0000000000000000000000000000000000000000000000222222222222222222
          2200000000000000222222222222222200000000000000000333333333333330
          0000000000000000003333333333330000000000000000000000000880000000
          0000000000000000000000088000000000000000000000000000000880000000
          0000000000000000000000088000000000000000000000000000000880000000
          0000000000000000000000088000000000000000000000000000000880000000
          0000000000000000000000088000000000000000000022222222222222222222
          22000000000222222222222222222222220000000022FFFFFFFFFFFFFFFFFFFF
          FF20000000022FF22222222222222222FF200000000022FFFFFFFFFFFFFFFFFF
          FF20000000000222222222222222222222200000000000000000000880000000
          0000000000000099999999999999999999990000000000999999999999999999
          999990000000009FFFFFFFFFFFFFFFFFFFFF99000000009F9999999999999999
          9FF990000000009FFFFFFFFFFFFFFFFFFF990000000000999999999999999999
          9990000000000000000000088000000000000000000000000000000880000000
          0000000000000000000000000000000000000000000000000000000000000000
          00000000FFFFFFFFFFFFFFFFFFFFFFFFFC00003FFF0000FFFF8001FFFFC003FF
          FFFE7FFFFFFE7FFFFFFE7FFFFFFE7FFFFFFE7FFFFFFE7FFFFFFE7FFFFFFE7FFF
          F000003FE000003FC000001FE000001FF000001FF800001FFFFE7FFFFC00000F
          FC000007FC000003FC000007FC00000FFC00001FFFFE7FFFFFFE7FFFFFFFFFFF
          FFFFFFFF}
      end
      object LabelHeading4: TLabel
        Left = 100
        Top = 16
        Width = 165
        Height = 13
        Caption = 'Inroducing the NextPage property'
        Font.Color = clBlue
        Font.Height = -11
        Font.Name = 'Tahoma'
        Font.Style = []
        ParentFont = False
      end
      object Bevel4: TBevel
        Left = 100
        Top = 32
        Width = 273
        Height = 9
        Shape = bsTopLine
      end
      object Label5: TLabel
        Left = 104
        Top = 40
        Width = 264
        Height = 45
        AutoSize = False
        Caption = 'Every page has a NextPage property. Use it to define the page wh' +
          'ich will be showen when the Next button will be pressed.'
        WordWrap = True
      end
      object Label6: TLabel
        Left = 120
        Top = 136
        Width = 273
        Height = 21
        AutoSize = False
        Caption = 'Try to switch radio button below....'
        WordWrap = True
      end
      object RFinish: TRadioButton
        Left = 164
        Top = 156
        Width = 113
        Height = 17
        Caption = 'Finish...'
        Checked = True
        TabOrder = 0
        OnClick = RFinishClick
      end
      object RContinue: TRadioButton
        Left = 164
        Top = 176
        Width = 113
        Height = 17
        Caption = 'Continue...'
        TabOrder = 1
        OnClick = RFinishClick
      end
    end
    object vxWizardPageSecondFinish: TvxWizardPage
      Left = 10
      Top = 10
      Width = 407
      Height = 224
      Align = alClient
      BevelOuter = bvNone
      TabOrder = 3
      OnEnter = vxWizardPageSecondFinishEnter
      Title = 'DemoWizard - Second Finish'
      object Image5: TImage
        Left = 16
        Top = 16
        Width = 57
        Height = 57
        Center = True
        Picture.Data = {
          055449636F6E0000010001002020100001000400E80200001600000028000000
          2000000040000000010004000000000080020000000000000000000010000000
          0000000000000000000080000080000000808000800000008000800080800000
          C0C0C000808080000000FF0000FF000000FFFF00FF000000FF00FF00FFFF0000
          FFFFFF0000000000000000000000000000000000000000000000000000000000
          00000000000000000000000000000000000000000000000000000CCCCCCCCC00
          000000000000000000000CCCCCCCCCCC000000000000000000000CCCCCCCCCCC
          C00000000000000000000000000000CCCC00000000000000000000000000000C
          CC0000000000000CC00000000000000CCC000000000000CCC0000000000000CC
          CC00000000000CCCCCCCCCCCCCCCCCCCC00000000000CCCCCCCCCCCCCCCCCCCC
          0000000000000CCCCCCCCCCCCCCCCC0000000000000000CCC000000000000000
          000000000000000CC00000000000000000000000000000000000000000000000
          00000000000000000000888888888880000000000000000000008FFFFFFFFF88
          000000000000000000008FFFFFFFFF8F800000000000000000008F0000F00F8F
          880000000000000000008FFFFFFFFF8F8F8000000000000000008F00F0000F8F
          8F8000000000000000008FFFFFFFFF8F8F8000000000000000008F000F000F8F
          8F8000000000000000008FFFFFFFFF8F8F80000000000000000088888888888F
          8F800000000000000000008FFFFFFFFF8F800000000000000000008888888888
          8F80000000000000000000008FFFFFFFFF800000000000000000000088888888
          8880000000000000000000000000000000000000000000000000000000000000
          00000000FFFFFFFFFFFFFFFFFFFFFFFFFFF803FFFFF800FFFFF8007FFFFFFC3F
          FFFFFE3FFE7FFE3FFC7FFC3FF800007FF00000FFF80003FFFC7FFFFFFE7FFFFF
          FFFFFFFFFFF001FFFFF000FFFFF0007FFFF0003FFFF0001FFFF0001FFFF0001F
          FFF0001FFFF0001FFFF0001FFFFC001FFFFC001FFFFF001FFFFF001FFFFFFFFF
          FFFFFFFF}
      end
      object LabelHeading5: TLabel
        Left = 100
        Top = 16
        Width = 163
        Height = 13
        Caption = 'Inroducing the BackPage property'
        Font.Color = clBlue
        Font.Height = -11
        Font.Name = 'Tahoma'
        Font.Style = []
        ParentFont = False
      end
      object Bevel5: TBevel
        Left = 100
        Top = 32
        Width = 273
        Height = 9
        Shape = bsTopLine
      end
      object Label7: TLabel
        Left = 108
        Top = 40
        Width = 265
        Height = 45
        AutoSize = False
        Caption = 'Similar to the NextPage property each wizard page has a BackPage' +
          ' property for backward navigating though wizard.'
        WordWrap = True
      end
      object Label8: TLabel
        Left = 116
        Top = 120
        Width = 273
        Height = 25
        AutoSize = False
        Caption = 'Select a page to go back...'
        WordWrap = True
      end
      object RFirst: TRadioButton
        Left = 160
        Top = 144
        Width = 113
        Height = 17
        Caption = 'First page'
        TabOrder = 0
        OnClick = RFirstClick
      end
      object RSecond: TRadioButton
        Left = 184
        Top = 164
        Width = 113
        Height = 17
        Caption = 'Second page'
        TabOrder = 1
        OnClick = RFirstClick
      end
      object RThird: TRadioButton
        Left = 204
        Top = 184
        Width = 113
        Height = 17
        Caption = 'Third page'
        TabOrder = 2
        OnClick = RFirstClick
      end
      object Label9: TLabel
        Left = 148
        Top = 208
        Width = 134
        Height = 13
        Caption = '... and try to go back! Click '
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'Tahoma'
        Font.Style = []
        ParentFont = False
      end
      object Label10: TLabel
        Left = 282
        Top = 208
        Width = 29
        Height = 13
        Caption = 'Back'
        Font.Color = clMaroon
        Font.Height = -11
        Font.Name = 'Tahoma'
        Font.Style = [fsBold]
        ParentFont = False
      end
      object Label11: TLabel
        Left = 311
        Top = 208
        Width = 37
        Height = 13
        Caption = 'button.'
      end
    end
  end
  inherited Pages: TvxWizardPageList
    Components.Strings = (
      'WizardStartPage'
      'vxWizardPageDemo'
      'vxWizardPageFirstFinish'
      'vxWizardPageSecondFinish')
  end
end
