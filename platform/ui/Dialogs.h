#pragma once
// The common file dialogs as components of a form: what a form description
// says of them (filter, default extension, options, title ...) is read and
// written, and Execute shows the dialog, a modal form of the platform's own
// controls, so it works on every display and from scripts.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Events.h"
#include "platform/core/Set.h"

namespace vcl {

enum class TOpenOption {
  ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate, ofAllowMultiSelect,
  ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt, ofShareAware, ofNoReadOnlyReturn,
  ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames, ofOldStyleDialog, ofNoDereferenceLinks,
  ofEnableIncludeNotify, ofEnableSizing, ofDontAddToRecent, ofForceShowHidden
};
using enum TOpenOption;
using TOpenOptions = TSet<TOpenOption>;
enum class TOpenOptionEx { ofExNoPlacesBar };
using enum TOpenOptionEx;
using TOpenOptionsEx = TSet<TOpenOptionEx>;

using TCanCloseEvent = TEvent<TObject*, bool&>;

class TCommonDialog : public TComponent {
  VCL_CLASS(TCommonDialog, TComponent)

public:
  using TComponent::TComponent;

  int HelpContext() const { return FHelpContext; }
  void SetHelpContext(int Value) { FHelpContext = Value; }
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value) { FCtl3D = Value; }

  const TNotifyEvent& OnShow() const { return FOnShow; }
  void SetOnShow(const TNotifyEvent& Value) { FOnShow = Value; }
  const TNotifyEvent& OnClose() const { return FOnClose; }
  void SetOnClose(const TNotifyEvent& Value) { FOnClose = Value; }

private:
  int FHelpContext = 0;
  bool FCtl3D = true;
  TNotifyEvent FOnShow;
  TNotifyEvent FOnClose;
};

class TOpenDialog : public TCommonDialog {
  VCL_CLASS(TOpenDialog, TCommonDialog)

public:
  using TCommonDialog::TCommonDialog;

  const std::string& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const std::string& Value) { FDefaultExt = Value; }
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& Value) { FFileName = Value; }
  // Pairs of a description and its patterns, all parted by '|':
  // "Forms (*.dfm)|*.dfm|All files (*.*)|*.*".
  const std::string& Filter() const { return FFilter; }
  void SetFilter(const std::string& Value) { FFilter = Value; }
  // The pair of Filter chosen at first, counted from 1.
  int FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(int Value) { FFilterIndex = Value; }
  const std::string& InitialDir() const { return FInitialDir; }
  void SetInitialDir(const std::string& Value) { FInitialDir = Value; }
  TOpenOptions Options() const { return FOptions; }
  void SetOptions(TOpenOptions Value) { FOptions = Value; }
  TOpenOptionsEx OptionsEx() const { return FOptionsEx; }
  void SetOptionsEx(TOpenOptionsEx Value) { FOptionsEx = Value; }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }

  // Shows the dialog modally: the folder (InitialDir, else FileName's, else
  // the current one) in an edit box, its folders and the files that match
  // the chosen pair of Filter in a list, the file name in an edit box. A
  // folder chosen is opened; Enter in the folder box goes there. OK with a
  // name without extension adds DefaultExt; ofFileMustExist refuses a file
  // that is not there, ofOverwritePrompt (saving) asks before one that is;
  // OnCanClose may refuse too. True on OK, with FileName the file's full
  // path and FilterIndex the pair chosen; false on Cancel.
  virtual bool Execute();

  const TCanCloseEvent& OnCanClose() const { return FOnCanClose; }
  void SetOnCanClose(const TCanCloseEvent& Value) { FOnCanClose = Value; }
  const TNotifyEvent& OnFolderChange() const { return FOnFolderChange; }
  void SetOnFolderChange(const TNotifyEvent& Value) { FOnFolderChange = Value; }
  const TNotifyEvent& OnSelectionChange() const { return FOnSelectionChange; }
  void SetOnSelectionChange(const TNotifyEvent& Value) { FOnSelectionChange = Value; }
  const TNotifyEvent& OnTypeChange() const { return FOnTypeChange; }
  void SetOnTypeChange(const TNotifyEvent& Value) { FOnTypeChange = Value; }

protected:
  // Whether the dialog saves: a file of that name is replaced, not opened.
  virtual bool Saving() const { return false; }

private:
  std::string FDefaultExt;
  std::string FFileName;
  std::string FFilter;
  int FFilterIndex = 1;
  std::string FInitialDir;
  TOpenOptions FOptions{ofHideReadOnly, ofEnableSizing};
  TOpenOptionsEx FOptionsEx;
  std::string FTitle;
  TCanCloseEvent FOnCanClose;
  TNotifyEvent FOnFolderChange;
  TNotifyEvent FOnSelectionChange;
  TNotifyEvent FOnTypeChange;
};

class TSaveDialog : public TOpenDialog {
  VCL_CLASS(TSaveDialog, TOpenDialog)

public:
  using TOpenDialog::TOpenDialog;

protected:
  bool Saving() const override { return true; }
};

// The patterns of pair Index (from 1) of a filter, split at ';': "*.dfm;*.txt".
// None ("*") when the filter is empty or has no such pair.
std::vector<std::string> FilterPatterns(const std::string& Filter, int Index);
// Whether a file name matches a pattern of '*' and '?', in any case.
bool MatchesPattern(std::string_view Name, std::string_view Pattern);

}  // namespace vcl
