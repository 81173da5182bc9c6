object ProbeBase: TProbeBase
  Tag = 1
  object Left: TProbeItem
    Partner = Right
  end
  object Right: TProbeItem
    Label = 'base'
  end
end
