unit Level1;

interface

uses
  vxWizards, vxWizardsPage, StdCtrls;

type
  TLevel1 = class(TvxWizard)
    FirstPage: TvxWizardPage;
    FirstButton: TButton;
    procedure FirstPageEnter(Sender: TObject);
    procedure FirstButtonClick(Sender: TObject);
  end;

implementation

{$R *.DFM}

end.
