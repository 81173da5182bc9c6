inherited vxWizard2: TvxWizard2
  Caption = 'vxWizard2'
  inherited Pages: TvxWizardPageList
    Components.Strings = (
      'vxWizardPage1'
      'vxWizardPage2')
  end
end
