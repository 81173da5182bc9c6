#include "expert/vxWizardsExpert.h"

#include <memory>
#include <optional>

#include "expert/vxWizardText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormConvert.h"
#include "platform/core/Reflection.h"
#include "platform/core/Streams.h"
#include "platform/core/SysUtils.h"
#include "platform/designtime/ModuleResources.h"
#include "platform/designtime/Registration.h"

namespace vx {

using namespace vcl;

VCL_PUBLISHED(TvxWizardExpertDialog) {
  p.Field("BottomPanel", &TvxWizardExpertDialog::BottomPanel);
  p.Field("ButtonPanel", &TvxWizardExpertDialog::ButtonPanel);
  p.Field("OkButton", &TvxWizardExpertDialog::OkButton);
  p.Field("CancelButton", &TvxWizardExpertDialog::CancelButton);
  p.Field("HelpButton", &TvxWizardExpertDialog::HelpButton);
  p.Field("UnitNameLabel", &TvxWizardExpertDialog::UnitNameLabel);
  p.Field("FormNameLabel", &TvxWizardExpertDialog::FormNameLabel);
  p.Field("UnitNameEdit", &TvxWizardExpertDialog::UnitNameEdit);
  p.Field("FormNameEdit", &TvxWizardExpertDialog::FormNameEdit);
  p.Field("PageCountLabel", &TvxWizardExpertDialog::PageCountLabel);
  p.Field("PageNameFormatLabel", &TvxWizardExpertDialog::PageNameFormatLabel);
  p.Field("PageCountEdit", &TvxWizardExpertDialog::PageCountEdit);
  p.Field("PageNameFormatEdit", &TvxWizardExpertDialog::PageNameFormatEdit);
}

// ---- the dialog ---------------------------------------------------------------

namespace {

// A fault in one of the dialog's fields: the focus goes there, the message
// names it.
[[noreturn]] void Refuse(TvxWizardExpertDialog& Dialog, TEdit* Field, const std::string& Message) {
  Dialog.FocusControl(Field);
  throw Exception(Message);
}

std::optional<int> IntegerOrNothing(const std::string& Text) {
  try {
    return StrToInt(Text);
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

std::optional<std::string> PageNameOrNothing(const std::string& Pattern, int Page) {
  try {
    return Format(Pattern, {Page});
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

}  // namespace

bool TvxWizardExpertDialog::CloseQuery() {
  if (ModalResult() == mrOk) CheckEntries();
  return TForm::CloseQuery();
}

// A count that is no integer, or a pattern that takes no single integer, is
// let through: Execute reports those with the platform's own errors.
void TvxWizardExpertDialog::CheckEntries() {
  const auto checkIdentifier = [this](TEdit* Field, const std::string& FieldName) {
    if (!IsValidIdent(Field->Text()))
      Refuse(*this, Field, FieldName + " '" + Field->Text() + "' is not a valid identifier");
  };
  checkIdentifier(UnitNameEdit, "Unit Name:");
  checkIdentifier(FormNameEdit, "Form Name:");

  const std::optional<int> count = IntegerOrNothing(PageCountEdit->Text());
  if (!count) return;
  if (*count < 0 || *count > MaxPageCount)
    Refuse(*this, PageCountEdit,
           Format("Page Count: %d is not between 0 and %d", {*count, MaxPageCount}));

  if (*count == 0) return;  // no page, so no page name
  const std::string& pattern = PageNameFormatEdit->Text();
  // The first and the last name stand for all: the pattern is the same for every page.
  for (int page : {1, *count}) {
    const std::optional<std::string> name = PageNameOrNothing(pattern, page);
    if (!name) return;
    if (!IsValidIdent(*name))
      Refuse(*this, PageNameFormatEdit,
             "Page Name Format: '" + pattern + "' gives the page name '" + *name + "', which is not a valid identifier");
  }
}

// ---- the expert -----------------------------------------------------------------

std::string TvxWizardExpert::GetName() { return "Wizard"; }
std::string TvxWizardExpert::GetAuthor() { return "Vexmora Wizards team, Vexmora"; }
std::string TvxWizardExpert::GetComment() { return "Vexmora Wizard Wizard"; }
std::string TvxWizardExpert::GetPage() { return "New"; }
HICON TvxWizardExpert::GetGlyph() { return LoadIcon(HInstance(), "vxWizardsExpert"); }
TExpertStyle TvxWizardExpert::GetStyle() { return esForm; }
TExpertStates TvxWizardExpert::GetState() { return {esEnabled}; }
std::string TvxWizardExpert::GetIDString() { return "Vexmora.vxWizardsExpert"; }
std::string TvxWizardExpert::GetMenuText() { return ""; }

const TvxHandOver HandOverForIde4{true, {cmShowSource, cmShowForm, cmUnNamed}};
const TvxHandOver HandOverForIde5{false, {cmAddToProject, cmShowSource, cmShowForm, cmUnNamed}};

#ifndef VX_IDE_VERSION
#define VX_IDE_VERSION 5
#endif
void TvxWizardExpert::Execute() { RunWizardExpert(VX_IDE_VERSION == 4 ? HandOverForIde4 : HandOverForIde5); }

namespace {

struct TWizardRequest {
  std::string UnitName;
  std::string FormName;
  int PageCount = 0;
  std::string PageNameFormat;
};

// The developer's answers, or nothing when the dialog was not confirmed. The
// dialog is gone when this returns, also when the page count is no integer.
std::optional<TWizardRequest> AskForWizard() {
  const std::unique_ptr<TvxWizardExpertDialog> dialog(TCustomForm::Create<TvxWizardExpertDialog>(nullptr));
  // A failure to propose names is not looked at: the edits show what there is.
  std::string unitIdent, className, fileName;
  ToolServices->GetNewModuleAndClassName("vxWizard", unitIdent, className, fileName);
  dialog->UnitNameEdit->SetText(unitIdent);
  dialog->FormNameEdit->SetText(className);
  if (dialog->ShowModal() != mrOk) return std::nullopt;
  TWizardRequest request;
  request.UnitName = dialog->UnitNameEdit->Text();
  request.FormName = dialog->FormNameEdit->Text();
  request.PageCount = StrToInt(dialog->PageCountEdit->Text());
  request.PageNameFormat = dialog->PageNameFormatEdit->Text();
  return request;
}

std::unique_ptr<TMemoryStream> StreamOf(const std::string& Text) {
  auto stream = std::make_unique<TMemoryStream>();
  stream->WriteBuffer(Text.data(), Text.size());
  stream->SetPosition(0);
  return stream;
}

std::unique_ptr<TMemoryStream> ToResource(TMemoryStream& FormText) {
  auto resource = std::make_unique<TMemoryStream>();
  ObjectTextToResource(FormText, *resource);
  resource->SetPosition(0);
  return resource;
}

}  // namespace

void RunWizardExpert(const TvxHandOver& HandOver) {
  if (!ToolServices) throw EInvalidOperation("The wizard expert runs only inside the IDE: there are no tool services");
  const std::optional<TWizardRequest> request = AskForWizard();
  if (!request) return;
  const TvxWizardText text =
      MakeWizardText(request->UnitName, request->FormName, request->PageCount, request->PageNameFormat);

  std::unique_ptr<TMemoryStream> form = StreamOf(text.FormText);
  if (HandOver.FormAsResource) form = ToResource(*form);
  const std::unique_ptr<TMemoryStream> source = StreamOf(text.UnitText);
  // The adapters do not own the streams, and go before them.
  const TComPtr<IStream> sourceAdapter = MakeInterfaced<TStreamAdapter>(source.get(), soReference);
  const TComPtr<IStream> formAdapter = MakeInterfaced<TStreamAdapter>(form.get(), soReference);

  const TComPtr<TIModuleInterface> module =
      ToolServices->CreateModuleEx(text.FileName, request->FormName, "TvxWizard", "", sourceAdapter, formAdapter,
                                   HandOver.CreateFlags);
  if (!module) return;
  module->ShowSource();
  module->ShowForm();
}

namespace vxWizardsExpert {

bool ExpertInstalled = false;

void Register() {
  if (ExpertInstalled) return;
  RegisterLibraryExpert(new TvxWizardExpert);
  ExpertInstalled = true;
}

}  // namespace vxWizardsExpert

}  // namespace vx
