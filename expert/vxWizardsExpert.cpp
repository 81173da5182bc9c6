#include "expert/vxWizardsExpert.h"

#include <optional>

#include "platform/core/Exceptions.h"
#include "platform/core/Reflection.h"
#include "platform/core/SysUtils.h"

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

  const std::string& pattern = PageNameFormatEdit->Text();
  // The first and the last name stand for all: the pattern is the same for every page.
  for (int page : {1, *count}) {
    if (page > *count) break;
    const std::optional<std::string> name = PageNameOrNothing(pattern, page);
    if (!name) return;
    if (!IsValidIdent(*name))
      Refuse(*this, PageNameFormatEdit,
             "Page Name Format: '" + pattern + "' gives the page name '" + *name + "', which is not a valid identifier");
  }
}

}  // namespace vx
