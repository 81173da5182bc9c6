#include "platform/ui/Dialogs.h"

#include "platform/core/Reflection.h"

namespace vcl {

namespace {

const TEnumNames& OpenOptionNames() {
  static const TEnumNames names = {
      "ofReadOnly",         "ofOverwritePrompt",    "ofHideReadOnly",        "ofNoChangeDir",     "ofShowHelp",
      "ofNoValidate",       "ofAllowMultiSelect",   "ofExtensionDifferent",  "ofPathMustExist",   "ofFileMustExist",
      "ofCreatePrompt",     "ofShareAware",         "ofNoReadOnlyReturn",    "ofNoTestFileCreate", "ofNoNetworkButton",
      "ofNoLongNames",      "ofOldStyleDialog",     "ofNoDereferenceLinks",  "ofEnableIncludeNotify",
      "ofEnableSizing",     "ofDontAddToRecent",    "ofForceShowHidden"};
  return names;
}

const TEnumNames& OpenOptionExNames() {
  static const TEnumNames names = {"ofExNoPlacesBar"};
  return names;
}

}  // namespace

VCL_PUBLISHED(TCommonDialog) {
  p.Boolean("Ctl3D", &TCommonDialog::Ctl3D, &TCommonDialog::SetCtl3D).Default(true);
  p.Integer("HelpContext", &TCommonDialog::HelpContext, &TCommonDialog::SetHelpContext).Default(0);
  p.Event("OnClose", &TCommonDialog::OnClose, &TCommonDialog::SetOnClose);
  p.Event("OnShow", &TCommonDialog::OnShow, &TCommonDialog::SetOnShow);
}

VCL_PUBLISHED(TOpenDialog) {
  p.String("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt);
  p.String("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName);
  p.String("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter);
  p.Integer("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex).Default(1);
  p.String("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir);
  p.Set("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions, OpenOptionNames())
      .Default(TOpenOptions{ofHideReadOnly, ofEnableSizing});
  p.Set("OptionsEx", &TOpenDialog::OptionsEx, &TOpenDialog::SetOptionsEx, OpenOptionExNames())
      .Default(TOpenOptionsEx{});
  p.String("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle);
  p.Event("OnCanClose", &TOpenDialog::OnCanClose, &TOpenDialog::SetOnCanClose);
  p.Event("OnFolderChange", &TOpenDialog::OnFolderChange, &TOpenDialog::SetOnFolderChange);
  p.Event("OnSelectionChange", &TOpenDialog::OnSelectionChange, &TOpenDialog::SetOnSelectionChange);
  p.Event("OnTypeChange", &TOpenDialog::OnTypeChange, &TOpenDialog::SetOnTypeChange);
}

VCL_PUBLISHED(TSaveDialog) {}

}  // namespace vcl
