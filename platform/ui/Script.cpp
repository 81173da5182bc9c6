/*
 * Drives the program's forms from a line script: TScriptDisplay wraps another IDisplay, forwards
 * drawing and form events to it, and each time the application waits for input it reads script
 * lines and turns one into a click, key, menu choice, drag or wait through App.Input(). Lines name
 * controls and windows by component name or caption, and the lookup helpers throw EScriptError
 * when a name matches nothing, several things, or something hidden or disabled. DumpForm prints
 * the active form as indented text: the form line, the menu bar with its open menus, then the
 * visible children. In strict mode the first failing line stops the run with exit code 1; in
 * interactive mode the error is printed and the next line is read, and the form is dumped again
 * after each line that acts.
 */
#include "platform/ui/Script.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <utility>
#include <vector>

#include <unistd.h>

#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"

namespace vcl {

// ---- dump ------------------------------------------------------------------------

std::string ScriptQuoted(std::string_view text) {
  // Escapes the quote, the backslash, newlines and tabs so that a caption stays on one dump line:
  // Say "Hi" becomes "Say \"Hi\"". Every other byte, including non-ASCII ones, passes unchanged.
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

namespace {

// Each state begins with a space so the result can be appended straight after the caption.
// ScriptStates lets a control class add states of its own.
std::string States(const TControl& c) {
  std::string states;
  if (!c.Enabled()) states += " disabled";
  if (auto* w = dynamic_cast<const TWinControl*>(&c); w && w->Focused()) states += " focused";
  c.ScriptStates(states);
  return states;
}

void DumpControl(const TControl& c, int depth, std::ostream& out) {
  // Two spaces per depth. DumpForm starts its children at depth 1, so top-level controls sit two
  // spaces under the form line.
  out << std::string(static_cast<std::size_t>(2 * depth), ' ') << c.ClassName();
  if (!c.Name().empty()) out << ' ' << c.Name();
  out << ' ' << ScriptQuoted(c.Caption()) << States(c) << '\n';
}

// The visible children: windowed ones in tab order (each followed by its
// own), then the others in z-order.
template <class Visit>
void ForEachVisibleChild(const TWinControl& parent, Visit visit) {
  // An invisible child is never visited, so nothing below it is visited either. Windowed children
  // come from TabList; the others are taken in ControlCount order.
  for (TWinControl* w : parent.TabList())
    if (w->Visible()) visit(*w);
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* c = parent.Controls(i);
    if (c->Visible() && !dynamic_cast<TWinControl*>(c)) visit(*c);
  }
}

void DumpMenuItems(const TMainMenu& menu, const TMenuItem& parent, int level, std::ostream& out) {
  const std::vector<int>& path = menu.Path();
  for (int i = 0; i < parent.Count(); ++i) {
    const TMenuItem& item = *parent.Items(i);
    if (!item.Visible()) continue;
    // Only the menus on the path are dumped: an index on it is this very item.
    const bool selected = level < static_cast<int>(path.size()) && path[level] == i;
    const bool open = selected && level + 1 < static_cast<int>(path.size()) && HasSubMenu(item);
    // Level 0 is the titles, indented 4 spaces, two deeper than the menu's own line.
    out << std::string(static_cast<std::size_t>(2 * level + 4), ' ') << item.ClassName();
    if (!item.Name().empty()) out << ' ' << item.Name();
    out << ' ' << ScriptQuoted(item.Caption());
    if (!item.Enabled()) out << " disabled";
    if (item.Checked()) out << " checked";
    if (item.ShortCut() != scNone) out << " shortcut " << ShortCutToText(item.ShortCut());
    if (open)
      out << " open";
    else if (selected)
      out << " selected";
    out << '\n';
    if (open) DumpMenuItems(menu, item, level + 1, out);
  }
}

// The menu bar: its titles, and the menus open below them.
void DumpMenuBar(const TCustomForm& form, std::ostream& out) {
  const TMainMenu* menu = form.Menu();
  // A menu bar height of zero means no bar is shown, so nothing of the menu is dumped.
  if (!menu || !form.MenuBarHeight()) return;
  out << "  " << menu->ClassName();
  if (!menu->Name().empty()) out << ' ' << menu->Name();
  out << '\n';
  DumpMenuItems(*menu, *menu->Items(), 0, out);
}

void DumpChildren(const TWinControl& parent, int depth, std::ostream& out) {
  ForEachVisibleChild(parent, [&](TControl& c) {
    DumpControl(c, depth, out);
    std::vector<std::string> lines;
    c.ScriptLines(lines);
    for (const std::string& line : lines) out << std::string(static_cast<std::size_t>(2 * depth + 2), ' ') << line << '\n';
    if (auto* w = dynamic_cast<TWinControl*>(&c)) DumpChildren(*w, depth + 1, out);
  });
}

}  // namespace

void DumpForm(const TCustomForm& Form, std::ostream& Out) {
  Out << (Form.Name().empty() ? Form.ClassName() : Form.Name()) << ' ' << ScriptQuoted(Form.Caption()) << '\n';
  DumpMenuBar(Form, Out);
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
  // Unquoted, the remainder is kept as written, inner spaces included, so "click Save As" targets
  // "Save As". A quoted argument must be the whole remainder.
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

// Depth-first, each parent before its children. With visibleOnly the order and the skipping of
// hidden subtrees come from ForEachVisibleChild; otherwise all children are taken in ControlCount
// order.
void CollectControls(const TWinControl& parent, bool visibleOnly, std::vector<TControl*>& into) {
  auto visit = [&](TControl& c) {
    into.push_back(&c);
    if (auto* w = dynamic_cast<TWinControl*>(&c)) CollectControls(*w, visibleOnly, into);
  };
  if (visibleOnly) return ForEachVisibleChild(parent, visit);
  for (int i = 0; i < parent.ControlCount(); ++i) visit(*parent.Controls(i));
}

// How well a control's caption matches what a script line names: exactly
// (any case, '&' left out), loosely (once surrounding punctuation and spaces
// are dropped from both), or not at all.
enum class TCaptionMatch { None, Loose, Exact };

std::string_view WithoutSurroundingPunctuation(std::string_view text) {
  // Bytes with the high bit set count as word characters, so UTF-8 letters at either end are kept.
  // "&Open..." once hotkey-stripped, "Open...", gives "Open".
  auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || (c & 0x80); };
  while (!text.empty() && !isWordChar(text.front())) text.remove_prefix(1);
  while (!text.empty() && !isWordChar(text.back())) text.remove_suffix(1);
  return text;
}

TCaptionMatch MatchCaption(const std::string& caption, const std::string& what) {
  std::string shown = StripHotkey(caption);
  // Comparing both the hotkey-stripped and the raw caption lets "Next >" and "&Next >" both match
  // "&Next >". Loosely, "Next" matches too, because stripping drops the trailing " >". A caption
  // made only of punctuation never matches loosely.
  if (SameText(shown, what) || SameText(caption, what)) return TCaptionMatch::Exact;
  std::string_view core = WithoutSurroundingPunctuation(shown);
  if (!core.empty() && SameText(core, WithoutSurroundingPunctuation(what))) return TCaptionMatch::Loose;
  return TCaptionMatch::None;
}

bool Clickable(const TControl& c) { return c.Showing() && c.EnabledInForm(); }

std::string Describe(const TControl& c) {
  return (c.Name().empty() ? std::string(c.ClassName()) : c.Name()) + " (\"" + c.Caption() + "\")";
}

// The visible controls whose caption matches best: a control that reacts to
// clicks before one that does not, then an exact match before a loose one.
std::vector<TControl*> BestCaptionMatches(const std::vector<TControl*>& visible, const std::string& what) {
  // Ranks run from 1 to 4: loose and inert 1, exact and inert 2, loose and reacting to clicks 3,
  // exact and reacting 4. best starts at 0, so the first match always sets it. Ties at the top
  // rank are all kept.
  int best = 0;
  std::vector<TControl*> matches;
  for (TControl* c : visible) {
    TCaptionMatch match = MatchCaption(c->Caption(), what);
    if (match == TCaptionMatch::None) continue;
    int rank = (c->ReactsToClicks() ? 2 : 0) + (match == TCaptionMatch::Exact ? 1 : 0) + 1;
    if (rank > best) {
      best = rank;
      matches.clear();
    }
    if (rank == best) matches.push_back(c);
  }
  return matches;
}

// A control of the form by component name, else by caption (see
// BestCaptionMatches), that a person could click now.
TControl& FindTarget(TCustomForm& form, const std::string& what) {
  // A component name is searched among all controls, hidden ones included, so a hidden control
  // named exactly is reported as hidden rather than as missing. Captions are searched only among
  // visible controls. Of the matches, only ones clickable now may be chosen: two or more are
  // reported as ambiguous; none reports why the first match is unusable.
  if (what.empty()) throw EScriptError("a control name or caption is missing");
  std::vector<TControl*> all, visible;
  CollectControls(form, false, all);
  CollectControls(form, true, visible);
  std::vector<TControl*> matches;
  for (TControl* c : all)
    if (SameText(c->Name(), what)) matches.push_back(c);
  if (matches.empty()) matches = BestCaptionMatches(visible, what);
  if (matches.empty()) throw EScriptError("no visible control named or captioned '" + what + "' on " + FormName(form));
  std::vector<TControl*> clickable;
  for (TControl* c : matches)
    if (Clickable(*c)) clickable.push_back(c);
  if (clickable.size() > 1) {
    std::string candidates;
    for (TControl* c : clickable) candidates += (candidates.empty() ? "" : ", ") + Describe(*c);
    throw EScriptError("'" + what + "' could be any of " + candidates);
  }
  if (clickable.size() == 1) return *clickable.front();
  if (!matches.front()->Showing()) throw EScriptError("'" + what + "' is hidden");
  throw EScriptError("'" + what + "' is disabled");
}

// A shown form by component name, else by caption (any case, '&' left out).
TCustomForm& FindWindow(const std::string& what) {
  // The first shown form whose name matches wins at once, in Screen order. Captions must match
  // exactly, and two such forms are an error.
  if (what.empty()) throw EScriptError("a window name or caption is missing");
  std::vector<TCustomForm*> byCaption;
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* form = Screen->Forms(i);
    if (!form->Showing()) continue;
    if (SameText(form->Name(), what)) return *form;
    if (MatchCaption(form->Caption(), what) == TCaptionMatch::Exact) byCaption.push_back(form);
  }
  if (byCaption.empty()) throw EScriptError("no window named or captioned '" + what + "' is shown");
  if (byCaption.size() > 1) throw EScriptError("'" + what + "' could be any of several windows");
  return *byCaption.front();
}

