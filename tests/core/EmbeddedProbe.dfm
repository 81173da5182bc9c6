object EmbeddedProbe: TEmbeddedProbe
  Caption = 'Linked in at build time'
  Tag = 7
  object Child: TPanel
    Align = alClient
  end
end
