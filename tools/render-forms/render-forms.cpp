// Pictures of forms as PNG, for the documentation, the golden tests and a
// look at any form description:
//
//   render-forms wizard FILE.png      the base wizard form with one page on
//                                     it, as a new wizard starts out
//   render-forms FORM.dfm FILE.png    the form a description (text or binary)
//                                     holds, whatever its root class
//
// A description is read as the designer reads it: a class this program does
// not know is drawn as a placeholder and a property it does not know is
// kept; each is named once on standard error, and the picture is made all
// the same. Input that does not read exits with 1 and says why.
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FormBinary.h"
#include "platform/core/FormReader.h"
#include "platform/core/FormText.h"
#include "platform/core/Resources.h"
#include "platform/core/SysUtils.h"
#include "platform/display/Offscreen.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/vxWizards.h"

namespace {

void RenderWizard(const std::string& file) {
  std::unique_ptr<vx::TvxWizard> wizard(vcl::TCustomForm::Create<vx::TvxWizard>(nullptr));
  auto* page = new vx::TvxWizardPage(wizard.get());
  page->SetName("WelcomePage");
  page->SetParent(wizard->Place);
  page->SetAlign(vcl::alClient);
  page->SetBevelOuter(vcl::bvNone);
  page->SetCaption("");
  page->SetTitle("Welcome");
  auto* text = new vcl::TLabel(wizard.get());
  text->SetParent(page);
  text->SetBounds(16, 16, 360, 13);
  text->SetCaption("The pages of a wizard go here, one at a time.");
  wizard->Pages->Add(page);
  wizard->SetCurrentPage(page);
  vcl::SaveFormAsPng(*wizard, file);
}

vcl::TFormObject ReadDescription(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw vcl::EReadError("cannot open the file");
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() >= 4 && std::equal(bytes.begin(), bytes.begin() + 4, "TPF0")) return vcl::ParseFormBinary(bytes);
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte order mark some editors write
  return vcl::ParseFormText(text);
}

bool HasProperty(const vcl::TFormObject& object, std::string_view name) {
  for (const vcl::TFormProperty& property : object.properties)
    if (vcl::SameText(property.name, name)) return true;
  return false;
}

// The class an instance of the root is made of: its own when the program
// knows it, else the platform class it most likely derives from. A frame
// stores its tab order, which a form never does.
vcl::TClass RootClass(const vcl::TFormObject& root) {
  if (vcl::TClass known = vcl::GetClass(root.className); known && known->create &&
                                                          known->InheritsFrom(vcl::TControl::StaticClass()))
    return known;
  return HasProperty(root, "TabOrder") ? vcl::TFrame::StaticClass() : vcl::TForm::StaticClass();
}

void RenderDescription(const std::string& input, const std::string& output) {
  const vcl::TFormObject description = ReadDescription(input);
  vcl::TReadOptions options = vcl::TReadOptions::DesignTime([&](const vcl::TUnknownPart& part) {
    std::cerr << input << (part.Line > 0 ? ":" + std::to_string(part.Line) : "") << ": "
              << vcl::UnknownPartMessage(part) << '\n';
  });
  const vcl::TClass rootClass = RootClass(description);
  if (rootClass->InheritsFrom(vcl::TCustomForm::StaticClass())) {
    // An inherited form reads its ancestors' descriptions first, where the
    // program has them.
    std::unique_ptr<vcl::TCustomForm> form;
    if (description.kind == vcl::TObjectKind::Inherited && !vcl::FindFormResource(rootClass->name).empty()) {
      form.reset(vcl::TCustomForm::CreateForDesign(rootClass, description, options.OnUnknown));
    } else {
      form.reset(static_cast<vcl::TCustomForm*>(rootClass->create(nullptr)));
      form->SetDesigning(true);
      vcl::ReadComponentFromDescription(description, form.get(), options);
    }
    vcl::SaveFormAsPng(*form, output);
    return;
  }
  // Any other control (a frame, mostly) is pictured on a form of its size.
  auto host = std::make_unique<vcl::TForm>(nullptr);
  host->SetBorderStyle(vcl::bsNone);
  auto* root = static_cast<vcl::TControl*>(rootClass->create(nullptr));
  root->SetDesigning(true);
  root->SetParent(host.get());  // the host frees it
  vcl::ReadComponentFromDescription(description, root, options);
  root->SetBounds(0, 0, root->Width(), root->Height());
  host->SetClientWidth(root->Width());
  host->SetClientHeight(root->Height());
  vcl::SaveFormAsPng(*host, output);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: render-forms wizard FILE.png\n"
                 "       render-forms FORM.dfm FILE.png\n";
    return 2;
  }
  const std::string what = argv[1];
  try {
    if (what == "wizard")
      RenderWizard(argv[2]);
    else
      RenderDescription(what, argv[2]);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "render-forms: " << what << ": " << e.what() << '\n';
    return 1;
  }
}
