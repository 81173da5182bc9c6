/*
 * Provides the Wizard expert's dialog and the path from its answers to a new module in the IDE.
 * The published table ties the dialog's streamed controls to its fields. CloseQuery runs
 * CheckEntries only when OK is pressed, and a refused entry throws, so the dialog stays open.
 * Execute picks this build's hand-over. RunWizardExpert then asks through AskForWizard, builds
 * both texts with MakeWizardText, wraps them in memory streams and stream adapters, and passes
 * them to the tool services' CreateModuleEx. Register hands both experts to the IDE at most once.
 */
#include "expert/vxWizardsExpert.h"

#include <memory>
#include <optional>
#include <vector>

#include "expert/vxApplicationExpert.h"
#include "expert/vxWizardText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormBinary.h"
#include "platform/core/FormConvert.h"
#include "platform/core/Reflection.h"
#include "platform/core/Streams.h"
#include "platform/core/SysUtils.h"
#include "platform/designtime/ModuleResources.h"
#include "platform/designtime/Registration.h"
#include "platform/core/Resources.h"

namespace vx {

using namespace vcl;

// Each published name is paired with the field it fills when the dialog's form is read; the four
// Edit fields are the ones CheckEntries and AskForWizard read back.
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
  // The focus moves before the throw, because the throw ends CheckEntries and, with it,
  // CloseQuery, which keeps the dialog open on the faulty field.
  Dialog.FocusControl(Field);
  throw Exception(Message);
}

