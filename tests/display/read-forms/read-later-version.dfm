object CustomerForm: TCustomerForm
  Left = 192
  Top = 107
  Width = 420
  Height = 300
  Caption = 'Customers'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  OldCreateOrder = False
  StyleElements = [seFont, seClient]
  PixelsPerInch = 96
  TextHeight = 13
  object NameLabel: TLabel
    Left = 8
    Top = 12
    Width = 31
    Height = 13
    Caption = '&Name:'
    FocusControl = NameEdit
  end
  object NameEdit: TEdit
    Left = 56
    Top = 8
    Width = 257
    Height = 21
    Anchors = [akLeft, akTop, akRight]
    TabOrder = 0
    TextHint = 'Customer name'
    ExplicitWidth = 250
  end
  object Grid: TcxGrid
    Left = 8
    Top = 40
    Width = 305
    Height = 180
    Anchors = [akLeft, akTop, akRight, akBottom]
    TabOrder = 1
    LookAndFeel.Kind = lfFlat
    object GridView: TcxGridDBTableView
      DataController.DataSource = CustomerSource
      OptionsView.GroupByBox = False
    end
    object GridLevel: TcxGridLevel
      GridView = GridView
    end
  end
  object SearchButton: TButton
    Left = 321
    Top = 6
    Width = 75
    Height = 25
    Anchors = [akTop, akRight]
    Caption = '&Search'
    Default = True
    TabOrder = 2
    OnClick = SearchButtonClick
    ExplicitLeft = 314
  end
  object CloseButton: TButton
    Left = 321
    Top = 228
    Width = 75
    Height = 25
    Anchors = [akRight, akBottom]
    Cancel = True
    Caption = 'Close'
    ModalResult = 2
    TabOrder = 3
  end
  object CustomerSource: TDataSource
    Left = 340
    Top = 72
  end
end
