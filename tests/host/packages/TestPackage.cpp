// A package that registers a little of everything, with form experts that
// hand the IDE a new module as text or, as an IDE-4 package does, as a
// binary form resource.
#include "platform/core/FormConvert.h"
#include "platform/designtime/Packages.h"
#include "platform/designtime/Registration.h"
#include "platform/designtime/ToolServices.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Grows the panel by ten pixels.
class TTestPanelEditor : public vcl::TComponentEditor {
  VCL_CLASS(TTestPanelEditor, vcl::TComponentEditor)

public:
  using TComponentEditor::TComponentEditor;
  // Index 0 is the only verb, matching GetVerbCount, and any other index throws. The component is
  // cast to a panel because this editor is registered for TPanel only. Modified tells the designer
  // that the width changed.
  void ExecuteVerb(int Index) override {
    if (Index != 0) throw vcl::Exception("Unknown verb invoked");
    auto* panel = vcl::As<vcl::TPanel>(Component());
    panel->SetWidth(panel->Width() + 10);
    Designer()->Modified();
  }
  // The index is ignored since there is just one verb, and the ampersand marks its accelerator
  // letter.
  std::string GetVerb(int) override { return "&Grow"; }
  int GetVerbCount() override { return 1; }
};
VCL_PUBLISHED(TTestPanelEditor) {}

class TTestCaptionEditor : public vcl::TPropertyEditor {
  VCL_CLASS(TTestCaptionEditor, vcl::TPropertyEditor)

public:
  using TPropertyEditor::TPropertyEditor;
  // Edit always sets the value to "Edited". This editor is registered only for the string Caption
  // property of TButton.
  void Edit() override { SetValue("Edited"); }
};
VCL_PUBLISHED(TTestCaptionEditor) {}

class TTestFormExpert : public vcl::TIExpert {
public:
  TTestFormExpert(std::string name, bool binary) : FName(std::move(name)), FBinary(binary) {}
  std::string GetName() override { return FName; }
  std::string GetAuthor() override { return "Tester"; }
  std::string GetComment() override { return "Creates a form"; }
  std::string GetPage() override { return "New"; }
  vcl::HICON GetGlyph() override { return nullptr; }
  vcl::TExpertStyle GetStyle() override { return vcl::esForm; }
  vcl::TExpertStates GetState() override { return {vcl::esEnabled}; }
  // The name is part of the ID, so the text and binary experts registered below have distinct IDs.
  std::string GetIDString() override { return "Test." + FName; }
  std::string GetMenuText() override { return {}; }

  // Names for the new module come from ToolServices with "vxTest" as the base. The unit declares
  // T<form> as a TForm descendant, and the form text gives it that caption plus a 100-pixel-wide
  // Panel1, with CRLF line endings throughout.
  void Execute() override {
    std::string unit, form, file;
    vcl::ToolServices->GetNewModuleAndClassName("vxTest", unit, form, file);
    const std::string source = "unit " + unit + ";\r\n\r\ninterface\r\n\r\ntype\r\n  T" + form +
                               " = class(TForm)\r\n  private\r\n  end;\r\n\r\nimplementation\r\n\r\nend.\r\n";
    vcl::TMemoryStream sourceStream, formStream;
    sourceStream.LoadFromString(source);
    formStream.LoadFromString("object " + form + ": T" + form + "\r\n  Caption = '" + form +
                              "'\r\n  object Panel1: TPanel\r\n    Width = 100\r\n  end\r\nend");
    // The binary expert converts the text form into a resource and reloads formStream with those
    // bytes, so both kinds go through the same CreateModuleEx call.
    if (FBinary) {
      vcl::TMemoryStream resource;
      vcl::ObjectTextToResource(formStream, resource);
      formStream.LoadFromBytes(resource.Bytes());
    }
    // Both adapters refer to the local streams with soReference, so those streams have to outlive
    // the call. Only the text expert passes cmAddToProject.
    auto module = vcl::ToolServices->CreateModuleEx(
        unit + ".pas", form, "TForm", "", vcl::MakeInterfaced<vcl::TStreamAdapter>(&sourceStream, vcl::soReference),
        vcl::MakeInterfaced<vcl::TStreamAdapter>(&formStream, vcl::soReference),
        FBinary ? vcl::TCreateModuleFlags{vcl::cmShowSource, vcl::cmShowForm, vcl::cmUnNamed}
                : vcl::TCreateModuleFlags{vcl::cmAddToProject, vcl::cmShowSource, vcl::cmShowForm, vcl::cmUnNamed});
    // CreateModuleEx can return nothing, and source and form are shown only for a module it did
    // create.
    if (module) {
      module->ShowSource();
      module->ShowForm();
    }
  }

private:
  std::string FName;
  bool FBinary;
};

// This registers two components on the "Testing" page, the grow editor for panels, the caption
// editor for button captions, and two experts created with new and handed to the registry.
void RegisterTestUnit() {
  vcl::RegisterComponents("Testing", {vcl::TPanel::StaticClass(), vcl::TButton::StaticClass()});
  vcl::RegisterComponentEditor(vcl::TPanel::StaticClass(), vcl::ComponentEditorClass<TTestPanelEditor>());
  vcl::RegisterPropertyEditor(vcl::TypeInfo(vcl::TPropKind::String), vcl::TButton::StaticClass(), "Caption",
                              vcl::PropertyEditorClass<TTestCaptionEditor>());
  vcl::RegisterLibraryExpert(new TTestFormExpert("Text form", false));
  vcl::RegisterLibraryExpert(new TTestFormExpert("Binary form", true));
}

// The first unit has no register function, so only vxTestReg runs RegisterTestUnit.
const vcl::TPackageUnit Units[] = {{"vxTestPackage", nullptr}, {"vxTestReg", &RegisterTestUnit}};

}  // namespace

VCL_PACKAGE_ENTRY(5, "vxTestPackage", "Testing package", Units)
