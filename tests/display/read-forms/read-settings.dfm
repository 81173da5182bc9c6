object SettingsForm: TSettingsForm
  Left = 240
  Top = 160
  BorderStyle = bsDialog
  Caption = 'Settings'
  ClientHeight = 331
  ClientWidth = 417
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object Pages: TPageControl
    Left = 8
    Top = 8
    Width = 401
    Height = 265
    ActivePage = GeneralSheet
    TabOrder = 0
    object GeneralSheet: TTabSheet
      Caption = '&General'
      object LanguageLabel: TLabel
        Left = 12
        Top = 16
        Width = 51
        Height = 13
        Caption = '&Language:'
        FocusControl = LanguageCombo
      end
      object LanguageCombo: TComboBox
        Left = 96
        Top = 12
        Width = 161
        Height = 21
        Style = csDropDownList
        ItemHeight = 13
        ItemIndex = 0
        TabOrder = 0
        Text = 'English'
        Items.Strings = (
          'English'
          'Deutsch'
          'Fran'#231'ais')
      end
      object StartGroup: TGroupBox
        Left = 12
        Top = 44
        Width = 369
        Height = 81
        Caption = ' On start '
        TabOrder = 1
        object ReopenCheck: TCheckBox
          Left = 12
          Top = 20
          Width = 241
          Height = 17
          Caption = '&Reopen the last notebook'
          Checked = True
          State = cbChecked
          TabOrder = 0
        end
        object UpdatesCheck: TCheckBox
          Left = 12
          Top = 44
          Width = 241
          Height = 17
          AllowGrayed = True
          Caption = 'Look for &updates'
          State = cbGrayed
          TabOrder = 1
        end
      end
      object SaveGroup: TRadioGroup
        Left = 12
        Top = 136
        Width = 369
        Height = 89
        Caption = ' Save '
        Columns = 2
        ItemIndex = 1
        Items.Strings = (
          'Only when asked'
          'Every minute'
          'Every five minutes'
          'On closing')
        TabOrder = 2
      end
    end
    object EditorSheet: TTabSheet
      Caption = '&Editor'
      ImageIndex = 1
      object TabLabel: TLabel
        Left = 12
        Top = 16
        Width = 50
        Height = 13
        Caption = '&Tab width:'
      end
      object TabSpin: TSpinEdit
        Left = 96
        Top = 12
        Width = 57
        Height = 22
        MaxValue = 16
        MinValue = 1
        TabOrder = 0
        Value = 4
      end
      object TemplateMemo: TMemo
        Left = 12
        Top = 44
        Width = 369
        Height = 89
        Lines.Strings = (
          '# New note'
          ''
          'Written on %date%.')
        ScrollBars = ssVertical
        TabOrder = 1
      end
      object ZoomBar: TTrackBar
        Left = 12
        Top = 144
        Width = 369
        Height = 33
        Max = 20
        Min = 5
        Position = 10
        TabOrder = 2
      end
    end
    object PluginsSheet: TTabSheet
      Caption = '&Plug-ins'
      ImageIndex = 2
      object PluginList: TCheckListBox
        Left = 12
        Top = 12
        Width = 369
        Height = 97
        ItemHeight = 13
        Items.Strings = (
          'Spelling'
          'Word count'
          'Export to HTML')
        TabOrder = 0
      end
      object FolderEdit: TLabeledEdit
        Left = 12
        Top = 132
        Width = 369
        Height = 21
        EditLabel.Width = 76
        EditLabel.Height = 13
        EditLabel.Caption = 'Plug-in &folder:'
        TabOrder = 1
        Text = '~/.notes/plugins'
      end
    end
  end
  object UsageText: TStaticText
    Left = 8
    Top = 282
    Width = 120
    Height = 17
    Caption = 'Disk space in use:'
    TabOrder = 3
  end
  object UsageBar: TProgressBar
    Left = 136
    Top = 282
    Width = 113
    Height = 16
    Position = 40
    TabOrder = 4
  end
  object OkButton: TBitBtn
    Left = 256
    Top = 278
    Width = 75
    Height = 25
    TabOrder = 1
    Kind = bkOK
  end
  object CancelButton: TBitBtn
    Left = 334
    Top = 278
    Width = 75
    Height = 25
    TabOrder = 2
    Kind = bkCancel
  end
  object StatusBar: TStatusBar
    Left = 0
    Top = 312
    Width = 417
    Height = 19
    Panels = <
      item
        Text = 'Notebook: Home'
        Width = 160
      end
      item
        Text = '3 plug-ins'
        Width = 50
      end>
  end
end
