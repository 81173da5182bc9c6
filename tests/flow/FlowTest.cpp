/*
 * Builds small wizard forms as text, reads each into a flow with ReadWizardFlow and checks what
 * CheckWizardFlow, FormatFlowFinding, FlowNotes, WizardFlowToDot and the coverage functions make
 * of it. The helpers compose the text: Wizard wraps page objects on Place and a Pages list, Page,
 * Next and Back write a page and its link lines, Check parses, reads and checks in that order, and
 * Lines turns findings into one text line each. Most cases pin one finding exactly, by severity,
 * kind, pages and a phrase of its message. Coverage cases feed run logs into one TFlowCoverage
 * that keeps counting across calls.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flow/vxWizardFlow.h"
#include "platform/core/FormBinary.h"
#include "platform/core/FormConvert.h"
#include "platform/core/FormText.h"
#include "runtime/vxWizards.h"

using namespace vx;

namespace {

// An inherited wizard of a class not compiled in, as a developer writes it:
// pages on Place, the Pages list, and whatever else the case needs.
std::string Wizard(const std::string& pages, const std::string& list, const std::string& extra = "") {
  // Pages go inside Place, the list text goes between the parentheses of Components.Strings, and
  // extra lands after Pages at form level, which is how cases put components on the form itself or
  // on another inherited panel; Wizard(Page("P1"), "'P1'") gives a form whose Pages list holds the
  // single entry P1.
  return "inherited MyWizard: TMyWizard\n"
         "  inherited Place: TPanel\n" +
         pages +
         "  end\n"
         "  inherited Pages: TvxWizardPageList\n"
         "    Components.Strings = (" +
         list + ")\n  end\n" + extra + "end\n";
}

// The four-space indent makes the page a child of Place; body lines are expected at six spaces, as
// Next and Back write them, and cls lets a case use a page class that is not compiled in.
std::string Page(const std::string& name, const std::string& body = "", const std::string& cls = "TvxWizardPage") {
  return "    object " + name + ": " + cls + "\n" + body + "    end\n";
}

// The page name is written bare, as an identifier, so the reader takes it as a component reference
// rather than a string.
std::string Next(const std::string& page) { return "      NextPage = " + page + "\n"; }
std::string Back(const std::string& page) { return "      BackPage = " + page + "\n"; }

// ReadWizardFlow can throw EWizardFlowError before any check runs, for a form it cannot read as a
// wizard.
std::vector<TFlowFinding> Check(const std::string& text) {
  return CheckWizardFlow(ReadWizardFlow(vcl::ParseFormText(text)));
}

// A newline follows every finding, so no findings give the empty string that tests compare
// against.
std::string Lines(const std::vector<TFlowFinding>& findings) {
  std::string lines;
  for (const TFlowFinding& finding : findings) lines += FormatFlowFinding(finding) + "\n";
  return lines;
}

// Turns the text into bytes so the text notation can go through ReadFormDescription alongside the
// binary and resource notations.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// One row of the table below: what labels the failure trace, pages holds the finding's page names
// in the order expected, and says is only a phrase the message must contain, not the whole
// message.
struct TFindingCase {
  const char* what;
  std::string form;
  TFlowSeverity severity;
  TFlowFindingKind kind;
  std::vector<std::string> pages;
  const char* says;
};

TEST(WizardFlow, ShowsEachMistakeOfASmallWizardOnce) {
  // Label1 is a component on P1 that is not a page, so a list entry naming it is an error of its
  // own.
  const std::string label = "      object Label1: TLabel\n      end\n";
  // Entry numbers in the expected messages count from zero: in "'P1' 'Label1'" Label1 is entry 1;
  // names match regardless of case, so 'p2' repeats 'P2' and Next("p1") leads back to P1.
  const std::vector<TFindingCase> cases = {
      {"a list entry naming a component that is not a page", Wizard(Page("P1", label), "'P1' 'Label1'"),
       TFlowSeverity::Error, TFlowFindingKind::EntryNamesNoPage, {},
       "entry 1 of Pages names Label1, which is not a page"},
      {"a list entry naming nothing of the form", Wizard(Page("P1"), "'P1' 'Ghost'"), TFlowSeverity::Error,
       TFlowFindingKind::EntryNamesNoPage, {}, "entry 1 of Pages names Ghost, which is no component of the form"},
      {"a NextPage naming a button of the base form", Wizard(Page("P1", Next("BNext")), "'P1'"),
       TFlowSeverity::Error, TFlowFindingKind::LinkNamesNoPage, {"P1"},
       "NextPage of P1 names BNext, which is not a page"},
      {"a BackPage naming the form itself", Wizard(Page("P1", Back("MyWizard")), "'P1'"), TFlowSeverity::Error,
       TFlowFindingKind::LinkNamesNoPage, {"P1"}, "BackPage of P1 names MyWizard, which is not a page"},
      {"a BackPage naming another form's component", Wizard(Page("P1", Back("Form2.Page1")), "'P1'"),
       TFlowSeverity::Error, TFlowFindingKind::LinkNamesNoPage, {"P1"},
       "BackPage of P1 names Form2.Page1, which is no component of the form"},
      {"a page on Place missing from Pages", Wizard(Page("P1", Next("P2")) + Page("P2"), "'P1'"),
       TFlowSeverity::Error, TFlowFindingKind::UnlistedPage, {"P2"},
       "P2 is on Place but not in Pages, so starting the wizard never hides it"},
      {"a page from the palette on the form itself, not in Pages",
       Wizard(Page("P1"), "'P1'", "  object Stray: TvxWizardPage\n  end\n"), TFlowSeverity::Warning,
       TFlowFindingKind::UnlistedPage, {"Stray"}, "Stray is on MyWizard, not on Place, and not in Pages"},
      {"a page on the base form's button panel, not in Pages",
       Wizard(Page("P1"), "'P1'", "  inherited PSys: TPanel\n    object Stray: TvxWizardPage\n    end\n  end\n"),
       TFlowSeverity::Warning, TFlowFindingKind::UnlistedPage, {"Stray"}, "Stray is on PSys, not on Place"},
      {"a page placed inside another page",
       Wizard(Page("P1", Next("Inner") + "      object Inner: TvxWizardPage\n      end\n"), "'P1' 'Inner'"),
       TFlowSeverity::Error, TFlowFindingKind::PageInPage, {"Inner", "P1"},
       "Inner is placed inside the page P1, so it is hidden whenever the wizard shows another page than P1"},
      {"an unlisted page on a panel on a page",
       Wizard(Page("P1", "      object Box: TPanel\n        object Inner: TvxWizardPage\n        end\n      end\n"),
              "'P1'"),
       TFlowSeverity::Error, TFlowFindingKind::PageInPage, {"Inner", "P1"}, "Inner is placed inside the page P1"},
      {"a page listed twice", Wizard(Page("P1", Next("P2")) + Page("P2", Back("P1")), "'P1' 'P2' 'p2'"),
       TFlowSeverity::Error, TFlowFindingKind::EntryRepeated, {"P2"},
       "entries 1 and 2 of Pages (P2 and p2) name the same page"},
      {"two pages of the same name", Wizard(Page("P1", Next("P2")) + Page("P2", Back("P1")) + Page("p2"), "'P1' 'P2'"),
       TFlowSeverity::Error, TFlowFindingKind::SameName, {"P2", "p2"},
       "P2 (TvxWizardPage on Place) and p2 (TvxWizardPage on Place) have the same name"},
      {"a listed page no NextPage chain reaches", Wizard(Page("P1") + Page("P2"), "'P1' 'P2'"),
       TFlowSeverity::Warning, TFlowFindingKind::UnreachablePage, {"P2"},
       "P2 is in Pages, but no chain of NextPage links from P1 reaches it"},
      {"NextPage links going round", Wizard(Page("P1", Next("P2")) + Page("P2", Next("p1")), "'P1' 'P2'"),
       TFlowSeverity::Warning, TFlowFindingKind::NextPageCycle, {"P1", "P2"},
       "NextPage links go round P1 -> P2 -> P1, so the wizard never finishes along them"},
      {"a page that is its own next page", Wizard(Page("P1", Next("P1")), "'P1'"), TFlowSeverity::Warning,
       TFlowFindingKind::NextPageCycle, {"P1"}, "go round P1 -> P1"},
      {"a back page another page leads to instead",
       Wizard(Page("P1", Next("P2")) + Page("P2", Next("P3")) + Page("P3", Back("P1")), "'P1' 'P2' 'P3'"),
       TFlowSeverity::Warning, TFlowFindingKind::BackPageDisagrees, {"P3", "P1"},
       "BackPage of P3 is P1, but only P2 leads to it"},
      {"a back page on a page nothing leads to",
       Wizard(Page("P1", Next("P2") + Back("P2")) + Page("P2"), "'P1' 'P2'"), TFlowSeverity::Warning,
       TFlowFindingKind::BackPageDisagrees, {"P1", "P2"}, "BackPage of P1 is P2, but no page's NextPage is P1"},
  };
  for (const TFindingCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<TFlowFinding> findings = Check(c.form);
    // The assertion stops a case whose count is not one and prints every finding it did get, so an
    // extra finding shows up by name.
    ASSERT_EQ(findings.size(), 1u) << Lines(findings);
    EXPECT_EQ(findings[0].Severity, c.severity);
    EXPECT_EQ(findings[0].Kind, c.kind);
    EXPECT_EQ(findings[0].Pages, c.pages);
    // A phrase match keeps the expectation to the part that identifies the mistake, leaving the
    // handler note at the end of each message free.
    EXPECT_NE(findings[0].Message.find(c.says), std::string::npos) << findings[0].Message;
  }
}

// The page bnext clashes with the base form's button BNext; the clash is reported first, and both
// the list entry and P1's NextPage then resolve to the button, so each is reported as naming
// something that is not a page.
TEST(WizardFlow, NamesBothComponentsOfOneNameFirst) {
  // A page named as a button of the base form: the list's entry means the button.
  EXPECT_EQ(Lines(Check(Wizard(Page("P1", Next("BNext")) + Page("bnext"), "'P1' 'BNext'"))),
            "error same-name: BNext (TButton on PButtons) and bnext (TvxWizardPage on Place) have the same name, so "
            "the form cannot be read\n"
            "error entry-names-no-page: entry 1 of Pages names BNext, which is not a page\n"
            "error link-names-no-page: NextPage of P1 names BNext, which is not a page\n");
}

TEST(WizardFlow, ReadsEveryNotationOfTheSameForm) {
  const std::string text = Wizard(Page("P1", Next("P2")) + Page("P2", Next("P1")), "'P1' 'P2'");
  // The binary notation is made from the parsed text and then wrapped as a resource under the
  // form's class name, so all three byte sequences describe the same form.
  const std::vector<std::uint8_t> binary = vcl::FormToBinary(vcl::ParseFormText(text));
  const std::vector<std::uint8_t> resource = vcl::WrapFormResource("TMyWizard", binary);
  const std::string expected = Lines(Check(text));
  // P1 and P2 lead round to each other, so the text gives at least one finding and the comparison
  // below cannot pass on two empty outputs.
  ASSERT_NE(expected, "");
  for (const std::vector<std::uint8_t>& bytes : {Bytes(text), binary, resource})
    EXPECT_EQ(Lines(CheckWizardFlow(ReadWizardFlow(ReadFormDescription(bytes)))), expected);
}

TEST(WizardFlow, FindsNothingWrongInAGeneratedThreePageWizard) {
  const std::string form =
      Wizard(Page("P1", Next("P2")) + Page("P2", Next("P3") + Back("P1")) + Page("P3", Back("P2")), "'P1' 'P2' 'P3'");
  const TWizardFlow flow = ReadWizardFlow(vcl::ParseFormText(form));
  ASSERT_EQ(flow.Pages.size(), 3u);
  // Link targets are indexes into flow.Pages in list order: P2 is index 1, its NextPage P3 is
  // index 2 and its BackPage P1 is index 0.
  EXPECT_EQ(flow.Pages[1].Next.Page, 2);
  EXPECT_EQ(flow.Pages[1].Back.Page, 0);
  EXPECT_EQ(Lines(CheckWizardFlow(flow)), "");
}

TEST(WizardFlow, SaysInEachWarningWhetherTheFormHasHandlersThatCouldChangeLinks) {
  const std::string pages = Page("P1") + Page("P2");
  // With no links, P2 is unreachable and gives a warning whose message ends with the note that no
  // handler can change links.
  const std::string quiet = Lines(Check(Wizard(pages, "'P1' 'P2'")));
  EXPECT_NE(quiet.find("; no handler of the form can change links"), std::string::npos) << quiet;

  // A button on the form itself with an OnClick handler is enough for every warning to name that
  // handler.
  const std::string button = "  object Choose: TButton\n    OnClick = ChooseClick\n  end\n";
  const std::string handled = Lines(Check(Wizard(pages, "'P1' 'P2'", button)));
  EXPECT_NE(handled.find("the form's handlers (ChooseClick) may change links at run time"), std::string::npos)
      << handled;
}

TEST(WizardFlow, CountsNoneOfTheBaseFormsOwnHandlersInAFormWrittenOutInFull) {
  // A wizard written with `object`, carrying the base form's buttons and
  // their handlers in its own text.
  vcl::TFormObject form = BaseWizardForm();
  // Renamed so the form is no longer the base form, while it keeps the base form's components and
  // handlers written out in full.
  form.name = "FullWizard";
  form.className = "TFullWizard";
  const vcl::TFormObject pages = vcl::ParseFormText(Wizard(Page("P1") + Page("P2"), "'P1' 'P2'"));
  // Each base component whose name matches a child of the inherited form, such as Place or Pages,
  // gets that child's properties appended and its children replaced, which puts the pages on Place
  // and the list in Pages.
  for (vcl::TFormObject& child : form.children)
    for (const vcl::TFormObject& mine : pages.children)
      if (child.name == mine.name) {
        child.properties.insert(child.properties.end(), mine.properties.begin(), mine.properties.end());
        child.children = mine.children;
      }
  const TWizardFlow flow = ReadWizardFlow(form);
  EXPECT_EQ(flow.Pages.size(), 2u);
  EXPECT_EQ(flow.Handlers, std::vector<std::string>{});
  // The one finding is P2 unreachable; with no handlers counted, nothing else is expected.
  EXPECT_EQ(CheckWizardFlow(flow).size(), 1u);
}

TEST(WizardFlow, TakesAPageOfAClassNotCompiledInWhereItSitsOnPlace) {
  // TMyPage is no known page class, yet a component of it on Place is taken as a page, so P1
  // leading to it gives no finding.
  const std::string form = Wizard(Page("P1", Next("P2")) + Page("P2", "", "TMyPage"), "'P1' 'P2'");
  EXPECT_EQ(Lines(Check(form)), "");
  const std::string offPlace = "  object Elsewhere: TMyPage\n  end\n";
  // The same class on the form itself is not taken as a page, so a link to it is an error.
  const std::string linked = Lines(Check(Wizard(Page("P1", Next("Elsewhere")), "'P1'", offPlace)));
  EXPECT_NE(linked.find("NextPage of P1 names Elsewhere, which is not a page"), std::string::npos) << linked;
}

TEST(WizardFlow, RefusesAFormItCannotReadAsAWizard) {
  const struct {
    std::string form;
    const char* message;
  } cases[] = {
      {"object Form1: TForm1\n  object Button1: TButton\n  end\nend\n",
       "The form Form1 is no wizard form: it has no Place"},
      {"inherited W: TW\n  inherited Pages: TvxWizardPageList\n    Components.Strings = 'P1'\n  end\nend\n",
       "Components.Strings of Pages is not a list of page names"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    // Any exception other than EWizardFlowError leaves the try and fails the test, so only the
    // expected kind with the exact message passes.
    try {
      ReadWizardFlow(vcl::ParseFormText(c.form));
      ADD_FAILURE() << "read it";
    } catch (const EWizardFlowError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

TEST(WizardFlow, FindsOnlyTheDemosSecondFinishPageUnreachableThroughTheStoredLinks) {
  // VX_SOURCE_DIR is joined to the path as a string literal, and binary mode keeps the file's
  // bytes as they are for the parser.
  std::ifstream file(VX_SOURCE_DIR "/demo/vxWizards1.dfm", std::ios::binary);
  ASSERT_TRUE(file) << "cannot read the demo's form";
  std::ostringstream text;
  text << file.rdbuf();
  const TWizardFlow flow = ReadWizardFlow(vcl::ParseFormText(text.str()));
  const std::vector<TFlowFinding> findings = CheckWizardFlow(flow);

  ASSERT_EQ(findings.size(), 1u) << Lines(findings);
  EXPECT_EQ(findings[0].Severity, TFlowSeverity::Warning);
  EXPECT_EQ(findings[0].Kind, TFlowFindingKind::UnreachablePage);
  EXPECT_EQ(findings[0].Pages, std::vector<std::string>{"vxWizardPageSecondFinish"});
  // The radio buttons' click handlers are what lead there.
  EXPECT_NE(findings[0].Message.find("RFinishClick"), std::string::npos) << findings[0].Message;
  // Its OnEnter handler is shown, not taken for a fault.
  ASSERT_EQ(flow.Pages.size(), 4u);
  // Handlers of a page list the events bound on that page itself; the fourth page of the demo has
  // exactly one.
  ASSERT_EQ(flow.Pages[3].Handlers.size(), 1u);
  EXPECT_EQ(flow.Pages[3].Handlers[0].Event, "OnEnter");
  EXPECT_EQ(flow.Pages[3].Handlers[0].Handler, "vxWizardPageSecondFinishEnter");
}

TEST(WizardFlow, DrawsLinksAndMarksThePagesOfFindingsInDot) {
  // The title holds double quotes, which the dot label must escape; P3 has no link leading to it,
  // so it is the page of an unreachable-page warning.
  const std::string form =
      Wizard(Page("P1", Next("P2") + "      Title = 'Say \"hi\"'\n") + Page("P2", Back("P1")) + Page("P3"),
             "'P1' 'P2' 'P3'");
  const TWizardFlow flow = ReadWizardFlow(vcl::ParseFormText(form));
  const std::string dot = WizardFlowToDot(flow, CheckWizardFlow(flow));
  EXPECT_TRUE(dot.starts_with("digraph \"MyWizard\" {\n")) << dot;
  // The label holds the name, an escaped line break and the title with its quotes escaped; P1, the
  // first entry in Pages, gets a double outline.
  EXPECT_NE(dot.find("\"P1\" [label=\"P1\\nSay \\\"hi\\\"\", peripheries=2]"), std::string::npos) << dot;
  EXPECT_NE(dot.find("\"P1\" -> \"P2\";"), std::string::npos) << dot;
  // NextPage links are drawn as plain edges and BackPage links as dashed ones.
  EXPECT_NE(dot.find("\"P2\" -> \"P1\" [style=dashed"), std::string::npos) << dot;
  EXPECT_NE(dot.find("\"P3\" [label=\"P3\", color=orange]"), std::string::npos) << dot;
}

}  // namespace

namespace {

TEST(WizardFlow, KnowsWhatACommitPageCutsOffAndWhichPagesMayBePassedOver) {
  // P3's Skip makes P2's Next arrive at P4, and P4's OnSkip handler means it may arrive at P5 too;
  // that is why P5 is reached from P2, P3 and P4, and why Back of P4 and P5, aiming at or before
  // the commit page P2, stays disabled.
  const std::string form = Wizard(Page("P1", Next("P2")) +
                                      Page("P2", Next("P3") + "      Commit = True\n") +
                                      Page("P3", Next("P4") + "      Skip = True\n") +
                                      // P2 leads to P4 and P5 over the pages passed over; Back
                                      // to P2 or before it never works once P2 is left.
                                      Page("P4", Next("P5") + Back("P2") + "      OnSkip = P4Skip\n") +
                                      Page("P5", Back("P1")),
                                  "'P1' 'P2' 'P3' 'P4' 'P5'");
  const TWizardFlow flow = ReadWizardFlow(vcl::ParseFormText(form));
  const std::vector<TFlowFinding> findings = CheckWizardFlow(flow);
  // The disagreement comes first, then the cut-off back links in page order; P4Skip counts as a
  // handler of the form, so every warning carries the note about run-time changes.
  EXPECT_EQ(Lines(findings),
            "warning back-page-disagrees: BackPage of P5 is P1, but only P2, P3, P4 lead to it; the form's handlers "
            "(P4Skip) may change links at run time\n"
            "warning back-page-cut-off: BackPage of P4 is P2, which the commit page P2 cuts off, so Back stays "
            "disabled on P4; the form's handlers (P4Skip) may change links at run time\n"
            "warning back-page-cut-off: BackPage of P5 is P1, which the commit page P2 cuts off, so Back stays "
            "disabled on P5; the form's handlers (P4Skip) may change links at run time\n");
  EXPECT_EQ(FlowNotes(flow), (std::vector<std::string>{
                                 "P2 is a commit page: once Next leaves it, Back no longer returns to P1, P2",
                                 "P3 has Skip, so Next and Back pass it over",
                                 "P4 has OnSkip = P4Skip, so Next and Back may pass it over"}));
  const std::string dot = WizardFlowToDot(flow, findings);
  // The commit page is drawn with a thicker orange outline and the skipped page with a dotted
  // rounded outline, each with its role under the name.
  EXPECT_NE(dot.find("\"P2\" [label=\"P2\\n(commit)\", penwidth=2, color=orange]"), std::string::npos) << dot;
  EXPECT_NE(dot.find("\"P3\" [label=\"P3\\n(skipped)\", style=\"rounded,dotted\"]"), std::string::npos) << dot;
}

}  // namespace

namespace {

// P1 -> P2 (skipped) -> P3 -> P4, P4 back to P3; Q is listed but no link leads to it.
TWizardFlow CoverageFlow() {
  // Five pages: the three NextPage links and P4's one BackPage link are the links coverage counts.
  return ReadWizardFlow(vcl::ParseFormText(
      Wizard(Page("P1", Next("P2")) + Page("P2", Next("P3") + "      Skip = True\n") + Page("P3", Next("P4")) +
                 Page("P4", Back("P3")) + Page("Q"),
             "'P1' 'P2' 'P3' 'P4' 'Q'")));
}

}  // namespace

TEST(WizardFlow, CoverageTakesTheLinksPastSkippedPagesAndOnlyTheBackLinksARunFollowed) {
  const TWizardFlow flow = CoverageFlow();
  TFlowCoverage coverage(flow);
  // The log lines read "verb wizard from to"; wizard names match regardless of case and lines for
  // another wizard are passed over; "next P1 P3" covers P1 -> P2 and P2 -> P3 because P2 is
  // skipped, yet does not count P2 as entered.
  AddFlowCoverage(flow,
                  "enter MyWizard P1\nnext MyWizard P1 P3\nenter OtherWizard Q\n"
                  "next mywizard P3 P4\nback MyWizard P4 P1\n",
                  "run.cov", coverage);
  // Five pages and four links: P1, P3, P4 entered; P1->P2, P2->P3, P3->P4 taken;
  // the back move to P1 is not along P4's BackPage.
  EXPECT_EQ(coverage.Total(flow), 9u);
  EXPECT_EQ(coverage.Covered(flow), 6u);
  const std::vector<std::string> expected = {"not covered: page P2", "not covered: page Q",
                                             "not covered: back link P4 -> P3",
                                             "MyWizard: the runs covered 6 of 9 pages and links (66%)"};
  EXPECT_EQ(FlowCoverageLines(flow, coverage), expected);

  // A second run adds the back link along P4's BackPage.
  AddFlowCoverage(flow, "back MyWizard P4 P3\n", "more.cov", coverage);
  // The back move P4 -> P3 follows P4's BackPage, so the count rises from 6 to 7 on the same
  // coverage object.
  EXPECT_EQ(coverage.Covered(flow), 7u);

  // A next line without a target page and a line with an unknown verb are each refused with
  // EWizardFlowError.
  for (const char* bad : {"next MyWizard P1\n", "went MyWizard P1 P3\n"})
    EXPECT_THROW(AddFlowCoverage(flow, bad, "bad.cov", coverage), EWizardFlowError) << bad;
}
