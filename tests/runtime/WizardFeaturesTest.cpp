// The wizard's opt-in features: reasons, required controls, commit pages,
// Finish beside Next, skipped pages, GoTo, help, work with progress and the
// header, steps and watermark, driven as a person would.
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/ui/ComCtrls.h"
#include "platform/ui/Keys.h"
#include "tests/runtime/WizardTestSupport.h"

namespace vx::testing {

using namespace vcl;
using Journal = std::vector<std::string>;

// A wizard whose published fields and handlers are bound by name when kFeatureWizardText is read.
// Every handler appends to journal, so tests can check both the order and the count of events. The
// flags below choose what the handlers answer.
class TFeatureWizard : public TvxWizard {
  VCL_CLASS(TFeatureWizard, TvxWizard)

public:
  using TvxWizard::TvxWizard;

  // Null until the form text is read. The text then fills each of these through the names
  // registered in VCL_PUBLISHED.
  TvxWizardPage* Welcome = nullptr;
  TvxWizardPage* Details = nullptr;
  TvxWizardPage* Extra = nullptr;
  TvxWizardPage* Install = nullptr;
  TvxWizardPage* Done = nullptr;
  TEdit* NameEdit = nullptr;
  TCheckBox* Agree = nullptr;
  TComboBox* Colour = nullptr;

  // One entry per handler call, in call order. Tests clear it, count entries in it or compare its
  // tail.
  Journal journal;
  // DetailsValidate returns this. When it is false, that handler also sets the reason "Not yet".
  bool valid = true;
  // While it is empty, Details' OnNext only logs and lets Next through.
  std::string refuse;   // Details' OnNext raises EvxPageRefused with it
  // ExtraSkip returns this, so it decides whether Extra is passed over.
  bool skipExtra = false;
  int workSteps = 3;    // steps Install's work takes
  // When set, each InstallWork call that is not a cancel throws "Disk full" before any progress is
  // made.
  bool workFails = false;

  void PageEnter(TObject* Sender) { journal.push_back("enter " + NameOf(Sender)); }
  void PageNext(TObject* Sender) {
    journal.push_back("next " + NameOf(Sender));
    // Only Details can refuse here; every other page's OnNext just logs.
    if (Sender == Details && !refuse.empty()) throw EvxPageRefused(refuse);
  }
  void PageBack(TObject* Sender) { journal.push_back("back " + NameOf(Sender)); }
  // Details' OnValidate. It leaves Reason untouched when valid and fills it with "Not yet" when
  // not.
  bool DetailsValidate(TvxCustomWizardPage*, std::string& Reason) {
    journal.push_back("validate Details");
    if (!valid) Reason = "Not yet";
    return valid;
  }
  // Logs each time it is asked, so tests can count how often the wizard asks whether Extra is
  // skipped.
  bool ExtraSkip(TvxCustomWizardPage*) {
    journal.push_back("skip? Extra");
    return skipExtra;
  }
  // NameEdit's own OnChange from the form. The required-controls test counts these entries to show
  // it still runs.
  void NameChange(TObject*) { journal.push_back("own change"); }
  // Install's work starts as soon as the page is entered. Tests that need no work swap this
  // OnEnter for PageEnter.
  void InstallEnter(TObject* Sender) {
    PageEnter(Sender);
    Install->StartWork();
  }
  // One step per call; returning true ends the work. The cancel check comes first, so a cancelled
  // run stops without a step or an error.
  bool InstallWork(TvxCustomWizardPage* Page) {
    if (Page->WorkCancelled()) {
      journal.push_back("work stops");
      return true;
    }
    if (workFails) throw Exception("Disk full");
    // Progress and step are integers. With workSteps 3: progress 0 gives step 1 and 33; 33/25 is
    // 1, so step 2 gives 66; 66/25 is 2, so step 3 gives 100 and the call returns true.
    int step = Page->Progress() / 25 + 1;
    Page->SetProgress(step * 100 / workSteps);
    Page->SetStatus("Step " + std::to_string(step));
    return step >= workSteps;
  }
  // Both help handlers log the sender, so a test can tell page help from wizard help.
  void PageHelp(TObject* Sender) { journal.push_back("page help " + NameOf(Sender)); }
  void WizardHelp(TObject* Sender) { journal.push_back("wizard help " + NameOf(Sender)); }
  void WizardFinish(TObject*) { journal.push_back("finish"); }

