// Answer files: the values of a wizard's controls as text, page by page.
//
//   # comment
//   [PageName]
//   ControlName=value
//
// Values: the text of an edit, memo or combo box (a backslash escapes a line
// break as \n and itself as \\); True or False for a check box; the index of
// the selected item for a list box or radio group (-1 for none).
#include <fstream>
#include <sstream>

#include <iostream>

#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/vxWizards.h"

namespace vx {

using namespace vcl;

namespace {

// Makes a value fit on one line: backslashes are doubled, line breaks become \n and carriage
// returns are dropped. For example, the two lines C:\x and y become C:\\x\ny.
std::string Escape(const std::string& Text) {
  std::string out;
  for (char c : Text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c != '\r')
      out += c;
  }
  return out;
}

std::string Unescape(const std::string& Text) {
  std::string out;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] != '\\' || i + 1 == Text.size()) {
      out += Text[i];
      continue;
    }
    // The ++i steps onto the escaped character, so the loop's own ++i moves past it.
    out += Text[++i] == 'n' ? '\n' : Text[i];
  }
  return out;
}

// The value of a control that holds one; false for any other control.
bool ValueOf(const TControl& Control, std::string& Value) {
  if (auto* memo = dynamic_cast<const TMemo*>(&Control)) {
    std::string text = memo->Lines()->Text();
    // One final line break is dropped, so that loading the value back through SetText does not add
    // an empty line each round.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    Value = Escape(text);
  } else if (auto* edit = dynamic_cast<const TCustomEdit*>(&Control)) {
    Value = Escape(edit->Text());
  } else if (auto* check = dynamic_cast<const TCheckBox*>(&Control)) {
    Value = check->Checked() ? "True" : "False";
  } else if (auto* list = dynamic_cast<const TListBox*>(&Control)) {
    Value = std::to_string(list->ItemIndex());
  } else if (auto* group = dynamic_cast<const TRadioGroup*>(&Control)) {
    Value = std::to_string(group->ItemIndex());
  } else {
    return false;
  }
  return true;
}

// The whole string must be a number. For example, "-1" gives -1 (no selection), while "1a", an
// empty string or an out-of-range number raise EvxAnswersError prefixed with Where.
int IndexValue(const std::string& Value, const std::string& Where) {
  try {
    std::size_t used = 0;
    int index = std::stoi(Value, &used);
    if (used == Value.size()) return index;
  } catch (const std::exception&) {
  }
  throw EvxAnswersError(Where + ": '" + Value + "' is no item index");
}

// Mirrors ValueOf. A combo box first looks for an item equal to the value and selects it by index,
// and otherwise takes the value as free text. A control of any other class raises, naming the
// control and its class.
void SetValue(TControl& Control, const std::string& Value, const std::string& Where) {
  if (auto* memo = dynamic_cast<TMemo*>(&Control)) {
    memo->Lines()->SetText(Unescape(Value));
  } else if (auto* combo = dynamic_cast<TCustomComboBox*>(&Control)) {
    int index = combo->Items()->IndexOf(Unescape(Value));
    if (index >= 0)
      combo->SetItemIndex(index);
    else
      combo->SetText(Unescape(Value));
  } else if (auto* edit = dynamic_cast<TCustomEdit*>(&Control)) {
    edit->SetText(Unescape(Value));
  } else if (auto* check = dynamic_cast<TCheckBox*>(&Control)) {
    // Only the exact words ValueOf writes are accepted.
    if (Value != "True" && Value != "False") throw EvxAnswersError(Where + ": a check box takes True or False");
    check->SetChecked(Value == "True");
  } else if (auto* list = dynamic_cast<TListBox*>(&Control)) {
    list->SetItemIndex(IndexValue(Value, Where));
  } else if (auto* group = dynamic_cast<TRadioGroup*>(&Control)) {
    group->SetItemIndex(IndexValue(Value, Where));
  } else {
    throw EvxAnswersError(Where + ": " + Control.Name() + ", a " + Control.ClassName() + ", holds no answer");
  }
}

// Walks the page's controls depth first and writes one Name=value line per named control that
// holds a value. Unnamed controls are skipped, because LoadAnswers finds controls by name.
void WriteControls(const TWinControl& Parent, std::ostream& Out) {
  for (int i = 0; i < Parent.ControlCount(); ++i) {
    TControl* control = Parent.Controls(i);
    std::string value;
    if (!control->Name().empty() && ValueOf(*control, value)) Out << control->Name() << '=' << value << '\n';
    // A combo box's list is no control of the page's own.
    if (auto* inner = dynamic_cast<TWinControl*>(control); inner && !dynamic_cast<TCustomEdit*>(control))
      WriteControls(*inner, Out);
  }
}

// Climbs the Parent links from Control. Returns true when Page is Control itself or one of its
// ancestors.
bool Inside(const TControl* Control, const TControl* Page) {
  for (const TControl* c = Control; c; c = c->Parent())
    if (c == Page) return true;
  return false;
}

}  // namespace

// The first line names the form, which WizardClassOf reads back to find the wizard's class. Only
// pages with Entered set get a [PageName] section, in the order of Pages.
void TvxWizard::SaveAnswers(const std::string& FileName) {
  std::ostringstream out;
  out << "# Answers of " << Name() << "\n";
  for (int i = 0; i < GetPageCount(); ++i) {
    TvxWizardPage* page = GetPages(i);
    if (!page || !page->Entered()) continue;
    out << '[' << page->Name() << "]\n";
    WriteControls(*page, out);
  }
  std::ofstream file(FileName, std::ios::binary);
  file << out.str();
  // An ofstream that failed to open stays failed, so this one test reports both open and write
  // errors.
  if (!file.flush()) throw EvxAnswersError("Cannot write the answers to " + FileName);
}

