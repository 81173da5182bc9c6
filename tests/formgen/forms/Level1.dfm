inherited Level1: TLevel1
  Caption = 'Level one - %s'
  inherited Place: TPanel
    object FirstPage: TvxWizardPage
      Align = alClient
      BevelOuter = bvNone
      TabOrder = 0
      OnEnter = FirstPageEnter
      Title = 'First'
      object FirstButton: TButton
        Left = 16
        Top = 16
        Width = 75
        Height = 25
        Caption = 'First'
        TabOrder = 0
        OnClick = FirstButtonClick
      end
    end
  end
  inherited Pages: TvxWizardPageList
    Components.Strings = (
      'FirstPage')
  end
end
