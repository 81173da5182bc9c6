/*
 * Registers the published properties of the file dialog classes, provides the helpers that read a
 * Filter string and match file names to its wildcards, and builds the file dialog window itself.
 * Each Execute builds a new TFileDialogRun: its constructor makes a modal form from standard
 * controls, and Run opens the start folder and shows the form. The list, the type box and the OK
 * button then call back into the run to change folder, refilter, or check the chosen name. Only
 * OkClick sets mrOk. It first writes FileName and FilterIndex back to the dialog, and undoes that
 * if OnCanClose refuses.
 */
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/core/Reflection.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

namespace vcl {

namespace {

// Names for the members of the Options set, which the Set registration below uses to read and
// write it in a form description.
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

// The properties a form description reads and writes, each with its getter, setter and declared
// default.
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
  // Options starts as ofHideReadOnly and ofEnableSizing, and OptionsEx starts empty.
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

// ---- filters ----------------------------------------------------------------------

std::vector<std::string> FilterPatterns(const std::string& Filter, int Index) {
  // Filter alternates description and pattern at each '|', so part 2*Index-1 holds the patterns of
  // the 1-based pair Index. For example, "Text|*.txt;*.log|All|*" with Index 1 gives parts[1] =
  // "*.txt;*.log".
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    std::size_t bar = Filter.find('|', start);
    parts.push_back(Filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  const auto at = static_cast<std::size_t>(2 * Index - 1);
  // An empty filter, an Index below 1, or an Index past the last pair gives {"*"}. For example,
  // Index 3 on the filter above gives at = 5, which is not below the 4 parts.
  if (Filter.empty() || Index < 1 || at >= parts.size()) return {"*"};
  std::vector<std::string> patterns;
  // Patterns are separated by ';' and trimmed, and empty ones are dropped; if none is left, "*" is
  // used.
  for (std::size_t start = 0;;) {
    std::size_t semi = parts[at].find(';', start);
    std::string pattern = Trim(parts[at].substr(start, semi == std::string::npos ? std::string::npos : semi - start));
    if (!pattern.empty()) patterns.push_back(pattern);
    if (semi == std::string::npos) break;
    start = semi + 1;
  }
  if (patterns.empty()) patterns.push_back("*");
  return patterns;
}

bool MatchesPattern(std::string_view Name, std::string_view Pattern) {
  // "*.*" is every file, with a dot or not, as the platform's dialogs take it.
  if (Pattern == "*.*") return true;
  // '?' takes one character and '*' any run; letters compare without case. starP keeps the last
  // '*' seen and starN the name position it has swallowed up to. On a mismatch the star takes one
  // more character and matching resumes after it. For example, "a.TXT" against "*.txt" fails '.'
  // against 'a', backtracks to n = 1, then matches ".TXT".
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  auto same = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); };
  while (n < Name.size()) {
    if (p < Pattern.size() && (Pattern[p] == '?' || (Pattern[p] != '*' && same(Pattern[p], Name[n])))) {
      ++n;
      ++p;
    } else if (p < Pattern.size() && Pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < Pattern.size() && Pattern[p] == '*') ++p;
  // Stars left at the end of the pattern match nothing, so they are skipped before the pattern
  // must be used up.
  return p == Pattern.size();
}

// ---- the dialog window ----------------------------------------------------------

namespace {

namespace fs = std::filesystem;

// The platform's dialog font.
void ClassicFont(TForm& Form) {
  // The font is set on the form, so the controls placed on it, which keep ParentFont on by
  // default, take it.
  Form.Font()->SetName("Tahoma");
  Form.Font()->SetHeight(-11);
}

// A note or a question in a small modal window of its own: true for Yes.
bool Tell(const std::string& Title, const std::string& Text, bool Question) {
  // The form has no owner and is freed by the unique_ptr. The label and buttons it owns go with it
  // when Tell returns.
  std::unique_ptr<TForm> box(new TForm(nullptr));
  box->SetName("FileDialogMessage");
  box->SetCaption(Title);
  box->SetBorderStyle(bsDialog);
  box->SetPosition(poScreenCenter);
  ClassicFont(*box);
  box->SetClientWidth(400);
  box->SetClientHeight(84);
  auto* text = new TLabel(box.get());
  text->SetName("MessageText");
  text->SetParent(box.get());
  text->SetBounds(12, 12, 376, 30);
  text->SetCaption(Text);
  // Each button closes the modal form with its own result. The buttons sit on one row below the
  // text, 80 pixels wide.
  auto button = [&](const char* Name, const char* Caption, TModalResult Result, int Left) {
    auto* b = new TButton(box.get());
    b->SetName(Name);
    b->SetParent(box.get());
    b->SetBounds(Left, 48, 80, 25);
    b->SetCaption(Caption);
    b->SetModalResult(Result);
    return b;
  };
  if (Question) {
    // Default answers Enter and Cancel answers Escape. Only Yes returns true, so the single OK of
    // a note always gives false.
    button("YesButton", "&Yes", mrYes, 224)->SetDefault(true);
    button("NoButton", "&No", mrNo, 312)->SetCancel(true);
  } else {
    TButton* ok = button("OkButton", "OK", mrOk, 312);
    ok->SetDefault(true);
    ok->SetCancel(true);
  }
  return box->ShowModal() == mrYes;
}

// One run of a file dialog: its window, and what its controls do.
class TFileDialogRun {
public:
  // The whole window is built here, before Run, so each Execute starts from a fresh form.
  TFileDialogRun(TOpenDialog& Dialog, bool Saving) : FDialog(Dialog), FSaving(Saving) { Build(); }