constexpr char kHelp[] = R"(Lines:
  click NAME-OR-CAPTION   clicks a control: "click Next" presses "&Next >"
  click @X,Y              clicks at a point of the window: "click @40,12"
  dblclick NAME-OR-CAPTION  double-clicks a control
  activate WINDOW         makes a shown window (name or caption) the active one
  key KEY                 presses a key: Enter, Escape, Tab, Shift+Tab, Space, Alt+N, ...
  type TEXT               types into the focused control
  close                   closes the active window from its frame
  menu CONTROL ITEM       chooses an item of a control's popup menu
  menu TITLE ITEM...      chooses an item of the window's menu bar: "menu File Open"
  wait MS                 lets MS milliseconds pass on the program's clock (timers fire)
  select CONTROL ITEM     picks an item of a list, combo box, radio group or page control
  drag X1 Y1 X2 Y2        presses the left button at a point of the window, moves, releases
  dump                    shows the active window
  shot FILE.png           saves a picture of the active window
  shot FILE.txt           saves the active window as the terminal shows it
  help                    lists these lines
)";

// The index of the item a select line names: exactly (any case, '&' left out).
int FindItem(const TControl& control, const std::string& item) {
  // The first item whose caption matches exactly gives the index passed to SelectItem; loose
  // matches are not accepted here.
  std::vector<std::string> items = control.ScriptItems();
  if (items.empty()) throw EScriptError("'" + control.Name() + "' has no items to select");
  for (std::size_t i = 0; i < items.size(); ++i)
    if (MatchCaption(items[i], item) == TCaptionMatch::Exact) return static_cast<int>(i);
  throw EScriptError("'" + control.Name() + "' has no item '" + item + "'");
}