// Each error message starts with FileName:line. A page line resets the current page, and the
// following answers apply to it until the next page line.
void TvxWizard::LoadAnswers(const std::string& FileName) {
  std::ifstream file(FileName, std::ios::binary);
  if (!file) throw EvxAnswersError("Cannot read the answers from " + FileName);
  TvxWizardPage* page = nullptr;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = FileName + ":" + std::to_string(number);
    // Blank and comment lines still count towards the line number.
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[') {
      if (line.back() != ']') throw EvxAnswersError(where + ": a page line reads [PageName]");
      const std::string name = line.substr(1, line.size() - 2);
      page = nullptr;
      for (int i = 0; i < GetPageCount() && !page; ++i)
        if (TvxWizardPage* p = GetPages(i); p && SameText(p->Name(), name)) page = p;
      if (!page) throw EvxAnswersError(where + ": the wizard has no page " + name);
      continue;
    }
    // Only the first '=' splits the line, so a value may itself contain '='.
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) throw EvxAnswersError(where + ": an answer reads Control=value");
    if (!page) throw EvxAnswersError(where + ": an answer before the first [PageName] line");
    const std::string name = line.substr(0, equals);
    // The control is found by name through the page's owner. Inside then refuses a control that
    // lies on a different page.
    auto* control = page->Owner() ? dynamic_cast<TControl*>(page->Owner()->FindComponent(name)) : nullptr;
    if (!control || !Inside(control, page))
      throw EvxAnswersError(where + ": the page " + page->Name() + " has no control " + name);
    SetValue(*control, line.substr(equals + 1), where);
  }
}

// ---- a run from an answer file ---------------------------------------------

int TvxWizard::RunAnswers(const std::string& FileName, std::string& Refusal) {
  // Loading first means a bad file raises before any window opens.
  LoadAnswers(FileName);
  Refusal.clear();
  // Pressed from the modal loop, once the first page is entered.
  Application->PostMessage(this, [this, &Refusal] {
    while (ModalResult() == mrNone) {
      TvxWizardPage* page = FCurrentPage;
      if (!page) break;
      // The page's work runs on the program's clock, which moves at once.
      while (page->Working() && ModalResult() == mrNone) {
        // Moves the clock straight to the next timer, at least 1, so the page's work ends without
        // real waiting.
        Application->PassTime(std::max<std::int64_t>(1, Application->NextTimerIn()));
        Application->ProcessMessages();
      }
      // When the work moved to another page, the loop starts over with that page.
      if (ModalResult() != mrNone || FCurrentPage != page) continue;
      std::string reason;
      if (BNext->Enabled()) {
        try {
          BNext->Click();
        } catch (const EvxPageRefused& E) {
          reason = E.Reason();
        }
        // Next either ended the run, moved on or started work, so the loop goes on. Otherwise the
        // page kept the wizard.
        if (ModalResult() != mrNone || FCurrentPage != page || page->Working()) continue;
      }
      // The refusal's own reason comes first, then the message line, then a fixed text.
      if (reason.empty()) reason = !FReason.empty() ? FReason : "Next is not enabled";
      Refusal = "The page " + page->Name() + " refused Next: " + reason;
      // mrAbort ends the modal run, so Start returns something other than mrOk.
      SetModalResult(mrAbort);
    }
  });
  const int result = Start(nullptr);
  // Refusal is still empty only when the run ended without the posted loop giving up, for example
  // through Cancel.
  if (result != mrOk && Refusal.empty()) Refusal = "The wizard " + Name() + " was cancelled";
  return result;
}

namespace {

// The wizard an answer file is for: its first line names the form, whose
// class is named T and the form's name.
std::string WizardClassOf(const std::string& FileName) {
  std::ifstream file(FileName, std::ios::binary);
  if (!file) throw EvxAnswersError("Cannot read the answers from " + FileName);
  std::string line;
  std::getline(file, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::string head = "# Answers of ";
  // The line must hold a name after the prefix. For example, "# Answers of SetupWizard" gives the
  // class name "TSetupWizard".
  if (line.size() <= head.size() || line.compare(0, head.size(), head) != 0)
    throw EvxAnswersError(FileName + ":1: the first line names the wizard: # Answers of FormName");
  return "T" + line.substr(head.size());
}

}  // namespace

// Returns 0 when the wizard finished. Otherwise it returns 1 and prints the refusal, or the error
// that was raised, on standard error.
int RunAnswersFile(const std::string& FileName) {
  try {
    TClass wizardClass = FindClass(WizardClassOf(FileName));
    if (!wizardClass->InheritsFrom(TvxWizard::StaticClass()))
      throw EvxAnswersError(FileName + ": " + wizardClass->name + " is no wizard");
    // The unique_ptr frees the wizard on every way out of this block, thrown errors included.
    std::unique_ptr<TvxWizard> wizard(static_cast<TvxWizard*>(TCustomForm::Create(wizardClass, nullptr)));
    std::string refusal;
    if (wizard->RunAnswers(FileName, refusal) == mrOk) return 0;
    std::cerr << refusal << '\n';
  } catch (const std::exception& E) {
    std::cerr << E.what() << '\n';
  }
  return 1;
}

}  // namespace vx
