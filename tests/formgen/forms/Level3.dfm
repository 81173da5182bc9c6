inherited Level3: TLevel3
  Caption = 'Level three - %s'
  inherited Place: TPanel
    inherited FirstPage: TvxWizardPage
      inherited FirstButton: TButton
        Caption = 'Third'
      end
    end
    inherited SecondPage: TvxWizardPage
      NextPage = ThirdPage
    end
    object ThirdPage: TvxWizardPage
      Align = alClient
      BevelOuter = bvNone
      TabOrder = 2
      OnEnter = ThirdPageEnter
      OnValidate = ThirdPageValidate
      BackPage = SecondPage
      Title = 'Third'
      object ThirdLabel: TLabel
        Left = 16
        Top = 16
        Width = 100
        Height = 13
        Caption = 'The last page'
      end
    end
  end
  inherited Pages: TvxWizardPageList
    Components.Strings = (
      'FirstPage'
      'SecondPage'
      'ThirdPage')
  end
end