// The words of the rest of a line, each bare or quoted.
std::vector<std::string> TakeWords(std::string_view rest) {
  std::vector<std::string> words;
  while (!Trim(rest).empty()) words.push_back(TakeToken(rest));
  return words;
}

// The captions of a main menu path named by words: a caption of several
// words may stand unquoted ("menu File Save As"), the shortest that fits
// each level taken first.
bool ResolveMenuPath(const TMenuItem& parent, const std::vector<std::string>& words, std::size_t from,
                     std::vector<std::string>& path) {
  // Searches with backtracking. For "File Save As", "File" matches a title; under it "Save" is
  // tried first and, if the rest cannot be placed under it, "Save As" is tried. Success needs
  // every word used. path stores the items' real captions, '&' included.
  if (from == words.size()) return true;
  std::string caption;
  for (std::size_t end = from; end < words.size(); ++end) {
    caption += (end == from ? "" : " ") + words[end];
    // As a click names a control: exactly, else without surrounding punctuation ("Open" for "&Open...").
    const TMenuItem* item = parent.FindVisibleItem(caption);
    for (int i = 0; !item && i < parent.Count(); ++i) {
      const TMenuItem* candidate = parent.Items(i);
      if (candidate->Visible() && !candidate->IsLine() &&
          MatchCaption(candidate->Caption(), caption) != TCaptionMatch::None)
        item = candidate;
    }
    if (!item) continue;
    path.push_back(item->Caption());
    if (ResolveMenuPath(*item, words, end + 1, path)) return true;
    path.pop_back();
  }
  return false;
}

