#pragma once
// The page flow of a wizard as its form description states it: the pages on
// Place (and wherever else on the form), their NextPage and BackPage links and the order of Pages, and the
// mistakes that shows. It works on the description itself, so a form whose
// class is not compiled in (a developer's `inherited MyWizard: TMyWizard`) is
// read as it stands, over the base wizard form's own description.
//
// Handlers may change links at run time, so findings come in two kinds:
// errors are wrong whatever the handlers do; warnings are what the form's
// handlers may still make right.
#include <cstdint>
#include <span>
#include <string_view>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/FormDescription.h"

namespace vx {

class EWizardFlowError : public vcl::Exception {
  using Exception::Exception;
};

// What a name in a link or in the Pages list stands for.
enum class TFlowTarget { None, Page, NotAPage, Missing };

struct TFlowLink {
  std::string Name;  // as the description has it; empty for none
  TFlowTarget Target = TFlowTarget::None;
  int Page = -1;  // index into TWizardFlow::Pages when Target is Page
};

struct TFlowHandler {
  std::string Event;    // OnNext, OnEnter
  std::string Handler;  // the method the description binds
};

struct TFlowPage {
  std::string Name;
  std::string Title;
  TFlowLink Next;
  TFlowLink Back;
  std::string Parent;  // the component it is placed on (the form for the form's own children)
  bool OnPlace = false;
  int InsidePage = -1;  // the nearest page it is placed inside, if any
  bool Listed = false;
  bool NameTaken = false;  // a component before it has its name: the name means that one
  // OnNext and OnEnter handlers: the page's flow may change at run time.
  std::vector<TFlowHandler> Handlers;
  bool Commit = false;   // leaving it forward cuts off the way back
  bool Skip = false;     // always passed over
  std::string OnSkip;    // the handler that decides whether it is passed over
  bool Skippable() const { return Skip || !OnSkip.empty(); }
};

// A named component of the form, and where it is placed.
struct TFlowComponent {
  std::string Name;
  std::string ClassName;
  std::string Parent;
};

struct TWizardFlow {
  std::string FormName;
  std::string ClassName;
  std::vector<TFlowPage> Pages;  // in the order of the description
  std::vector<TFlowComponent> Components;  // every named component, pages too, in description order
  std::vector<TFlowLink> List;   // the entries of Pages; the first is the start page
  // Every handler the form binds beyond the base wizard form's own: any of
  // them may change links while the wizard runs.
  std::vector<std::string> Handlers;
};

enum class TFlowSeverity { Error, Warning };

enum class TFlowFindingKind {
  SameName,           // error: the form cannot be read
  EntryNamesNoPage,   // error
  EntryRepeated,      // error: one page twice in Pages
  LinkNamesNoPage,    // error
  PageInPage,         // error: hidden whenever the page it is on is
  UnlistedPage,       // error on Place (Start would never hide it), a warning elsewhere
  UnreachablePage,    // warning
  NextPageCycle,      // warning
  BackPageDisagrees,  // warning
  BackPageCutOff,     // warning: a commit page before it cuts off where BackPage leads
};

struct TFlowFinding {
  TFlowSeverity Severity;
  TFlowFindingKind Kind;
  std::vector<std::string> Pages;  // the pages concerned; a cycle's in link order
  std::string Message;             // one line, naming the pages
};

// The base wizard form's description, as the run time registered it (its
// form resource); raises EWizardFlowError when the run time is not loaded.
vcl::TFormObject BaseWizardForm();

// A form in any notation: text, the binary form format, or its resource.
vcl::TFormObject ReadFormDescription(std::span<const std::uint8_t> bytes);

// Raises EWizardFlowError for a form that is no wizard (no Place or Pages).
TWizardFlow ReadWizardFlow(const vcl::TFormObject& form, const vcl::TFormObject& base);
TWizardFlow ReadWizardFlow(const vcl::TFormObject& form);

// Errors first, then warnings; each group in the order of the pages.
std::vector<TFlowFinding> CheckWizardFlow(const TWizardFlow& flow);

// "unreachable-page", "next-page-cycle", ...
const char* FlowFindingKindName(TFlowFindingKind kind);
// "warning unreachable-page: ...": the line vxide flow prints.
std::string FormatFlowFinding(const TFlowFinding& finding);

// The pages a commit page cuts off once Next leaves it: those on the chain of
// NextPage links from the start page up to it, and itself.
std::vector<int> CommitCutsOff(const TWizardFlow& flow, int commitPage);

// What a reader of the flow should know beyond the findings: what each commit
// page cuts off, which pages may be passed over. One line each.
std::vector<std::string> FlowNotes(const TWizardFlow& flow);

// What recorded runs took of a flow: the pages entered and the NextPage and
// BackPage links followed, by page index.
struct TFlowCoverage {
  std::vector<bool> Entered;
  std::vector<bool> NextTaken;
  std::vector<bool> BackTaken;
  explicit TFlowCoverage(const TWizardFlow& flow);
  // Pages and links (those that lead to a page), and how many a run took.
  std::size_t Total(const TWizardFlow& flow) const;
  std::size_t Covered(const TWizardFlow& flow) const;
};

// Adds a run's record (lines "enter FORM PAGE", "next FORM FROM TO", "back
// FORM FROM TO", as a program writes them with --coverage) to Coverage. Lines
// of other forms are left out; a page the flow lacks raises
// EWizardFlowError, naming Source and the line. A forward move that passed
// over skipped pages took each link on the way.
void AddFlowCoverage(const TWizardFlow& flow, std::string_view text, const std::string& source,
                     TFlowCoverage& coverage);

// "not covered: ..." for each page and link no run took, then the share.
std::vector<std::string> FlowCoverageLines(const TWizardFlow& flow, const TFlowCoverage& coverage);

// The graph in Graphviz's DOT language: NextPage links solid, BackPage links
// dashed, pages with findings coloured, pages with handlers outlined dashed,
// commit pages drawn bold, pages that may be passed over dotted. With a
// coverage, pages no run entered are filled grey and links no run took drawn
// red, "not taken".
std::string WizardFlowToDot(const TWizardFlow& flow, const std::vector<TFlowFinding>& findings,
                            const TFlowCoverage* coverage = nullptr);

}  // namespace vx
