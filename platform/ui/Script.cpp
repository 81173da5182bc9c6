#include "platform/ui/Script.h"

#include <iostream>
#include <optional>
#include <vector>

#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace vcl {

// ---- dump ------------------------------------------------------------------------

namespace {

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out + '"';
}

std::string States(const TControl& c) {
  std::string states;
  auto add = [&](const std::string& word) { states += " " + word; };
  if (!c.Enabled()) add("disabled");
  if (auto* w = dynamic_cast<const TWinControl*>(&c); w && w->Focused()) add("focused");
  if (auto* radio = dynamic_cast<const TRadioButton*>(&c); radio && radio->Checked()) add("checked");
  if (auto* button = dynamic_cast<const TButton*>(&c)) {
    if (button->Default()) add("default");
    if (button->Cancel()) add("cancel");
    if (button->ModalResult() != mrNone) add("modal=" + std::to_string(button->ModalResult()));
  }
  return states;
}

void DumpControl(const TControl& c, int depth, std::ostream& out) {
  out << std::string(static_cast<std::size_t>(2 * depth), ' ') << c.ClassName();
  if (!c.Name().empty()) out << ' ' << c.Name();
  out << ' ' << Quoted(c.Caption()) << States(c) << '\n';
}

// The visible children: windowed ones in tab order (each followed by its
// own), then the others in z-order.
template <class Visit>
void ForEachVisibleChild(const TWinControl& parent, Visit visit) {
  for (TWinControl* w : parent.TabList())
    if (w->Visible()) visit(*w);
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* c = parent.Controls(i);
    if (c->Visible() && !dynamic_cast<TWinControl*>(c)) visit(*c);
  }
}

// A list box shows its lines: each on its own line below it.
void DumpItems(const TListBox& list, int depth, std::ostream& out) {
  for (int i = 0; i < list.Items()->Count(); ++i)
    out << std::string(static_cast<std::size_t>(2 * depth), ' ') << "item " << Quoted(list.Items()->Strings(i))
        << (i == list.ItemIndex() ? " selected" : "") << '\n';
}

void DumpChildren(const TWinControl& parent, int depth, std::ostream& out) {
  ForEachVisibleChild(parent, [&](TControl& c) {
    DumpControl(c, depth, out);
    if (auto* list = dynamic_cast<TListBox*>(&c)) DumpItems(*list, depth + 1, out);
    if (auto* w = dynamic_cast<TWinControl*>(&c)) DumpChildren(*w, depth + 1, out);
  });
}

}  // namespace

void DumpForm(const TCustomForm& Form, std::ostream& Out) {
  Out << (Form.Name().empty() ? Form.ClassName() : Form.Name()) << ' ' << Quoted(Form.Caption()) << '\n';
  DumpChildren(Form, 1, Out);
}

// ---- script lines ----------------------------------------------------------------

namespace {

class EScriptError : public Exception {
  using Exception::Exception;
};

// One argument: "quoted" (with \" and \\) or a bare word.
std::string TakeToken(std::string_view& rest) {
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  std::string token;
  if (!rest.empty() && rest.front() == '"') {
    rest.remove_prefix(1);
    while (!rest.empty() && rest.front() != '"') {
      if (rest.front() == '\\' && rest.size() > 1) rest.remove_prefix(1);
      token += rest.front();
      rest.remove_prefix(1);
    }
    if (rest.empty()) throw EScriptError("unterminated quoted text");
    rest.remove_prefix(1);
    return token;
  }
  while (!rest.empty() && rest.front() != ' ') {
    token += rest.front();
    rest.remove_prefix(1);
  }
  return token;
}

// The rest of the line as one argument: quoted, or verbatim.
std::string TakeRest(std::string_view rest) {
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  if (!rest.empty() && rest.front() == '"') {
    std::string token = TakeToken(rest);
    if (!Trim(rest).empty()) throw EScriptError("unexpected text after the quoted argument");
    return token;
  }
  return std::string(rest);
}

TCustomForm& ActiveForm() {
  TCustomForm* form = Screen->ActiveForm();
  if (!form) throw EScriptError("no form is active");
  return *form;
}

std::string FormName(const TCustomForm& form) { return form.Name().empty() ? form.ClassName() : form.Name(); }

void CollectControls(const TWinControl& parent, bool visibleOnly, std::vector<TControl*>& into) {
  auto visit = [&](TControl& c) {
    into.push_back(&c);
    if (auto* w = dynamic_cast<TWinControl*>(&c)) CollectControls(*w, visibleOnly, into);
  };
  if (visibleOnly) return ForEachVisibleChild(parent, visit);
  for (int i = 0; i < parent.ControlCount(); ++i) visit(*parent.Controls(i));
}

// A control of the form by component name, else by caption without '&',
// that a person could click now.
TControl& FindTarget(TCustomForm& form, const std::string& what) {
  if (what.empty()) throw EScriptError("a control name or caption is missing");
  std::vector<TControl*> all, visible;
  CollectControls(form, false, all);
  CollectControls(form, true, visible);
  std::vector<TControl*> matches;
  for (TControl* c : all)
    if (SameText(c->Name(), what)) matches.push_back(c);
  if (matches.empty())
    for (TControl* c : visible)
      if (StripHotkey(c->Caption()) == what || c->Caption() == what) matches.push_back(c);
  if (matches.empty()) throw EScriptError("no visible control named or captioned '" + what + "' on " + FormName(form));
  for (TControl* c : matches)
    if (c->Showing() && c->EnabledInForm()) return *c;
  if (!matches.front()->Showing()) throw EScriptError("'" + what + "' is hidden");
  throw EScriptError("'" + what + "' is disabled");
}

TPopupMenu* PopupMenuOf(TControl& control) {
  for (TControl* c = &control; c; c = c->Parent())
    if (c->PopupMenu()) return c->PopupMenu();
  return nullptr;
}

}  // namespace

