object ExportForm: TExportForm
  Left = 300
  Top = 200
  BorderStyle = bsDialog
  Caption = 'Export'
  ClientHeight = 178
  ClientWidth = 337
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object FileLabel: TLabel
    Left = 8
    Top = 12
    Width = 20
    Height = 13
    Caption = '&File:'
    FocusControl = FileEdit
  end
  object Bevel1: TBevel
    Left = 8
    Top = 128
    Width = 321
    Height = 9
    Shape = bsTopLine
  end
  object FileEdit: TEdit
    Left = 48
    Top = 8
    Width = 201
    Height = 21
    PopupMenu = EditMenu
    TabOrder = 0
    Text = 'customers.csv'
  end
  object BrowseButton: TButton
    Left = 256
    Top = 6
    Width = 75
    Height = 25
    Caption = '&Browse...'
    TabOrder = 1
    OnClick = BrowseButtonClick
  end
  object FormatList: TListBox
    Left = 48
    Top = 40
    Width = 201
    Height = 73
    ItemHeight = 13
    Items.Strings = (
      'Comma separated'
      'Tab separated'
      'Fixed width')
    TabOrder = 2
  end
  object OKButton: TButton
    Left = 173
    Top = 144
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 3
  end
  object CancelButton: TButton
    Left = 254
    Top = 144
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 4
  end
  object Icons: TImageList
    Height = 8
    Width = 8
    Left = 272
    Top = 48
    Bitmap = {
      494C010101000400040008000800FFFFFFFFFF10FFFFFFFFFFFFFFFF424D3600
      0000000000003600000028000000200000000800000001002000000000000010}
  end
  object SaveDialog: TSaveDialog
    DefaultExt = 'csv'
    Filter = 'CSV files (*.csv)|*.csv|All files (*.*)|*.*'
    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]
    Title = 'Export to'
    Left = 272
    Top = 80
  end
  object OpenDialog: TOpenDialog
    Filter = 'Templates|*.tpl'
    FilterIndex = 0
    InitialDir = '.'
    Left = 304
    Top = 80
  end
  object EditMenu: TPopupMenu
    Left = 304
    Top = 48
    object ClearItem: TMenuItem
      Caption = 'Clear'
    end
  end
end