// The main menu line: "menu WINDOW-OR-MENU TITLE ITEM..." or "menu TITLE ITEM...";
// false when the window has no menu bar that the words name.
bool MainMenuPath(const TCustomForm& form, const std::vector<std::string>& words, std::vector<std::string>& path) {
  const TMainMenu* menu = form.Menu();
  if (!menu || !form.MenuBarHeight() || words.empty()) return false;
  const TMenuItem& bar = *menu->Items();
  // The words are first read as titles and items. Only if that fails, and the first word names the
  // form or its menu, is that word dropped and the search run again from the next word.
  if (ResolveMenuPath(bar, words, 0, path)) return true;
  const bool namesMenu = SameText(words[0], form.Name()) || (!menu->Name().empty() && SameText(words[0], menu->Name()));
  if (!namesMenu) return false;
  if (words.size() == 1) throw EScriptError("which item of the menu bar? (menu " + words[0] + " TITLE ITEM...)");
  path.clear();
  return ResolveMenuPath(bar, words, 1, path);
}

void CheckMenuPath(const TMainMenu& menu, const std::vector<std::string>& path) {
  // Walks the resolved captions again and reports the first disabled step, with hotkey-free
  // captions joined by " > ", as in "File > Save As".
  const TMenuItem* item = menu.Items();
  std::string way;
  for (const std::string& caption : path) {
    way += (way.empty() ? "" : " > ") + StripHotkey(caption);
    item = item->FindVisibleItem(caption);
    if (!item->Enabled()) throw EScriptError("the menu item '" + way + "' is disabled");
  }
}

int TakeCoordinate(std::string_view& rest) {
  // An empty token means the line ran out before four numbers were read.
  std::string token = TakeToken(rest);
  if (token.empty()) throw EScriptError("drag takes four whole numbers: X1 Y1 X2 Y2");
  try {
    return StrToInt(token);
  } catch (const EConvertError&) {
    throw EScriptError("a point needs whole numbers, not '" + token + "'");
  }
}

// "X,Y" of a click at a point.
TPoint ParsePoint(const std::string& Text) {
  // "40,12" gives (40, 12), and spaces around either number are trimmed. A missing comma and a
  // non-number both end in the same error.
  const std::size_t comma = Text.find(',');
  try {
    if (comma != std::string::npos)
      return {StrToInt(Trim(Text.substr(0, comma))), StrToInt(Trim(Text.substr(comma + 1)))};
  } catch (const EConvertError&) {
  }
  throw EScriptError("a point is written @X,Y in whole numbers, not '@" + Text + "'");
}

}  // namespace

// A missing inner display is replaced by TNullDisplay, so the forwarding methods need no null
// checks. FShowForm starts equal to FInteractive, so an interactive session dumps the form at its
// first wait.
TScriptDisplay::TScriptDisplay(std::unique_ptr<std::istream> Script, std::ostream& Transcript,
                               std::unique_ptr<IDisplay> Inner, TScriptMode Mode)
    : FScript(std::move(Script)),
      FTranscript(Transcript),
      FInner(Inner ? std::move(Inner) : std::make_unique<TNullDisplay>()),
      FInteractive(Mode == TScriptMode::Interactive),
      FShowForm(FInteractive) {}

TScriptDisplay::~TScriptDisplay() = default;

