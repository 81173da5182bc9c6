object PlainForm: TPlainForm
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  Caption = 'Plain'
  OnShow = PlainFormShow
  OnClose = PlainFormClose
  OnCloseQuery = PlainFormCloseQuery
  OnKeyDown = PlainFormKeyDown
  object OkButton: TButton
    Left = 16
    Top = 120
    Width = 75
    Height = 25
    Caption = 'OK'
    TabOrder = 0
    OnClick = ButtonClick
  end
  object CancelButton: TButton
    Left = 100
    Top = 120
    Width = 75
    Height = 25
    Caption = 'Cancel'
    TabOrder = 1
    OnClick = ButtonClick
  end
  object NameEdit: TEdit
    Left = 16
    Top = 16
    Width = 160
    Height = 21
    TabOrder = 2
    OnChange = NameEditChange
  end
  object Frame: TPanel
    Left = 16
    Top = 48
    Width = 160
    Height = 60
    TabOrder = 3
    object InnerLabel: TLabel
      Left = 8
      Top = 8
      Width = 100
      Height = 13
      Caption = 'Inside the panel'
    end
  end
end