  // Returns "none" for a null object or one that is not a component: dynamic_cast yields null in
  // both cases.
  static std::string NameOf(const TObject* Object) {
    auto* c = dynamic_cast<const TComponent*>(Object);
    return c ? c->Name() : "none";
  }
  // The name of the current page, or "none" when no page is shown.
  std::string Shown() const { return NameOf(CurrentPage()); }
  // Joins the names with single spaces and no leading space, e.g. "Welcome Details Extra".
  std::string Names(const std::vector<TvxWizardPage*>& pages) const {
    std::string names;
    for (TvxWizardPage* p : pages) names += (names.empty() ? "" : " ") + p->Name();
    return names;
  }
};

// Registers the fields and handlers under the names the form text uses, so "NameEdit" or "OnEnter
// = PageEnter" in the text can be resolved to these members.
VCL_PUBLISHED(TFeatureWizard) {
  p.Field("Welcome", &TFeatureWizard::Welcome);
  p.Field("Details", &TFeatureWizard::Details);
  p.Field("Extra", &TFeatureWizard::Extra);
  p.Field("Install", &TFeatureWizard::Install);
  p.Field("Done", &TFeatureWizard::Done);
  p.Field("NameEdit", &TFeatureWizard::NameEdit);
  p.Field("Agree", &TFeatureWizard::Agree);
  p.Field("Colour", &TFeatureWizard::Colour);
  p.Method("PageEnter", &TFeatureWizard::PageEnter);
  p.Method("PageNext", &TFeatureWizard::PageNext);
  p.Method("PageBack", &TFeatureWizard::PageBack);
  p.Method("DetailsValidate", &TFeatureWizard::DetailsValidate);
  p.Method("ExtraSkip", &TFeatureWizard::ExtraSkip);
  p.Method("NameChange", &TFeatureWizard::NameChange);
  p.Method("InstallEnter", &TFeatureWizard::InstallEnter);
  p.Method("InstallWork", &TFeatureWizard::InstallWork);
  p.Method("PageHelp", &TFeatureWizard::PageHelp);
  p.Method("WizardHelp", &TFeatureWizard::WizardHelp);
  p.Method("WizardFinish", &TFeatureWizard::WizardFinish);
}

namespace {

// Five pages linked Welcome, Details, Extra, Install, Done. Details requires three controls and
// may finish; Extra is a commit page that asks OnSkip; Install does work. Reasons, header, steps
// and the Help button are all switched on.
const char* const kFeatureWizardText = R"(inherited FeatureWizard: TFeatureWizard
  Caption = 'Setup - %s'
  ShowReasons = True
  ShowHeader = True
  ShowSteps = True
  ShowHelpButton = True
  OnHelp = WizardHelp
  inherited Place: TPanel
    object Welcome: TvxWizardPage
      Kind = pkWelcome
      Title = 'Welcome'
      NextPage = Details
      OnEnter = PageEnter
      OnNext = PageNext
    end
    object Details: TvxWizardPage
      Title = 'Details'
      Subtitle = 'Who you are'
      Required.Strings = (
        'NameEdit'
        'Agree'
        'Colour')
      CanFinish = True
      NextPage = Extra
      OnEnter = PageEnter
      OnNext = PageNext
      OnBack = PageBack
      OnValidate = DetailsValidate
      OnHelp = PageHelp
      object NameLabel: TLabel
        Left = 8
        Top = 8
        Caption = '&Your name:'
        FocusControl = NameEdit
      end
      object NameEdit: TEdit
        Left = 8
        Top = 24
        TabOrder = 0
        OnChange = NameChange
      end
      object Agree: TCheckBox
        Left = 8
        Top = 56
        Caption = 'I agree'
        TabOrder = 1
      end
      object Colour: TComboBox
        Left = 8
        Top = 80
        TabOrder = 2
        Items.Strings = (
          'Red'
          'Blue')
      end
    end
    object Extra: TvxWizardPage
      Title = 'Extra'
      Commit = True
      NextPage = Install
      OnEnter = PageEnter
      OnNext = PageNext
      OnBack = PageBack
      OnSkip = ExtraSkip
    end
    object Install: TvxWizardPage
      Title = 'Install'
      NextPage = Done
      OnEnter = InstallEnter
      OnNext = PageNext
      OnBack = PageBack
      OnWork = InstallWork
    end
    object Done: TvxWizardPage
      Kind = pkCompletion
      Title = 'Done'
      OnEnter = PageEnter
      OnBack = PageBack
    end
  end
  inherited Pages: TvxWizardPageList
    OnFinish = WizardFinish
    Components.Strings = (
      'Welcome'
      'Details'
      'Extra'
      'Install'
      'Done')
  end
end
)";

class WizardFeaturesTest : public WizardTest {
protected:
  // Keeps the feature wizard's text available for the fixture's lifetime; Make builds its wizard
  // from it.
  vcl::testing::TTestFormResource features{kFeatureWizardText};

