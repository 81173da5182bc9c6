unit Level2;

interface

uses
  Level1, vxWizardsPage, StdCtrls;

type
  TLevel2 = class(TLevel1)
    SecondPage: TvxWizardPage;
    SecondEdit: TEdit;
    procedure SecondEditChange(Sender: TObject);
  end;

implementation

{$R *.DFM}

end.