// Blank lines and # comment lines are skipped but still counted, so the number Fail reports is the
// line's place in the script. The trailing '\r' is dropped so CRLF scripts read the same as LF
// ones.
bool TScriptDisplay::NextLine(std::string& Line) {
  for (;;) {
    if (FInteractive) FTranscript << "> " << std::flush;
    if (!std::getline(*FScript, Line)) return false;
    ++FLineNumber;
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    std::size_t start = Line.find_first_not_of(" \t");
    if (start == std::string::npos || Line[start] == '#') continue;
    Line.erase(0, start);
    return true;
  }
}

bool TScriptDisplay::WaitForInput(TApplication& App) {
  // The form is dumped at most once per wait, and only when the last acting line asked for it.
  if (std::exchange(FShowForm, false)) ShowActiveForm();
  std::string line;
  // Execute returns false for lines that only show something (dump, help, shot), so the loop reads
  // on without returning control to the application. A line that acts returns true, so the
  // application can handle its effects before the next wait.
  while (!FFailed && NextLine(line)) {
    // A person sees the line typed already.
    if (!FInteractive) FTranscript << "> " << line << '\n';
    try {
      if (Execute(line, App)) {
        FShowForm = FInteractive;
        return true;
      }
    } catch (const Exception& e) {
      // Strict mode fails on the first error. FFailed then keeps later waits from reading any more
      // lines.
      if (!FInteractive) {
        Fail(App, line, e.Message());
        return true;
      }
      // A slip of the person typing: say so, and let them try again.
      FTranscript << "! " << e.Message() << " (help lists the lines)\n";
    }
  }
  // At the end of the input the program is told to terminate; interactively, a newline first
  // closes the last prompt.
  if (FInteractive) FTranscript << '\n';
  App.Terminate();
  return true;
}

void TScriptDisplay::RunEnded(TApplication& App) {
  // A line still unread when the program ends is a failure in strict mode, because the script
  // expected to act on a form that is gone.
  if (FFailed || FInteractive) return;
  std::string line;
  if (!NextLine(line)) return;
  FTranscript << "> " << line << '\n';
  Fail(App, line, "the program has ended before this line (its main form is closed)");
}

void TScriptDisplay::ShowActiveForm() {
  if (TCustomForm* form = Screen->ActiveForm())
    DumpForm(*form, FTranscript);
  else
    FTranscript << "(no active form)\n";
}