  bool Run() {
    // Open reads the chosen type, so FillTypes must have run in Build before this. The name box
    // then shows only the file name part of FileName, since its folder has already chosen the
    // start folder.
    Open(StartFolder());
    const std::string name = fs::path(FDialog.FileName()).filename().string();
    FName->SetText(name);
    FForm->SetActiveControl(FName);
    if (FDialog.OnShow()) FDialog.OnShow()(&FDialog);
    // OnClose runs whether the form closed with OK or with Cancel.
    const bool ok = FForm->ShowModal() == mrOk;
    if (FDialog.OnClose()) FDialog.OnClose()(&FDialog);
    return ok;
  }

private:
  void Build() {
    FForm.reset(new TForm(nullptr));
    FForm->SetName("FileDialog");
    // A Title set on the dialog wins; otherwise the caption says whether this is a save or an
    // open.
    FForm->SetCaption(!FDialog.Title().empty() ? FDialog.Title() : FSaving ? "Save As" : "Open");
    FForm->SetBorderStyle(bsDialog);
    FForm->SetPosition(poScreenCenter);
    ClassicFont(*FForm);
    FForm->SetClientWidth(440);
    FForm->SetClientHeight(288);
    TLabel* lookIn = Label("Look &in:", 8, 12);
    FFolder = Place<TEdit>("FolderEdit", 92, 8, 340, 21);
    lookIn->SetFocusControl(FFolder);
    FList = Place<TListBox>("FileList", 8, 36, 424, 176);
    FList->SetOnClick(TNotifyEvent(this, &TFileDialogRun::ListClick));
    FList->SetOnDblClick(TNotifyEvent(this, &TFileDialogRun::ListDblClick));
    TLabel* fileName = Label("File &name:", 8, 228);
    FName = Place<TEdit>("FileNameEdit", 92, 224, 252, 21);
    fileName->SetFocusControl(FName);
    TLabel* types = Label("Files of &type:", 8, 258);
    FTypes = Place<TComboBox>("FileTypeCombo", 92, 254, 252, 21);
    types->SetFocusControl(FTypes);
    FTypes->SetStyle(csDropDownList);
    FillTypes();
    // OnChange is hooked only after FillTypes has chosen the first type, so filling the box cannot
    // reach TypeChange before a folder is open.
    FTypes->SetOnChange(TNotifyEvent(this, &TFileDialogRun::TypeChange));
    FOk = Place<TButton>("OkButton", 352, 222, 80, 25);
    FOk->SetCaption(FSaving ? "&Save" : "&Open");
    FOk->SetDefault(true);
    // The OK button has no ModalResult of its own: OkClick closes the form only after its checks
    // pass. Cancel closes it at once with mrCancel.
    FOk->SetOnClick(TNotifyEvent(this, &TFileDialogRun::OkClick));
    auto* cancel = Place<TButton>("CancelButton", 352, 252, 80, 25);
    cancel->SetCaption("Cancel");
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
  }

