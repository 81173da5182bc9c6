// The controls the wizard's opt-in features add to the form when a run
// begins: the header band, the steps column, the watermark, the message line
// and the Finish and Help buttons. They are made of the platform's own
// controls and belong to no owner, so the form description never holds
// them; a wizard that uses none of the features never builds them.
#include <algorithm>

#include "runtime/vxAlignBatch.h"
#include "runtime/vxWizards.h"

namespace vx {

using namespace vcl;

namespace {

constexpr int HeaderHeight = 58;
constexpr int StepsWidth = 132;
// The steps column's rows: the first's top, and the pitch of those below.
constexpr int StepsTop = 12;
constexpr int StepPitch = 20;
constexpr int ReasonHeight = 22;
// The buttons of the bar stand 6 pixels apart, 75 wide.
constexpr int ButtonPitch = 81;

template <class T>
T* Add(TWinControl* Parent, const char* Name, int Left, int Top, int Width, int Height) {
  T* control = new T(nullptr);
  control->SetName(Name);
  control->SetBounds(Left, Top, Width, Height);
  control->SetParent(Parent);
  return control;
}

TPanel* AddPanel(TWinControl* Parent, const char* Name, TRect Bounds, TAlign Align) {
  auto* panel = Add<TPanel>(Parent, Name, Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
  panel->SetBevelOuter(bvNone);
  panel->SetAlign(Align);
  return panel;
}

TLabel* AddLabel(TWinControl* Parent, const char* Name, int Left, int Top, bool Bold) {
  auto* label = Add<TLabel>(Parent, Name, Left, Top, 0, 13);
  label->SetShowAccelChar(false);
  if (Bold) label->Font()->SetStyle(TFontStyles{fsBold});
  return label;
}

bool AnyPage(const TvxWizard& Wizard, bool (TvxCustomWizardPage::*Has)() const) {
  for (int i = 0; i < Wizard.GetPageCount(); ++i)
    if (TvxWizardPage* page = Wizard.GetPages(i); page && (page->*Has)()) return true;
  return false;
}

std::string StepName(const TvxWizardPage& Page) { return Page.Title().empty() ? Page.Name() : Page.Title(); }

}  // namespace

bool TvxWizard::UsesChrome() const {
  return FShowReasons || FShowHeader || FShowSteps || FShowHelpButton || FWatermark->Graphic() ||
         AnyPage(*this, &TvxCustomWizardPage::CanFinish);
}

void TvxWizard::BuildChrome() {
  FChrome = true;
  TAlignBatch batch(this);
  const int width = ClientWidth();
  if (FShowHeader) {
    FHeader = AddPanel(this, "Header", {0, 0, width, HeaderHeight}, alTop);
    FHeader->SetColor(clWindow);
    FHeaderTitle = AddLabel(FHeader, "HeaderTitle", 16, 10, true);
    FHeaderSubtitle = AddLabel(FHeader, "HeaderSubtitle", 28, 30, false);
    FHeaderPicture = Add<TImage>(FHeader, "HeaderImage", width - 56, 4, 48, 48);
    FHeaderPicture->SetCenter(true);
    FHeaderPicture->SetPicture(FHeaderImage.get());
    auto* line = Add<TBevel>(FHeader, "HeaderLine", 0, HeaderHeight - 2, width, 2);
    line->SetShape(bsTopLine);
    line->SetAlign(alBottom);
  }
  if (FShowSteps) {
    FSteps = AddPanel(this, "Steps", {0, 0, StepsWidth, Place->Height()}, alLeft);
    FSteps->SetColor(clWindow);
  }
  if (FWatermark->Graphic()) {
    FWatermarkImage = Add<TImage>(this, "WatermarkImage", 1, 0, FWatermark->Width(), Place->Height());
    FWatermarkImage->SetPicture(FWatermark.get());
    FWatermarkImage->SetAlign(alLeft);
    FWatermarkImage->SetVisible(false);
  }
  if (FShowReasons) {
    // At the top of the button bar's panel, which grows by the line.
    PSys->SetHeight(PSys->Height() + ReasonHeight);
    FReasonLine = AddPanel(PSys, "ReasonLine", {0, 0, width, ReasonHeight}, alTop);
    FReasonIcon = Add<TShape>(FReasonLine, "ReasonIcon", 12, 4, 14, 14);
    FReasonIcon->SetShape(stCircle);
    FReasonMark = AddLabel(FReasonLine, "ReasonMark", 17, 4, true);
    FReasonMark->SetTransparent(true);
    FReasonMark->SetCaption("!");
    FReasonLabel = AddLabel(FReasonLine, "Reason", 32, 4, false);
    ShowReason(FReason, FReasonKind);
  }
  TWinControl* bar = BNext->Parent();
  TWinControl* barPanel = bar->Parent() ? bar->Parent() : bar;
  if (AnyPage(*this, &TvxCustomWizardPage::CanFinish)) {
    FBFinish = Add<TButton>(bar, "BFinish", BNext->Left(), BNext->Top(), BNext->Width(), BNext->Height());
    FBFinish->SetCaption(GetFinishButtonName());
    FBFinish->SetTabOrder(BCancel->TabOrder());
    FBFinish->SetOnClick(TNotifyEvent(this, &TvxWizard::BFinishClick));
    FBFinish->SetVisible(false);
  }
  if (FShowHelpButton) {
    // At the left of the panel that holds the bar, which is right-aligned.
    FBHelp = Add<TButton>(barPanel, "BHelp", 8, bar->Top() + BNext->Top(), BNext->Width(), BNext->Height());
    FBHelp->SetCaption("&Help");
    FBHelp->SetTabOrder(0);
    FBHelp->SetOnClick(TNotifyEvent(this, &TvxWizard::BHelpClick));
  }
}

void TvxWizard::UpdateChrome() {
  TvxWizardPage* page = FCurrentPage;
  const bool interior = !page || page->Kind() == pkInterior;
  TAlignBatch batch(this);
  if (FHeader) {
    FHeader->SetVisible(interior);
    FHeaderTitle->SetCaption(page ? page->Title() : std::string());
    FHeaderSubtitle->SetCaption(page ? page->Subtitle() : std::string());
  }
  if (FWatermarkImage) FWatermarkImage->SetVisible(!interior);
  if (FBFinish) PlaceFinishButton(page && page->CanFinish());
  if (FSteps) UpdateSteps();
}

void TvxWizard::PlaceFinishButton(bool Shown) {
  if (FBFinish->Visible() == Shown) return;
  // Finish stands where Next stood; Back and Next make room to the left.
  const int shift = Shown ? -ButtonPitch : ButtonPitch;
  BBack->SetLeft(BBack->Left() + shift);
  BNext->SetLeft(BNext->Left() + shift);
  FBFinish->SetEnabled(BNext->Enabled());
  FBFinish->SetVisible(Shown);
}

// Behind: the path; ahead: the NextPage links as they stand, without the
// pages that Skip passes over. The column lists only the rows it has room
// for, the current page among them: a long wizard costs no more a step than a
// short one.
void TvxWizard::UpdateSteps() {
  const int rows = std::max(1, (FSteps->ClientHeight() - StepsTop) / StepPitch);
  std::vector<TvxWizardPage*> steps(FPath.begin(), FPath.end());
  if (steps.empty() && FCurrentPage) steps.push_back(FCurrentPage);
  const std::ptrdiff_t current = std::ranges::find(steps, FCurrentPage) - steps.begin();
  // Every page walked is remembered, skipped ones too, so a loop of links ends.
  std::vector<TvxWizardPage*> walked;
  for (TvxWizardPage* next = FCurrentPage ? FCurrentPage->NextPage() : nullptr;
       next && static_cast<int>(steps.size()) < current + rows && std::ranges::find(steps, next) == steps.end() &&
       std::ranges::find(walked, next) == walked.end();
       next = next->NextPage()) {
    walked.push_back(next);
    if (!next->Skip()) steps.push_back(next);
  }
  const auto total = static_cast<std::ptrdiff_t>(steps.size());
  const std::ptrdiff_t first = std::clamp<std::ptrdiff_t>(current - (rows - 1) / 2, 0, std::max<std::ptrdiff_t>(0, total - rows));
  const int shown = static_cast<int>(std::min<std::ptrdiff_t>(rows, total - first));
  while (FSteps->ControlCount() > shown) delete FSteps->Controls(FSteps->ControlCount() - 1);
  for (int row = FSteps->ControlCount(); row < shown; ++row)
    AddLabel(FSteps, ("Step" + std::to_string(row + 1)).c_str(), 10, StepsTop + row * StepPitch, false);
  for (int row = 0; row < shown; ++row) {
    const std::ptrdiff_t step = first + row;
    auto* label = static_cast<TLabel*>(FSteps->Controls(row));
    label->SetCaption(StepName(*steps[static_cast<std::size_t>(step)]));
    label->Font()->SetStyle(step == current ? TFontStyles{fsBold} : TFontStyles{});
    label->Font()->SetColor(step > current ? clGrayText : clWindowText);
  }
}

void TvxWizard::ShowReason(const std::string& Text, TvxReasonKind Kind) {
  FReason = Text;
  FReasonKind = Text.empty() ? rkNone : Kind;
  if (!FReasonLine) return;
  FReasonLabel->SetCaption(Text);
  const bool shown = FReasonKind != rkNone;
  FReasonIcon->SetVisible(shown);
  FReasonMark->SetVisible(shown);
  if (!shown) return;
  struct TLook {
    TColor fill, outline, mark;
    const char* text;
  };
  static constexpr TLook looks[] = {
      {clNavy, clNavy, clWhite, "i"}, {clYellow, clOlive, clBlack, "!"}, {clRed, clMaroon, clWhite, "!"}};
  const TLook& look = looks[FReasonKind == rkInfo ? 0 : FReasonKind == rkWarning ? 1 : 2];
  FReasonIcon->Brush()->SetColor(look.fill);
  FReasonIcon->Pen()->SetColor(look.outline);
  FReasonMark->Font()->SetColor(look.mark);
  FReasonMark->SetCaption(look.text);
}

}  // namespace vx
