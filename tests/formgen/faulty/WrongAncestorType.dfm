inherited WrongWizard: TWrongWizard
  inherited Place: TPanel
    object Page: TvxWizardPage
      object Edit1: TEdit
        OnChange = FormCloseQuery
      end
    end
  end
end