  // Each control is owned by the form and placed on it, so both go when the form is freed.
  template <class C>
  C* Place(const char* Name, int Left, int Top, int Width, int Height) {
    auto* c = new C(FForm.get());
    c->SetName(Name);
    c->SetParent(FForm.get());
    c->SetBounds(Left, Top, Width, Height);
    return c;
  }
  TLabel* Label(const char* Caption, int Left, int Top) {
    auto* l = new TLabel(FForm.get());
    l->SetParent(FForm.get());
    l->SetLeft(Left);
    l->SetTop(Top);
    l->SetCaption(Caption);
    return l;
  }

  // The descriptions of Filter's pairs; one "All files" without a filter.
  void FillTypes() {
    // One item is added from every other part of the filter, each a description, while the pattern
    // part after it is skipped. For example, "Text|*.txt|All|*" gives "Text" and "All".
    const std::string& filter = FDialog.Filter();
    int pairs = 0;
    for (std::size_t start = 0; !filter.empty() && start <= filter.size(); ++pairs) {
      std::size_t bar = filter.find('|', start);
      FTypes->Items()->Add(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
      if (bar == std::string::npos) break;
      bar = filter.find('|', bar + 1);
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    if (pairs == 0) FTypes->Items()->Add("All files (*)");
    // FilterIndex is 1-based and ItemIndex 0-based. For example, a FilterIndex of 5 with two items
    // clamps to 2 and selects index 1.
    FTypes->SetItemIndex(std::clamp(FDialog.FilterIndex(), 1, FTypes->Items()->Count()) - 1);
  }

  // Tries InitialDir if it is a folder, then the folder part of FileName, then the current
  // directory. Errors go into ec instead of throwing.
  fs::path StartFolder() const {
    std::error_code ec;
    if (!FDialog.InitialDir().empty() && fs::is_directory(FDialog.InitialDir(), ec)) return fs::absolute(FDialog.InitialDir(), ec);
    const fs::path named = fs::path(FDialog.FileName()).parent_path();
    if (!named.empty() && fs::is_directory(named, ec)) return fs::absolute(named, ec);
    return fs::current_path(ec);
  }

  // Shows a folder: ".." when it has a parent, its folders, then the files
  // of the chosen type, each group in alphabetical order.
  void Open(const fs::path& Folder) {
    std::error_code ec;
    // weakly_canonical resolves ".." and links; when it fails, the path is kept as given. FCurrent
    // is set first, because Enter and TypeChange work from it.
    fs::path folder = fs::weakly_canonical(Folder, ec);
    if (ec) folder = Folder;
    FCurrent = folder;
    FFolder->SetText(folder.string());
    // ItemIndex + 1 turns the box's 0-based selection back into a filter pair number.
    const std::vector<std::string> patterns = FilterPatterns(FDialog.Filter(), FTypes->ItemIndex() + 1);
    const bool hidden = FDialog.Options().Contains(ofForceShowHidden);
    std::vector<std::string> folders, files;
    // The walk stops at the first error. Names beginning with '.' are hidden unless
    // ofForceShowHidden is set. Folders get a trailing '/', which is how IsFolderItem tells them
    // apart, and they are listed whatever the filter.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (!hidden && !name.empty() && name[0] == '.') continue;
      std::error_code kind;
      if (it->is_directory(kind))
        folders.push_back(name + "/");
      else if (std::any_of(patterns.begin(), patterns.end(), [&](const std::string& p) { return MatchesPattern(name, p); }))
        files.push_back(name);
    }
    // Orders names letter by letter without case.
    auto byName = [](const std::string& a, const std::string& b) {
      return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
      });
    };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    TStringList* items = FList->Items();
    // BeginUpdate and EndUpdate bracket the rebuild of the list.
    items->BeginUpdate();
    items->Clear();
    // A root is its own parent path, for example "/", so it gets no ".." item.
    if (folder.has_parent_path() && folder.parent_path() != folder) items->Add("../");
    for (const std::string& f : folders) items->Add(f);
    for (const std::string& f : files) items->Add(f);
    items->EndUpdate();
    if (FDialog.OnFolderChange()) FDialog.OnFolderChange()(&FDialog);
  }

  std::string Chosen() const {
    const int index = FList->ItemIndex();
    // When nothing is selected, the result is empty.
    return index >= 0 ? FList->Items()->Strings(index) : std::string();
  }
  static bool IsFolderItem(const std::string& Item) { return !Item.empty() && Item.back() == '/'; }

