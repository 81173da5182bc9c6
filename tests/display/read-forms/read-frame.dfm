object AddressFrame: TAddressFrame
  Left = 0
  Top = 0
  Width = 320
  Height = 120
  TabOrder = 0
  object StreetLabel: TLabel
    Left = 8
    Top = 12
    Width = 34
    Height = 13
    Caption = 'Street:'
  end
  object CityLabel: TLabel
    Left = 8
    Top = 44
    Width = 23
    Height = 13
    Caption = 'City:'
  end
  object StreetEdit: TEdit
    Left = 64
    Top = 8
    Width = 240
    Height = 21
    Anchors = [akLeft, akTop, akRight]
    TabOrder = 0
  end
  object CityEdit: TEdit
    Left = 64
    Top = 40
    Width = 240
    Height = 21
    Anchors = [akLeft, akTop, akRight]
    TabOrder = 1
  end
  object CountryBox: TPanel
    Left = 8
    Top = 72
    Width = 296
    Height = 38
    Anchors = [akLeft, akTop, akRight]
    BevelOuter = bvLowered
    Caption = 'Country goes here'
    TabOrder = 2
  end
end