bool TScriptDisplay::Execute(const std::string& Line, TApplication& App) {
  std::string_view rest = Line;
  std::string command = TakeToken(rest);
  if (command == "click") {
    const std::string target = TakeRest(rest);
    // A point click sends a press, a release and then a click at the same point of the active
    // form.
    if (target.starts_with("@")) {
      // A point of the form's client area, pressed and released as a mouse does.
      TCustomForm& form = ActiveForm();
      const TPoint at = ParsePoint(target.substr(1));
      App.Input().MouseDown(&form, at);
      App.Input().MouseUp(&form, at);
      App.Input().ClickAt(&form, at);
      return true;
    }
    App.Input().Click(&FindTarget(ActiveForm(), target));
    return true;
  }
  if (command == "dblclick") {
    // A double click is sent as a click followed by a double click on the same control.
    TControl& target = FindTarget(ActiveForm(), TakeRest(rest));
    App.Input().Click(&target);
    App.Input().DoubleClick(&target);
    return true;
  }
  if (command == "activate") {
    App.Input().ActivateWindow(&FindWindow(TakeRest(rest)));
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
  if (command == "wait") {
    std::string amount = TakeRest(rest);
    // Starting at -1 makes both an unreadable amount and a negative one fail. "wait 0" is
    // accepted.
    int ms = -1;
    try {
      ms = StrToInt(amount);
    } catch (const EConvertError&) {
    }
    if (ms < 0) throw EScriptError("wait takes a whole number of milliseconds, not '" + amount + "'");
    App.PassTime(ms);
    return true;
  }
  if (command == "menu") {
    TCustomForm& form = ActiveForm();
    // words keeps the whole remainder before the first token is taken, so the menu-bar path can
    // read that word again. A failed control lookup is rethrown only when the form has no main
    // menu; otherwise the words are tried as a menu-bar path.
    std::string_view words = rest;
    std::string first = TakeToken(rest);
    // A control with a popup menu first, as before there were menu bars.
    TControl* found = nullptr;
    try {
      found = &FindTarget(form, first);
    } catch (const EScriptError&) {
      if (!form.Menu()) throw;
    }
    TControl* popupControl = found && FindPopupMenu(found) ? found : nullptr;
    std::vector<std::string> path;
    if (!popupControl) {
      // A control found without a popup menu also falls through to the menu bar. The error then
      // speaks of the menu bar if one is shown, else of the missing popup menu.
      if (!MainMenuPath(form, TakeWords(words), path))
        throw EScriptError(form.Menu() && form.MenuBarHeight()
                               ? "the menu bar of " + FormName(form) + " has no visible item '" + Trim(words) + "'"
                               : "'" + (found ? found->Name() : first) + "' has no popup menu");
      CheckMenuPath(*form.Menu(), path);
      App.Input().ChooseMainMenuItem(&form, path);
      return true;
    }
    TControl& control = *popupControl;
    // The item is the rest of the line and must be a visible item of the popup menu.
    std::string item = TakeRest(rest);
    TPopupMenu* menu = FindPopupMenu(&control);
    if (!menu) throw EScriptError("'" + control.Name() + "' has no popup menu");
    if (!menu->Items()->FindVisibleItem(item))
      throw EScriptError("the popup menu of '" + control.Name() + "' has no visible item '" + item + "'");
    App.Input().ChooseMenuItem(&control, item);
    return true;
  }
  if (command == "select") {
    // The control is one token and the item is the rest of the line, so a caption of several words
    // must be quoted: select Colors "Dark red".
    TControl& control = FindTarget(ActiveForm(), TakeToken(rest));
    App.Input().SelectItem(&control, FindItem(control, TakeRest(rest)));
    return true;
  }
  if (command == "drag") {
    TCustomForm& form = ActiveForm();
    // Each on its own line: the order the numbers are read in matters.
    TPoint from, to;
    from.X = TakeCoordinate(rest);
    from.Y = TakeCoordinate(rest);
    to.X = TakeCoordinate(rest);
    to.Y = TakeCoordinate(rest);
    // Any text after the fourth number is rejected.
    if (!Trim(rest).empty()) throw EScriptError("drag takes four numbers");
    // The button goes down at the first point, makes one move to the second, and is released
    // there.
    App.Input().MouseDown(&form, from);
    App.Input().MouseMove(&form, to);
    App.Input().MouseUp(&form, to);
    return true;
  }
  if (command == "dump") {
    ShowActiveForm();
    // Returning false lets WaitForInput read the next line at once.
    return false;
  }
  if (command == "help") {
    FTranscript << kHelp;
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
  // The exception is written to the transcript, then passed on to the inner display.
  FTranscript << "! " << Message << '\n';
  FInner->ShowException(Title, Message);
}

// The remaining display calls go unchanged to the inner display.
void TScriptDisplay::FormShown(TCustomForm& Form) { FInner->FormShown(Form); }
void TScriptDisplay::FormHidden(TCustomForm& Form) { FInner->FormHidden(Form); }
void TScriptDisplay::FormDestroyed(TCustomForm& Form) { FInner->FormDestroyed(Form); }
void TScriptDisplay::Invalidate(TCustomForm& Form) { FInner->Invalidate(Form); }
void TScriptDisplay::Update(TCustomForm& Form) { FInner->Update(Form); }
void TScriptDisplay::SaveShot(TCustomForm& Form, const std::string& FileName) { FInner->SaveShot(Form, FileName); }
TSize TScriptDisplay::ScreenSize() const { return FInner->ScreenSize(); }

std::unique_ptr<IDisplay> OpenScript(const std::string& FileName, std::unique_ptr<IDisplay> Inner) {
  // "-" reads standard input: interactive on a terminal, strict when piped. The std::istream
  // shares std::cin's buffer, and the transcript goes to std::cout.
  if (FileName == "-") {
    TScriptMode mode = isatty(STDIN_FILENO) ? TScriptMode::Interactive : TScriptMode::Strict;
    return std::make_unique<TScriptDisplay>(std::make_unique<std::istream>(std::cin.rdbuf()), std::cout,
                                            std::move(Inner), mode);
  }
  std::error_code error;
  // The error_code form makes is_directory report a failure instead of throwing, so a folder gets
  // its own message before the file is opened.
  if (std::filesystem::is_directory(FileName, error))
    throw EInvalidOperation("Cannot read the script " + FileName + ": it is a folder");
  auto file = std::make_unique<std::ifstream>(FileName);
  if (!*file) throw EInvalidOperation("Cannot open the script " + FileName);
  return std::make_unique<TScriptDisplay>(std::move(file), std::cout, std::move(Inner));
}

}  // namespace vcl