// Only a conversion failure becomes nothing, so CheckEntries can let a non-integer count through
// for Execute to report; any other exception still passes out.
std::optional<int> IntegerOrNothing(const std::string& Text) {
  try {
    return StrToInt(Text);
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

// A pattern that Format cannot apply to one integer becomes nothing instead of an error, which
// lets CheckEntries stop quietly rather than refuse.
std::optional<std::string> PageNameOrNothing(const std::string& Pattern, int Page) {
  try {
    return Format(Pattern, {Page});
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

// Depth first, parents before their children; the object itself is not added, and an unnamed child
// is skipped while its own children are still collected.
void CollectNames(const TFormObject& Object, std::vector<std::string>& Names) {
  for (const TFormObject& child : Object.children) {
    if (!child.name.empty()) Names.push_back(child.name);
    CollectNames(child, Names);
  }
}

// The components every new wizard inherits from the base wizard form
// (Place, Pages, BNext, ...): a page may not take one of their names. The
// run time's class is found by name, as the unit the expert writes names it.
const std::vector<std::string>& InheritedComponentNames() {
  // Built on the first call and kept for the rest of the process. It walks TvxWizard and each
  // ancestor, taking names from every class that has a form resource. If TvxWizard is not
  // registered, the list stays empty and no page name is refused for this reason.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> found;
    for (TClass c = GetClass("TvxWizard"); c; c = c->parent)
      if (const auto image = FindFormResource(c->name); !image.empty()) CollectNames(ParseFormBinary(image), found);
    return found;
  }();
  return names;
}

// Case is ignored, so BNext and BNEXT count as the same name.
bool Listed(const std::vector<std::string>& Names, const std::string& Name) {
  for (const std::string& name : Names)
    if (SameText(name, Name)) return true;
  return false;
}

}  // namespace

// Cancel and other closes skip the checks; when CheckEntries throws, TForm::CloseQuery is never
// reached.
bool TvxWizardExpertDialog::CloseQuery() {
  if (ModalResult() == mrOk) CheckEntries();
  return TForm::CloseQuery();
}

// A count that is no integer, or a pattern that takes no single integer, is
// let through: Execute reports those with the platform's own errors.
void TvxWizardExpertDialog::CheckEntries() {
  // The message quotes the field's current text, so an empty field shows up as ''.
  const auto checkIdentifier = [this](TEdit* Field, const std::string& FieldName) {
    if (!IsValidIdent(Field->Text()))
      Refuse(*this, Field, FieldName + " '" + Field->Text() + "' is not a valid identifier");
  };
  checkIdentifier(UnitNameEdit, "Unit Name:");
  checkIdentifier(FormNameEdit, "Form Name:");
  const std::string& formName = FormNameEdit->Text();
  // The new class registers under its name when its program starts.
  if (const TClass taken = GetClass("T" + formName))
    Refuse(*this, FormNameEdit,
           "Form Name: the class " + std::string(taken->name) + " of '" + formName + "' is registered already");

  const std::optional<int> count = IntegerOrNothing(PageCountEdit->Text());
  // A non-integer count ends the checks without a refusal; StrToInt in AskForWizard raises it
  // later, after the dialog has closed.
  if (!count) return;
  // Both bounds are inclusive: 0 and 1000 pass, while -1 and 1001 are refused.
  if (*count < 0 || *count > MaxPageCount)
    Refuse(*this, PageCountEdit,
           Format("Page Count: %d is not between 0 and %d", {*count, MaxPageCount}));

  if (*count == 0) return;  // no page, so no page name
  const std::string& pattern = PageNameFormatEdit->Text();
  const auto refuse = [&](const std::string& name, const std::string& why) {
    Refuse(*this, PageNameFormatEdit, "Page Name Format: '" + pattern + "' gives the page name '" + name + "', " + why);
  };
  std::vector<std::string> names;
  // Names are checked in page order, so the first faulty page is the one reported; a pattern
  // giving the same name to pages 1 and 2 is refused at page 2 as "to more than one page".
  for (int page = 1; page <= *count; ++page) {
    const std::optional<std::string> name = PageNameOrNothing(pattern, page);
    // When Format cannot apply the pattern, checking stops without a refusal, and the names
    // checked so far stand.
    if (!name) return;
    if (!IsValidIdent(*name)) refuse(*name, "which is not a valid identifier");
    if (Listed(InheritedComponentNames(), *name)) refuse(*name, "which the base wizard form uses already");
    // The form itself goes by this name in the form text, so a page taking it would make two
    // components of one name.
    if (SameText(*name, formName)) refuse(*name, "which is the form's name");
    if (Listed(names, *name)) refuse(*name, "to more than one page");
    names.push_back(*name);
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

// The first member chooses whether the form text is converted to a resource; the flag set goes to
// CreateModuleEx unchanged, and only the IDE-5 set adds the module to the project.
const TvxHandOver HandOverForIde4{true, {cmShowSource, cmShowForm, cmUnNamed}};
const TvxHandOver HandOverForIde5{false, {cmAddToProject, cmShowSource, cmShowForm, cmUnNamed}};

#ifndef VX_IDE_VERSION
// A build that does not define the macro gets version 5, and so HandOverForIde5.
#define VX_IDE_VERSION 5
#endif
// Only the value 4 selects HandOverForIde4; any other value selects HandOverForIde5.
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
  // The dialog is created without an owner, so this unique_ptr alone frees it, on return and on
  // exception alike.
  const std::unique_ptr<TvxWizardExpertDialog> dialog(TCustomForm::Create<TvxWizardExpertDialog>(nullptr));
  // A failure to propose names is not looked at: the edits show what there is.
  std::string unitIdent, className, fileName;
  // The proposed file name is not used: MakeWizardText derives its own from the unit name.
  ToolServices->GetNewModuleAndClassName("vxWizard", unitIdent, className, fileName);
  dialog->UnitNameEdit->SetText(unitIdent);
  dialog->FormNameEdit->SetText(className);
  // Any result other than OK, Cancel among them, creates nothing.
  if (dialog->ShowModal() != mrOk) return std::nullopt;
  TWizardRequest request;
  request.UnitName = dialog->UnitNameEdit->Text();
  request.FormName = dialog->FormNameEdit->Text();
  // CloseQuery lets a non-integer count through, so this is where its EConvertError leaves
  // Execute.
  request.PageCount = StrToInt(dialog->PageCountEdit->Text());
  request.PageNameFormat = dialog->PageNameFormatEdit->Text();
  return request;
}

std::unique_ptr<TMemoryStream> StreamOf(const std::string& Text) {
  auto stream = std::make_unique<TMemoryStream>();
  stream->WriteBuffer(Text.data(), Text.size());
  // Rewound so that whoever reads the stream starts at its first byte and not at its end.
  stream->SetPosition(0);
  return stream;
}

std::unique_ptr<TMemoryStream> ToResource(TMemoryStream& FormText) {
  auto resource = std::make_unique<TMemoryStream>();
  ObjectTextToResource(FormText, *resource);
  // Rewound for the same reason, so the IDE reads the converted form from the start.
  resource->SetPosition(0);
  return resource;
}

}  // namespace

void RunWizardExpert(const TvxHandOver& HandOver) {
  // Checked before the dialog opens, so without tool services nothing is asked.
  if (!ToolServices) throw EInvalidOperation("The wizard expert runs only inside the IDE: there are no tool services");
  const std::optional<TWizardRequest> request = AskForWizard();
  if (!request) return;
  const TvxWizardText text =
      MakeWizardText(request->UnitName, request->FormName, request->PageCount, request->PageNameFormat);

  std::unique_ptr<TMemoryStream> form = StreamOf(text.FormText);
  // The reassignment frees the text stream; from here on, form holds only the converted resource.
  if (HandOver.FormAsResource) form = ToResource(*form);
  const std::unique_ptr<TMemoryStream> source = StreamOf(text.UnitText);
  // The adapters do not own the streams, and go before them.
  const TComPtr<IStream> sourceAdapter = MakeInterfaced<TStreamAdapter>(source.get(), soReference);
  const TComPtr<IStream> formAdapter = MakeInterfaced<TStreamAdapter>(form.get(), soReference);

  // The ancestor passed here is TvxWizard, which matches the class line the unit text declares.
  const TComPtr<TIModuleInterface> module =
      ToolServices->CreateModuleEx(text.FileName, request->FormName, "TvxWizard", "", sourceAdapter, formAdapter,
                                   HandOver.CreateFlags);
  // When the IDE returns no module, the call ends without raising anything.
  if (!module) return;
  module->ShowSource();
  module->ShowForm();
}

namespace vxWizardsExpert {

bool ExpertInstalled = false;

// The flag is set only after both registrations have returned.
void Register() {
  if (ExpertInstalled) return;
  RegisterLibraryExpert(new TvxWizardExpert);
  RegisterLibraryExpert(new TvxApplicationExpert);
  ExpertInstalled = true;
}

}  // namespace vxWizardsExpert

}  // namespace vx