  // The owner is null, so the unique_ptr alone decides when the wizard is destroyed.
  std::unique_ptr<TFeatureWizard> Make() {
    return std::unique_ptr<TFeatureWizard>(TCustomForm::Create<TFeatureWizard>(nullptr));
  }
  // Runs Check inside the modal loop, after the input queued before it.
  void Then(std::function<void()> Check) { Application->PostMessage(nullptr, std::move(Check)); }
  // Lets Ms pass on the clock, then runs Next, from a timer of its own that
  // fires after every timer due by then. Input Next queues follows it.
  void After(int Ms, std::function<void()> Next) {
    // The timer is set from inside the loop, by way of Then, so its wait starts only after the
    // input queued before After has been handled.
    Then([Ms, Next] {
      // Shared, because the id exists only after SetTimer returns, yet the callback needs it to
      // kill its own timer.
      auto id = std::make_shared<TApplication::TTimerId>();
      *id = Application->SetTimer(nullptr, Ms, [id, Next] {
        // Killed before Next runs, so this timer fires once.
        Application->KillTimer(*id);
        Next();
      });
      Application->PassTime(Ms);
    });
  }
  // Fills the required controls at once.
  static void FillDetails(TFeatureWizard& w) {
    // Sets the values directly, so the fill is in place even before Start runs. Colour index 1 is
    // 'Blue'.
    w.NameEdit->SetText("Ann");
    w.Agree->SetChecked(true);
    w.Colour->SetItemIndex(1);
  }
  // Fills them as a person does, while Details is shown.
  void TypeDetails(TFeatureWizard& w) {
    // Queued input, handled only inside Start's loop, so callers must queue a click on Next first
    // to have Details shown by then.
    Input().Click(w.NameEdit);
    Input().TypeText("Ann");
    Input().Click(w.Agree);
    Input().SelectItem(w.Colour, 1);
  }
};

// Each check runs after the input queued before it. Per the expected text, the reason names the
// first empty control in Required order: NameEdit by its label "Your name", and the other two by
// their control names.
TEST_F(WizardFeaturesTest, RequiredControlsAloneEnableNextAndTheReasonNamesTheFirstEmptyOne) {
  auto w = Make();
  Journal seen;
  // Records Next's state and the current reason as one line.
  auto look = [&] { seen.push_back(std::string(w->BNext->Enabled() ? "enabled" : "disabled") + " | " + w->Reason()); };
  Input().Click(w->BNext);
  Then(look);
  Input().Click(w->NameEdit);
  Input().TypeText("Ann");
  Then(look);
  Input().Click(w->Agree);
  Then(look);
  Input().SelectItem(w->Colour, 0);
  Then(look);
  Input().Click(w->BCancel);
  // Start runs the modal loop: the queued clicks and checks run inside it, and the final Cancel
  // ends it with mrCancel.
  EXPECT_EQ(w->Start(nullptr), mrCancel);
  EXPECT_EQ(seen, (Journal{"disabled | Your name is required", "disabled | Agree is required",
                           "disabled | Colour is required", "enabled | "}));
  // The handler that was there runs still, and has its event back after the run.
  EXPECT_EQ(std::ranges::count(w->journal, std::string("own change")), 3);
  // Three "own change" entries, one per letter of "Ann". After the run, NameEdit has NameChange
  // back and Agree has no OnClick again.
  EXPECT_EQ(w->NameEdit->OnChange().Name(), "NameChange");
  EXPECT_FALSE(w->Agree->OnClick());
}

TEST_F(WizardFeaturesTest, OnValidateRunsAfterTheRequiredCheckAndBothMustAgree) {
  auto w = Make();
  // Every required control gets filled, yet OnValidate still refuses, so Next must stay disabled
  // with OnValidate's reason.
  w->valid = false;
  Input().Click(w->BNext);
  TypeDetails(*w);
  Journal seen;
  Then([&] { seen.push_back(std::string(w->BNext->Enabled() ? "enabled" : "disabled") + " | " + w->Reason()); });
  Input().Click(w->BCancel);
  EXPECT_EQ(w->Start(nullptr), mrCancel);
  EXPECT_EQ(seen, Journal{"disabled | Not yet"});
  // A reason from OnValidate is a warning, while a refused OnNext (see the next test) is an error.
  EXPECT_EQ(w->ReasonKind(), rkWarning);
  EXPECT_EQ(std::ranges::count(w->journal, std::string("validate Details")), 6)
      << "on entry and at each change: three letters, the check, the choice";
}

// Required names are resolved when checked: an unknown name and a control without a value both
// raise EInvalidOperation. Only the message's start is compared.
TEST_F(WizardFeaturesTest, ARequiredNameThatHoldsNoValueIsAnError) {
  struct Case {
    const char* name;
    const char* message;
  } cases[] = {
      {"Nothing", "Required of Details names Nothing, which is no control of the form"},
      {"NameLabel", "NameLabel, a TLabel, holds no value a page can require"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = Make();
    // Clearing first leaves the bad name as the only entry.
    w->Details->Required()->Clear();
    w->Details->Required()->Add(c.name);
    std::string reason;
    try {
      // Called directly, with no modal loop running.
      w->Details->RequiredFilled(reason);
      ADD_FAILURE() << "no error";
    } catch (const EInvalidOperation& e) {
      EXPECT_TRUE(e.Message().starts_with(c.message)) << e.Message();
    }
  }
}

TEST_F(WizardFeaturesTest, ARefusingOnNextKeepsThePageAndShowsItsReason) {
  for (bool showReasons : {true, false}) {
    SCOPED_TRACE(showReasons);
    // Cleared for each case, because the fixture persists across the loop's iterations.
    reported.clear();
    auto w = Make();
    w->SetShowReasons(showReasons);
    w->refuse = "The name is taken";
    Input().Click(w->BNext);
    // The form is filled, so only the refusing OnNext keeps Details shown.
    FillDetails(*w);
    Input().Click(w->BNext);
    Input().Click(w->BCancel);
    EXPECT_EQ(w->Start(nullptr), mrCancel);
    EXPECT_EQ(w->Shown(), "Details");
    if (showReasons) {
      EXPECT_TRUE(reported.empty());
      EXPECT_EQ(w->Reason(), "The name is taken");
      EXPECT_EQ(w->ReasonKind(), rkError);
      // Asserted because the reason line exists only with ShowReasons on; the other branch expects
      // it to be null.
      ASSERT_NE(w->ReasonLine(), nullptr);
      EXPECT_TRUE(w->ReasonLine()->Visible());
    } else {
      EXPECT_EQ(reported, Journal{"The name is taken"}) << "the application shows it as a message box";
      EXPECT_EQ(w->ReasonLine(), nullptr);
    }
  }
}

TEST_F(WizardFeaturesTest, ACommitPageCutsOffTheWayBackAndThePathBeforeIt) {
  auto w = Make();
  Journal seen;
  Input().Click(w->BNext);
  FillDetails(*w);
  // Leaving Extra below is what commits: on Extra itself, Back is still on.
  Input().Click(w->BNext);  // Extra, a commit page
  Then([&] { seen.push_back("on Extra: back " + std::string(w->BBack->Enabled() ? "on" : "off") + ", path " +
                            w->Names(w->VisitedPages())); });
  Input().Click(w->BNext);  // Install: its work runs
  After(100, [&] {
    seen.push_back("on Install: back " + std::string(w->BBack->Enabled() ? "on" : "off") + ", path " +
                   w->Names(w->VisitedPages()));
    // A direct call to the handler must not go back either; the final check shows Install still
    // shown.
    w->BBackClick(w->BBack);  // program code cannot go back either
    Input().Click(w->BCancel);
  });
  EXPECT_EQ(w->Start(nullptr), mrCancel);
  // After the commit, the path starts at Extra and Back stays off on Install.
  EXPECT_EQ(seen, (Journal{"on Extra: back on, path Welcome Details Extra", "on Install: back off, path Extra Install"}));
  EXPECT_EQ(w->Shown(), "Install");
}

// Details has CanFinish, so a Finish button appears there, to the right of Next (343 against 262).
// It is disabled until the required controls are filled.
TEST_F(WizardFeaturesTest, FinishBesideNextRunsOnNextAndEndsTheWizard) {
  auto w = Make();
  Journal seen;
  Input().Click(w->BNext);
  Then([&] {
    ASSERT_NE(w->FinishButton(), nullptr);
    seen.push_back(std::string(w->FinishButton()->Visible() ? "shown" : "hidden") + " at " +
                   std::to_string(w->FinishButton()->Left()) + ", Next at " + std::to_string(w->BNext->Left()) +
                   (w->FinishButton()->Enabled() ? "" : ", disabled"));
  });
  TypeDetails(*w);
  Then([&] { seen.push_back(w->FinishButton()->Enabled() ? "enabled" : "disabled"); });
  // Queued from inside a check, so the click comes after the check above has looked at Finish.
  Then([&] { Input().Click(w->FinishButton()); });
  EXPECT_EQ(w->Start(nullptr), mrOk);
  EXPECT_EQ(seen, (Journal{"shown at 343, Next at 262, disabled", "enabled"}));
  // Details' OnNext runs first, then the wizard's finish, so Finish passes over Extra, Install and
  // Done.
  EXPECT_EQ(Journal(w->journal.end() - 2, w->journal.end()), (Journal{"next Details", "finish"}));
  EXPECT_FALSE(w->FinishButton()->Visible() && w->Shown() == "Welcome");
}

TEST_F(WizardFeaturesTest, ASkippedPageIsPassedOverBothWaysAndOnSkipIsAskedEachTime) {
  auto w = Make();
  w->skipExtra = true;
  // Replacing OnEnter keeps Install's work from starting, so Back is not held off.
  w->Install->SetOnEnter(TNotifyEvent(w.get(), &TFeatureWizard::PageEnter));  // no work here
  Input().Click(w->BNext);
  FillDetails(*w);
  Input().Click(w->BNext);  // over Extra to Install
  Input().Click(w->BBack);  // back to Details
  Input().Click(w->BNext);
  Input().Click(w->BCancel);
  EXPECT_EQ(w->Start(nullptr), mrCancel);
  EXPECT_EQ(w->Shown(), "Install");
  EXPECT_EQ(std::ranges::count(w->journal, std::string("enter Extra")), 0);
  EXPECT_EQ(std::ranges::count(w->journal, std::string("skip? Extra")), 2);
  // Install's back link is the page actually left, Details, not the skipped Extra.
  EXPECT_EQ(w->Install->BackPage(), w->Details);
}

TEST_F(WizardFeaturesTest, GoToStepsThroughEveryPageEventOrGoesBackAlongThePath) {
  auto w = Make();
  w->Install->SetOnEnter(TNotifyEvent(w.get(), &TFeatureWizard::PageEnter));
  // Commit is turned off so GoTo may go back from Install to Extra along the path.
  w->Extra->SetCommit(false);
  Journal errors;
  // Filled before Start, so Details' checks let GoTo through.
  FillDetails(*w);
  Then([&] {
    // Cleared so only the events of the GoTo calls are compared.
    w->journal.clear();
    w->GoTo(w->Install);
    w->journal.push_back("then back");
    w->GoTo(w->Extra);
    // With no link out of Install, Done is no longer ahead of Extra, and it is not on the path
    // behind Extra, so GoTo raises.
    w->Install->SetNextPage(nullptr);
    try {
      w->GoTo(w->Done);
    } catch (const Exception& e) {
      errors.push_back(e.Message());
    }
  });
  Input().Click(w->BCancel);
  EXPECT_EQ(w->Start(nullptr), mrCancel);
  // Forward, each page left runs its OnNext and each page reached its enter events; back, Install
  // runs OnBack and Extra is asked about skipping again before it is entered.
  EXPECT_EQ(w->journal, (Journal{"next Welcome", "validate Details", "enter Details", "next Details", "skip? Extra",
                                 "enter Extra", "next Extra", "enter Install", "then back", "back Install", "skip? Extra", "enter Extra"}));
  EXPECT_EQ(errors, Journal{"GoTo: Done is neither ahead of Extra on the links nor behind it on the path"});
}

// Details is left empty, so GoTo stops there. The raised EvxPageRefused carries the
// required-control reason, and Details stays shown.
TEST_F(WizardFeaturesTest, GoToStopsWhereAPageDoesNotLetNextOn) {
  auto w = Make();
  Journal errors;
  Then([&] {
    try {
      w->GoTo(w->Done);
    } catch (const EvxPageRefused& e) {
      errors.push_back(w->Shown() + ": " + e.Reason());
    }
  });
  Input().Click(w->BCancel);
  EXPECT_EQ(w->Start(nullptr), mrCancel);
  EXPECT_EQ(errors, Journal{"Details: Your name is required"});
}

TEST_F(WizardFeaturesTest, HelpComesFromThePageElseFromTheWizard) {
  auto w = Make();
  // Welcome has no OnHelp, so F1, the Help button and context help all reach the wizard's OnHelp.
  // Details has its own, so F1 there reaches the page.
  Input().PressKey(VK_F1);             // Welcome: the wizard's help
  Then([&] { w->HelpButton()->Click(); });
  Input().ContextHelp(w.get());
  Input().Click(w->BNext);
  Input().PressKey(VK_F1);             // Details: its own
  Input().Click(w->BCancel);
  EXPECT_EQ(w->Start(nullptr), mrCancel);
  Journal helps;
  for (const auto& line : w->journal)
    if (line.find("help") != std::string::npos) helps.push_back(line);
  EXPECT_EQ(helps, (Journal{"wizard help FeatureWizard", "wizard help FeatureWizard", "wizard help FeatureWizard",
                            "page help Details"}));
  ASSERT_NE(w->HelpButton(), nullptr);
  // The button gets a default caption, because the form text sets only ShowHelpButton.
  EXPECT_EQ(w->HelpButton()->Caption(), "&Help");
}

// Expected trace: both buttons off at 0% while working; 33% "Step 1" after 10 ms; 100% "Step 3" 20
// ms later, with Next back on. Back stays off because GoTo passed Extra, a commit page.
TEST_F(WizardFeaturesTest, WorkRunsFromTheLoopWithProgressAndHoldsTheButtons) {
  auto w = Make();
  Journal seen;
  auto look = [&] {
    seen.push_back(std::string("next ") + (w->BNext->Enabled() ? "on" : "off") + ", back " +
                   (w->BBack->Enabled() ? "on" : "off") + ", " + std::to_string(w->Install->ProgressBar()->Position()) +
                   "% " + w->Install->StatusLabel()->Caption());
  };
  FillDetails(*w);
  // Work starts through Install's OnEnter when GoTo reaches it.
  Then([&] { w->GoTo(w->Install); });
  Then(look);
  After(10, [&] {
    look();
    After(20, [&] {
      look();
      Input().Click(w->BCancel);
    });
  });
  EXPECT_EQ(w->Start(nullptr), mrCancel);
  EXPECT_EQ(seen, (Journal{"next off, back off, 0% ", "next off, back off, 33% Step 1", "next on, back off, 100% Step 3"}));
}

TEST_F(WizardFeaturesTest, CancelAsksTheWorkToStopAndAFailingStepBecomesTheReason) {
  {
    auto w = Make();
    FillDetails(*w);
    Then([&] { w->GoTo(w->Install); });
    // The first Cancel only sets WorkCancelled, and the next work call logs "work stops". Next
    // stays off, and a second Cancel closes the wizard.
    Input().Click(w->BCancel);  // asks the work to stop; the wizard stays
    After(10, [&] {
      w->journal.push_back(std::string("next ") + (w->BNext->Enabled() ? "on" : "off"));
      Input().Click(w->BCancel);
    });
    EXPECT_EQ(w->Start(nullptr), mrCancel);
    EXPECT_EQ(Journal(w->journal.end() - 2, w->journal.end()), (Journal{"work stops", "next off"}));
  }
  {
    auto w = Make();
    w->workFails = true;
    FillDetails(*w);
    Then([&] { w->GoTo(w->Install); });
    After(10, [&] { Input().Click(w->BCancel); });
    EXPECT_EQ(w->Start(nullptr), mrCancel);
    // The exception's message becomes the reason, as an error, and the page is no longer working.
    EXPECT_EQ(w->Reason(), "Disk full");
    EXPECT_EQ(w->ReasonKind(), rkError);
    EXPECT_FALSE(w->Install->Working());
  }
}

TEST_F(WizardFeaturesTest, AutoNextMovesOnWhenTheWorkIsDone) {
  auto w = Make();
  // With AutoNext on, the wizard moves to Done by itself when the work returns true. The later
  // click on Next is then Finish, giving mrOk.
  w->Install->SetAutoNext(true);
  FillDetails(*w);
  Then([&] { w->GoTo(w->Install); });
  After(100, [&] { Input().Click(w->BNext); });  // Finish on Done
  EXPECT_EQ(w->Start(nullptr), mrOk);
  EXPECT_EQ(w->journal.back(), "finish");
  EXPECT_NE(std::ranges::find(w->journal, std::string("enter Done")), w->journal.end());
}

// The steps column as it reads: "Welcome*, Details", the current one starred.
std::string StepsShown(TvxWizard& w) {
  std::string steps;
  // The static_cast takes each child of the steps panel to be a TLabel. A bold font marks the
  // current page.
  for (int i = 0; i < w.StepsPanel()->ControlCount(); ++i) {
    auto* label = static_cast<TLabel*>(w.StepsPanel()->Controls(i));
    steps += (i ? ", " : "") + label->Caption() + (label->Font()->Style().Contains(fsBold) ? "*" : "");
  }
  return steps;
}

TEST_F(WizardFeaturesTest, HeaderStepsAndWatermarkFollowThePage) {
  auto w = Make();
  // 40 × 100 = 4000 pixels, one colour for each.
  w->Watermark()->Bitmap()->SetImage({40, 100, std::vector<TColor>(4000, clNavy)});
  w->Install->SetOnEnter(TNotifyEvent(w.get(), &TFeatureWizard::PageEnter));
  w->skipExtra = true;
  // Extra is marked skipped through its property as well as through OnSkip, and it is left out of
  // the steps list.
  w->Extra->SetSkip(true);
  Journal seen;
  auto look = [&] {
    seen.push_back(std::string(w->HeaderPanel()->Visible() ? "header" : "no header") +
                   (w->WatermarkImage()->Visible() ? ", watermark" : "") + " | " + StepsShown(*w));
  };
  Then(look);
  FillDetails(*w);
  Input().Click(w->BNext);
  Then(look);
  Then([&] {
    auto* title = static_cast<TLabel*>(w->HeaderPanel()->Controls(0));
    auto* subtitle = static_cast<TLabel*>(w->HeaderPanel()->Controls(1));
    seen.push_back(title->Caption() + " / " + subtitle->Caption() + " / page area top " +
                   std::to_string(w->Place->Top()));
  });
  Input().Click(w->BCancel);
  EXPECT_EQ(w->Start(nullptr), mrCancel);
  // Welcome, a pkWelcome page, shows the watermark with no header. Details shows the header with
  // its title and subtitle, and the page area moves down to 58.
  EXPECT_EQ(seen, (Journal{"no header, watermark | Welcome*, Details, Install, Done",
                           "header | Welcome, Details*, Install, Done", "Details / Who you are / page area top 58"}));
}

// With Help first in the tab order a move focuses Next, also back from a page
// whose Required fields left Next disabled (which once refused the focus).
TEST_F(WizardFeaturesTest, AMoveFocusesNextOverHelpWhenNextCanTakeIt) {
  Journal focused;
  // Queues a check that records the active control's name when it runs.
  auto look = [&](TvxWizard& w) {
    Then([&] { focused.push_back(w.ActiveControl() ? w.ActiveControl()->Name() : "none"); });
  };
  auto w = Make();
  look(*w);
  Input().Click(w->BNext);  // to Details, whose required fields are empty
  look(*w);
  Input().Click(w->BBack);
  look(*w);
  Input().Click(w->BCancel);
  EXPECT_EQ(w->Start(nullptr), mrCancel);
  // On Details the focus goes to NameEdit rather than to Next, which the empty required controls
  // keep disabled. Back on Welcome, Next takes the focus again.
  EXPECT_EQ(focused, (Journal{"BNext", "NameEdit", "BNext"}));
}

// The steps column lists the rows it has room for, the current page among
// them, and a loop of links through skipped pages ends.
TEST_F(WizardFeaturesTest, TheStepsColumnListsWhatFitsAndEndsALoopOfSkippedPages) {
  auto w = Make();
  Journal seen;
  auto look = [&] { seen.push_back(StepsShown(*w)); };
  Then([&] {
    // Makes the steps panel 12 plus two rows of 20 high, so only two rows fit.
    w->SetClientHeight(w->ClientHeight() - w->StepsPanel()->ClientHeight() + 12 + 2 * 20);  // two rows
    w->Extra->SetSkip(true);
    // A skipped page linked to itself: the steps column must end this loop, listing Extra once at
    // most.
    w->Extra->SetNextPage(w->Extra);
  });
  Then([&] { w->GoTo(w->Details); });
  Then(look);
  Then([&] {
    w->Extra->SetSkip(false);
    w->Extra->SetNextPage(w->Install);
    // Back along the path to Welcome, then forward again, so Details is current with the links
    // repaired.
    w->GoTo(w->Welcome);
    w->GoTo(w->Details);
  });
  Then(look);
  Input().Click(w->BCancel);
  EXPECT_EQ(w->Start(nullptr), mrCancel);
  // With two rows, the column lists the rows around the current page: first Welcome and Details,
  // then Details and Extra.
  EXPECT_EQ(seen, (Journal{"Welcome, Details*", "Details*, Extra"}));
}

// A page of the path that is destroyed leaves the path, so the way back and
// the steps column never reach it.
TEST_F(WizardFeaturesTest, ADestroyedPageLeavesThePath) {
  auto w = Make();
  FillDetails(*w);
  Input().Click(w->BNext);
  Journal path;
  Then([&] {
    // The form owns Welcome. Nulling the field keeps the test from touching it again, and the path
    // must drop the deleted page.
    delete w->Welcome;
    w->Welcome = nullptr;
    for (TvxWizardPage* page : w->VisitedPages()) path.push_back(page->Name());
  });
  Input().Click(w->BCancel);
  EXPECT_EQ(w->Start(nullptr), mrCancel);
  EXPECT_EQ(path, Journal{"Details"});
}

TEST_F(WizardFeaturesTest, AnswersOfTheEnteredPagesAreSavedAndLoadedBack) {
  const std::string file = ::testing::TempDir() + "wizard-answers.txt";
  {
    auto w = Make();
    FillDetails(*w);
    // The backslash is written doubled in the file and read back single.
    w->NameEdit->SetText("Ann \\ Lee");
    Input().Click(w->BNext);
    Then([&] { w->SaveAnswers(file); });
    Input().Click(w->BCancel);
    EXPECT_EQ(w->Start(nullptr), mrCancel);
  }
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // Each page entered gets a section, even Welcome with no controls. The check box is saved as
  // True and the combo box by its item text.
  EXPECT_EQ(text.str(), "# Answers of FeatureWizard\n[Welcome]\n[Details]\nNameEdit=Ann \\\\ Lee\nAgree=True\nColour=Blue\n")
      << "Extra, never entered, has no section";
  // A fresh wizard, so the values can only come from the file.
  auto w = Make();
  w->LoadAnswers(file);
  EXPECT_EQ(w->NameEdit->Text(), "Ann \\ Lee");
  EXPECT_TRUE(w->Agree->Checked());
  EXPECT_EQ(w->Colour->ItemIndex(), 1);
}

TEST_F(WizardFeaturesTest, AnAnswerFileThatDoesNotFitTheWizardIsRefusedWithItsLine) {
  const std::string file = ::testing::TempDir() + "wizard-bad-answers.txt";
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {"[Nowhere]\n", ":1: the wizard has no page Nowhere"},
      {"# c\n[Details]\nGhost=1\n", ":3: the page Details has no control Ghost"},
      {"[Welcome]\nNameEdit=x\n", ":2: the page Welcome has no control NameEdit"},
      {"[Details]\nAgree=yes\n", ":2: a check box takes True or False"},
      {"NameEdit=x\n", ":1: an answer before the first [PageName] line"},
  };
  // One wizard is reused, so a failed load must leave it able to load the next file.
  auto w = Make();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The temporary stream is flushed and closed at the end of the statement, before LoadAnswers
    // opens the file.
    std::ofstream(file) << c.text;
    try {
      w->LoadAnswers(file);
      ADD_FAILURE() << "no error";
    } catch (const EvxAnswersError& e) {
      EXPECT_EQ(e.Message(), file + c.says);
    }
  }
  // A file that cannot be opened also raises EvxAnswersError.
  EXPECT_THROW(w->LoadAnswers(file + ".missing"), EvxAnswersError);
}

