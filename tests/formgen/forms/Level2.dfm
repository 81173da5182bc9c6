inherited Level2: TLevel2
  Caption = 'Level two - %s'
  inherited Place: TPanel
    inherited FirstPage: TvxWizardPage
      NextPage = SecondPage
    end
    object SecondPage: TvxWizardPage
      Align = alClient
      BevelOuter = bvNone
      TabOrder = 1
      OnEnter = FirstPageEnter
      BackPage = FirstPage
      Title = 'Second'
      object SecondEdit: TEdit
        Left = 16
        Top = 16
        Width = 160
        Height = 21
        TabOrder = 0
        OnChange = SecondEditChange
      end
    end
  end
  inherited Pages: TvxWizardPageList
    Components.Strings = (
      'FirstPage'
      'SecondPage')
  end
end
