object MissingHandlerForm: TMissingHandlerForm
  Caption = 'Missing'
  object Button1: TButton
    Caption = 'Press'
    OnClick = Button1Click
  end
end