  void Enter(const std::string& FolderItem) {
    // The folder's name is the item less its trailing '/'; "../" goes up one level instead.
    Open(FolderItem == "../" ? FCurrent.parent_path() : FCurrent / FolderItem.substr(0, FolderItem.size() - 1));
  }

  // Only a file click copies the name into the name box; clicking a folder leaves the name as
  // typed.
  void ListClick(TObject*) {
    const std::string item = Chosen();
    if (!item.empty() && !IsFolderItem(item)) {
      FName->SetText(item);
      if (FDialog.OnSelectionChange()) FDialog.OnSelectionChange()(&FDialog);
    }
  }
  // Double-clicking a folder opens it, and double-clicking a file acts as the OK button.
  void ListDblClick(TObject* Sender) {
    const std::string item = Chosen();
    if (IsFolderItem(item))
      Enter(item);
    else if (!item.empty())
      OkClick(Sender);
  }
  // The current folder is listed again so that only files of the new type show.
  void TypeChange(TObject*) {
    Open(FCurrent);
    if (FDialog.OnTypeChange()) FDialog.OnTypeChange()(&FDialog);
  }

  // Enter reaches here through the default button. So while the folder box has the focus, or its
  // text differs from the open folder, the click goes to the folder typed and accepts nothing.
  void OkClick(TObject*) {
    std::error_code ec;
    // Enter in the folder box goes to the folder typed.
    if (FFolder->Focused() || FFolder->Text() != FCurrent.string()) {
      if (fs::is_directory(FFolder->Text(), ec))
        Open(FFolder->Text());
      else
        Tell(FForm->Caption(), "The folder " + FFolder->Text() + " does not exist.", false);
      return;
    }
    // With no name typed, OK opens a selected folder, or else does nothing.
    const std::string name = Trim(FName->Text());
    if (name.empty()) {
      if (IsFolderItem(Chosen())) Enter(Chosen());
      return;
    }
    // A relative name is taken from the open folder. A name that turns out to be a folder is
    // opened, and the name box is cleared.
    fs::path path = fs::path(name).is_absolute() ? fs::path(name) : FCurrent / name;
    if (fs::is_directory(path, ec)) {
      Open(path);
      FName->SetText("");
      return;
    }
    // DefaultExt is added only to a name with no extension; for example, "notes" with "txt"
    // becomes "notes.txt". Whether the file exists is checked after that.
    if (!path.has_extension() && !FDialog.DefaultExt().empty()) path += "." + FDialog.DefaultExt();
    const bool exists = fs::exists(path, ec);
    if (!fs::is_directory(path.parent_path(), ec)) {
      Tell(FForm->Caption(), "The folder " + path.parent_path().string() + " does not exist.", false);
      return;
    }
    if (!exists && FDialog.Options().Contains(ofFileMustExist)) {
      Tell(FForm->Caption(), path.filename().string() + "\nFile not found.", false);
      return;
    }
    if (exists && FSaving && FDialog.Options().Contains(ofOverwritePrompt) &&
        !Tell(FForm->Caption(), path.filename().string() + " already exists.\nDo you want to replace it?", true))
      return;
    // FileName and FilterIndex are set before OnCanClose so that the handler sees the choice. If
    // it refuses, both go back to their earlier values and the form stays open.
    const std::string previous = FDialog.FileName();
    const int previousIndex = FDialog.FilterIndex();
    FDialog.SetFileName(path.string());
    FDialog.SetFilterIndex(FTypes->ItemIndex() + 1);
    bool canClose = true;
    if (FDialog.OnCanClose()) FDialog.OnCanClose()(&FDialog, canClose);
    if (!canClose) {
      FDialog.SetFileName(previous);
      FDialog.SetFilterIndex(previousIndex);
      return;
    }
    // This ends ShowModal with mrOk, so Run returns true.
    FForm->SetModalResult(mrOk);
  }

  TOpenDialog& FDialog;
  bool FSaving;
  std::unique_ptr<TForm> FForm;
  TEdit* FFolder = nullptr;
  TListBox* FList = nullptr;
  TEdit* FName = nullptr;
  TComboBox* FTypes = nullptr;
  TButton* FOk = nullptr;
  fs::path FCurrent;
};

}  // namespace

// Saving() decides the captions and whether the overwrite question is asked.
bool TOpenDialog::Execute() { return TFileDialogRun(*this, Saving()).Run(); }

}  // namespace vcl