TEST_F(WizardFeaturesTest, AnAnsweredRunPressesNextWhileValidationLetsItAndNamesThePageThatRefused) {
  const std::string file = ::testing::TempDir() + "wizard-run-answers.txt";
  const std::string all = "[Details]\nNameEdit=Ann\nAgree=True\nColour=Blue\n";
  struct Case {
    std::string answers;
    std::string refuse;  // what Details' OnNext refuses with
    int result;
    std::string refusal;
  } cases[] = {
      {all, "", mrOk, ""},
      {"[Details]\nNameEdit=Ann\nColour=Blue\n", "", mrAbort, "The page Details refused Next: Agree is required"},
      {all, "No licence key", mrAbort, "The page Details refused Next: No licence key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers + c.refuse);
    std::ofstream(file) << c.answers;
    auto w = Make();
    w->refuse = c.refuse;
    // Given a stale value, so the test can see that RunAnswers resets it, to "" on success.
    std::string refusal = "stale";
    // mrOk when the run reaches finish; mrAbort when a page refuses Next, with the refusal naming
    // the page and its reason.
    EXPECT_EQ(w->RunAnswers(file, refusal), c.result);
    EXPECT_EQ(refusal, c.refusal);
    // Finished only through the installation's work, on the program's clock.
    if (c.result == mrOk) {
      EXPECT_EQ(w->Install->Progress(), 100);
      EXPECT_EQ(w->journal.back(), "finish");
    }
  }
}

TEST_F(WizardFeaturesTest, AWizardThatUsesNoFeatureBuildsNothing) {
  // The plain test wizard switches none of the features on.
  std::unique_ptr<TTestWizard> w(MakeWizard());
  Input().Click(w->BCancel);
  EXPECT_EQ(w->Start(nullptr), mrCancel);
  EXPECT_EQ(w->FinishButton(), nullptr);
  EXPECT_EQ(w->HelpButton(), nullptr);
  EXPECT_EQ(w->ReasonLine(), nullptr);
  EXPECT_EQ(w->HeaderPanel(), nullptr);
  // Place holds three controls: no header, steps or watermark was added to it.
  EXPECT_EQ(w->Place->ControlCount(), 3);
}

}  // namespace
}  // namespace vx::testing
