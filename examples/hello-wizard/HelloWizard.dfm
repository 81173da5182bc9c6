inherited HelloWizard: THelloWizard
  Caption = 'Hello - %s'
  inherited Place: TPanel
    object NamePage: TvxWizardPage
      Left = 10
      Top = 10
      Width = 407
      Height = 224
      Align = alClient
      BevelOuter = bvNone
      TabOrder = 0
      OnValidate = NamePageValidate
      NextPage = GreetingPage
      Title = 'Your name'
      object NameLabel: TLabel
        Left = 16
        Top = 16
        Width = 105
        Height = 13
        Caption = '&What is your name?'
        FocusControl = NameEdit
      end
      object NameEdit: TEdit
        Left = 16
        Top = 36
        Width = 249
        Height = 21
        TabOrder = 0
        OnChange = NameEditChange
      end
    end
    object GreetingPage: TvxWizardPage
      Left = 10
      Top = 10
      Width = 407
      Height = 224
      Align = alClient
      BevelOuter = bvNone
      TabOrder = 1
      OnEnter = GreetingPageEnter
      BackPage = NamePage
      Title = 'Done'
      object GreetingLabel: TLabel
        Left = 16
        Top = 16
        Width = 249
        Height = 13
        AutoSize = False
      end
      object FinishLabel: TLabel
        Left = 16
        Top = 40
        Width = 249
        Height = 13
        Caption = 'Press Finish to close the wizard.'
      end
    end
  end
  inherited Pages: TvxWizardPageList
    Components.Strings = (
      'NamePage'
      'GreetingPage')
  end
end
