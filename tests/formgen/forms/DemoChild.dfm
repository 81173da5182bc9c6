inherited DemoChild: TDemoChild
  Caption = 'Demo child - %s'
  inherited Place: TPanel
    inherited vxWizardPageDemo: TvxWizardPage
      object Extra: TButton
        Left = 16
        Top = 200
        Width = 120
        Height = 25
        Caption = 'Extra'
        OnClick = RFinishClick
      end
    end
  end
end
