#pragma once
// Scripted runs: a display whose input is a script and whose output is a
// transcript. The language and the transcript are described in
// docs/scripting.md; both are kept stable, since tests compare transcripts.
//
// Each time the message loop runs out of input, the next script line is
// carried out: input lines (click, key, type, close, menu) are queued for the
// loop, the others (dump, shot, help) act at once and the next line follows.
// At the end of the script the application terminates, which ends every
// loop.
//
// A script file or a pipe is strict: a line that cannot be carried out, or
// one still left when the program ends, stops the run; its line number, the
// line and the reason go to the transcript and to standard error, and the
// exit code becomes 1. A person typing the lines (interactive) is prompted
// for each, sees the active form after every action, and may get a line
// wrong: it is reported and the session goes on.
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Display.h"

namespace vcl {

class TCustomForm;

enum class TScriptMode { Strict, Interactive };

class TScriptDisplay final : public IDisplay {
public:
  // Inner hears of the forms and takes the pictures (the null display when none).
  TScriptDisplay(std::unique_ptr<std::istream> Script, std::ostream& Transcript,
                 std::unique_ptr<IDisplay> Inner = nullptr, TScriptMode Mode = TScriptMode::Strict);
  ~TScriptDisplay() override;

  // Whether a line could not be carried out.
  bool Failed() const { return FFailed; }

  void FormShown(TCustomForm& Form) override;
  void FormHidden(TCustomForm& Form) override;
  void FormDestroyed(TCustomForm& Form) override;
  void Invalidate(TCustomForm& Form) override;
  void Update(TCustomForm& Form) override;
  bool WaitForInput(TApplication& App) override;
  // A strict script must not outlast the program.
  void RunEnded(TApplication& App) override;
  void ShowException(const std::string& Title, const std::string& Message) override;
  void ShowPopupMenu(TControl& Control, TPoint At) override { FInner->ShowPopupMenu(Control, At); }
  void SaveShot(TCustomForm& Form, const std::string& FileName) override;
  TSize ScreenSize() const override;

private:
  // The next line to carry out, blank lines and comments passed over.
  bool NextLine(std::string& Line);
  void ShowActiveForm();
  // True when the line queued input, false when it was done at once.
  bool Execute(const std::string& Line, TApplication& App);
  void Fail(TApplication& App, const std::string& Line, const std::string& Reason);

  std::unique_ptr<std::istream> FScript;
  std::ostream& FTranscript;
  std::unique_ptr<IDisplay> FInner;
  int FLineNumber = 0;
  bool FFailed = false;
  bool FInteractive = false;
  bool FShowForm = false;  // an action ran: show its outcome before the next prompt
};

// The display of a run with --script FileName: the file, or standard input
// for "-" (interactive when it is a terminal). Raises EInvalidOperation for a
// script that cannot be read.
std::unique_ptr<IDisplay> OpenScript(const std::string& FileName, std::unique_ptr<IDisplay> Inner);

// Text as a transcript shows it: in double quotes, with \" \\ \n \r \t escaped.
std::string ScriptQuoted(std::string_view Text);

// The `dump` of a form: its name and caption, then every visible control,
// indented by nesting, in tab order, with its class, name, text and state.
void DumpForm(const TCustomForm& Form, std::ostream& Out);

}  // namespace vcl