TScriptDisplay::TScriptDisplay(std::unique_ptr<std::istream> Script, std::ostream& Transcript,
                               std::unique_ptr<IDisplay> Inner)
    : FScript(std::move(Script)),
      FTranscript(Transcript),
      FInner(Inner ? std::move(Inner) : std::make_unique<TNullDisplay>()) {}

TScriptDisplay::~TScriptDisplay() = default;

bool TScriptDisplay::WaitForInput(TApplication& App) {
  std::string line;
  while (!FFailed && std::getline(*FScript, line)) {
    ++FLineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    line.erase(0, start);
    FTranscript << "> " << line << '\n';
    try {
      if (Execute(line, App)) return true;
    } catch (const Exception& e) {
      Fail(App, line, e.Message());
      return true;
    }
  }
  App.Terminate();
  return true;
}

bool TScriptDisplay::Execute(const std::string& Line, TApplication& App) {
  std::string_view rest = Line;
  std::string command = TakeToken(rest);
  if (command == "click") {
    App.Input().Click(&FindTarget(ActiveForm(), TakeRest(rest)));
    return true;
  }
  if (command == "key") {
    std::string name = TakeRest(rest);
    TKeyCode key;
    TShiftState shift;
    if (!TextToKey(name, key, shift)) throw EScriptError("unknown key '" + name + "'");
    App.Input().PressKey(key, shift);
    return true;
  }
  if (command == "type") {
    App.Input().TypeText(TakeRest(rest));
    return true;
  }
  if (command == "close") {
    App.Input().CloseWindow(&ActiveForm());
    return true;
  }
  if (command == "menu") {
    TCustomForm& form = ActiveForm();
    TControl& control = FindTarget(form, TakeToken(rest));
    std::string item = TakeRest(rest);
    TPopupMenu* menu = PopupMenuOf(control);
    if (!menu) throw EScriptError("'" + control.Name() + "' has no popup menu");
    if (!menu->Items()->FindVisibleItem(item))
      throw EScriptError("the popup menu of '" + control.Name() + "' has no visible item '" + item + "'");
    App.Input().ChooseMenuItem(&control, item);
    return true;
  }
  if (command == "dump") {
    if (TCustomForm* form = Screen->ActiveForm())
      DumpForm(*form, FTranscript);
    else
      FTranscript << "(no active form)\n";
    return false;
  }
  if (command == "shot") {
    std::string file = TakeRest(rest);
    if (file.empty()) throw EScriptError("a file name is missing");
    FInner->SaveShot(ActiveForm(), file);
    return false;
  }
  throw EScriptError("unknown command '" + command + "'");
}

void TScriptDisplay::Fail(TApplication& App, const std::string& Line, const std::string& Reason) {
  std::string message = "line " + std::to_string(FLineNumber) + ": " + Line + ": " + Reason;
  FTranscript << "! " << message << '\n';
  std::cerr << message << '\n';
  FFailed = true;
  App.SetExitCode(1);
  App.Terminate();
}

void TScriptDisplay::ShowException(const std::string& Title, const std::string& Message) {
  FTranscript << "! " << Message << '\n';
  FInner->ShowException(Title, Message);
}

void TScriptDisplay::FormShown(TCustomForm& Form) { FInner->FormShown(Form); }
void TScriptDisplay::FormHidden(TCustomForm& Form) { FInner->FormHidden(Form); }
void TScriptDisplay::FormDestroyed(TCustomForm& Form) { FInner->FormDestroyed(Form); }
void TScriptDisplay::Invalidate(TCustomForm& Form) { FInner->Invalidate(Form); }
void TScriptDisplay::Update(TCustomForm& Form) { FInner->Update(Form); }
void TScriptDisplay::SaveShot(TCustomForm& Form, const std::string& FileName) { FInner->SaveShot(Form, FileName); }
TSize TScriptDisplay::ScreenSize() const { return FInner->ScreenSize(); }

}  // namespace vcl
