inherited ProbeDerived: TProbeDerived
  Tag = 2
  inherited Right: TProbeItem
    Label = 'derived'
  end
  object Extra: TProbeItem
    Partner = Left
  end
end
