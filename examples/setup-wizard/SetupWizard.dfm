inherited SetupWizard: TSetupWizard
  Caption = 'Notes Setup - %s'
  inherited Place: TPanel
    object LicencePage: TvxWizardPage
      Left = 10
      Top = 10
      Width = 407
      Height = 224
      Align = alClient
      BevelOuter = bvNone
      TabOrder = 0
      OnValidate = LicencePageValidate
      NextPage = OptionsPage
      Title = 'Licence'
      object LicenceLabel: TLabel
        Left = 8
        Top = 4
        Width = 324
        Height = 13
        Caption = 'Please read the licence agreement. You must accept it to go on.'
      end
      object LicenceMemo: TMemo
        Left = 8
        Top = 24
        Width = 391
        Height = 161
        Lines.Strings = (
          'Notes is free software: you can use, study, share and improve'
          'it, on the terms below.'
          ''
          '1. You may run the program for any purpose.'
          '2. You may copy it and give the copies away, with this licence.'
          '3. You may change it and share your changes, with this licence.'
          ''
          'The program comes with no warranty of any kind: its authors are'
          'not liable for any damage that comes of using it.'
          ''
          'By pressing Next you say that you accept these terms.')
        ReadOnly = True
        ScrollBars = ssVertical
        TabOrder = 0
      end
      object AcceptCheck: TCheckBox
        Left = 8
        Top = 196
        Width = 249
        Height = 17
        Caption = 'I &accept the licence agreement'
        TabOrder = 1
        OnClick = AcceptCheckClick
      end
    end
    object OptionsPage: TvxWizardPage
      Left = 10
      Top = 10
      Width = 407
      Height = 224
      Align = alClient
      BevelOuter = bvNone
      TabOrder = 1
      BackPage = LicencePage
      NextPage = InstallPage
      Title = 'Options'
      object ComponentsGroup: TGroupBox
        Left = 8
        Top = 4
        Width = 391
        Height = 97
        Caption = ' What to install '
        TabOrder = 0
        object ProgramCheck: TCheckBox
          Left = 12
          Top = 20
          Width = 249
          Height = 17
          Caption = 'The program (always)'
          Checked = True
          Enabled = False
          State = cbChecked
          TabOrder = 0
        end
        object HelpCheck: TCheckBox
          Left = 12
          Top = 44
          Width = 249
          Height = 17
          Caption = '&Help'
          Checked = True
          State = cbChecked
          TabOrder = 1
        end
        object ExamplesCheck: TCheckBox
          Left = 12
          Top = 68
          Width = 249
          Height = 17
          Caption = '&Example notebooks'
          TabOrder = 2
        end
      end
      object LanguageLabel: TLabel
        Left = 8
        Top = 118
        Width = 51
        Height = 13
        Caption = '&Language:'
        FocusControl = LanguageCombo
      end
      object LanguageCombo: TComboBox
        Left = 96
        Top = 114
        Width = 161
        Height = 21
        Style = csDropDownList
        ItemHeight = 13
        ItemIndex = 0
        TabOrder = 1
        Text = 'English'
        Items.Strings = (
          'English'
          'Deutsch'
          'Fran'#231'ais'
          'Espa'#241'ol')
      end
    end
    object InstallPage: TvxWizardPage
      Left = 10
      Top = 10
      Width = 407
      Height = 224
      Align = alClient
      BevelOuter = bvNone
      TabOrder = 2
      OnEnter = InstallPageEnter
      OnBack = InstallPageBack
      OnValidate = InstallPageValidate
      BackPage = OptionsPage
      NextPage = DonePage
      Title = 'Installing'
      object StatusLabel: TLabel
        Left = 8
        Top = 4
        Width = 391
        Height = 13
        AutoSize = False
      end
      object InstallProgress: TProgressBar
        Left = 8
        Top = 24
        Width = 391
        Height = 17
        TabOrder = 0
      end
    end
    object DonePage: TvxWizardPage
      Left = 10
      Top = 10
      Width = 407
      Height = 224
      Align = alClient
      BevelOuter = bvNone
      TabOrder = 3
      OnEnter = DonePageEnter
      BackPage = InstallPage
      Title = 'Done'
      object SummaryLabel: TLabel
        Left = 8
        Top = 4
        Width = 391
        Height = 26
        AutoSize = False
        WordWrap = True
      end
      object FinishLabel: TLabel
        Left = 8
        Top = 40
        Width = 160
        Height = 13
        Caption = 'Press Finish to close the wizard.'
      end
    end
  end
  inherited Pages: TvxWizardPageList
    Components.Strings = (
      'LicencePage'
      'OptionsPage'
      'InstallPage'
      'DonePage')
  end
  object InstallTimer: TTimer
    Enabled = False
    Interval = 200
    OnTimer = InstallTimerTimer
    Left = 16
    Top = 248
  end
end
