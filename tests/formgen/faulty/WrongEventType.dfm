object WrongForm: TWrongForm
  Caption = 'Wrong'
  OnCloseQuery = Changed
  object Edit1: TEdit
    Left = 16
    Top = 16
    Width = 160
    Height = 21
    OnChange = Changed
  end
end
