/*
 * Tests how components live under an owner. An owner keeps its components in creation order and
 * finds their names in any case. It refuses name clashes, binds published fields to the components
 * named after them and broadcasts insertion and removal notices. TWatcher and its relatives write
 * each notice and destruction to the shared journal, which the fixture clears before every test,
 * so a test can compare the journal with the exact order of calls. Other tests cover free
 * notifications across owners, moving a component to another owner, the designing state, class
 * registration and casts, listeners that act on removals only, and a listener that deletes a
 * sibling while the owner is still telling the others.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/SysUtils.h"

using namespace vcl;

namespace {

// Every notice and destruction in one test, in the order they happened.
std::vector<std::string> journal;

// Each notice goes into the journal as "<own name> +<other>" or "<own name> -<other>", with "
// (destroying)" added while it is itself being destroyed. Its own destruction goes in as
// "~<name>".
class TWatcher : public TComponent {
  VCL_CLASS(TWatcher, TComponent)

public:
  using TComponent::TComponent;
  // The tests expect this entry after every notice of the component's own removal, so removal
  // notices go out before this body runs.
  ~TWatcher() override { journal.push_back("~" + Name()); }

  void Notification(TComponent* AComponent, TOperation Operation) override {
    // The base call comes first, so anything the base passes on is journaled before this
    // component's own line (see the holder test below).
    TComponent::Notification(AComponent, Operation);
    journal.push_back(Name() + (Operation == opInsert ? " +" : " -") + AComponent->Name() +
                      (InState(csDestroying) ? " (destroying)" : ""));
  }
  void Loaded() override {
    TComponent::Loaded();
    journal.push_back("loaded " + Name());
  }
};

VCL_PUBLISHED(TWatcher) {}

// Its published Button field follows whichever owned component is named Button: it is set on a
// rename to that name and cleared on a rename away, a deletion or a move to another owner.
class TOwnerForm : public TComponent {
  VCL_CLASS(TOwnerForm, TComponent)

public:
  using TComponent::TComponent;
  TWatcher* Button = nullptr;
};

VCL_PUBLISHED(TOwnerForm) { p.Field("Button", &TOwnerForm::Button); }

// The name is set only after the constructor has inserted the component, so the insertion notice
// carries an empty name.
TWatcher* Make(TComponent* owner, const std::string& name) {
  auto* w = new TWatcher(owner);
  w->SetName(name);
  return w;
}

class ComponentTest : public ::testing::Test {
protected:
  // The journal is global and outlives each test, so it has to start empty.
  void SetUp() override { journal.clear(); }
};

TEST_F(ComponentTest, OwnerKeepsComponentsInCreationOrderAndFindsThemByNameInAnyCase) {
  TOwnerForm owner(nullptr);
  TWatcher* a = Make(&owner, "Alpha");
  TWatcher* b = Make(&owner, "Beta");
  ASSERT_EQ(owner.ComponentCount(), 2);
  EXPECT_EQ(owner.Components(0), a);
  EXPECT_EQ(owner.Components(1), b);
  EXPECT_EQ(b->ComponentIndex(), 1);
  // The lookup ignores case, and an empty string never matches, not even the components left
  // unnamed.
  EXPECT_EQ(owner.FindComponent("bEtA"), b);
  EXPECT_EQ(owner.FindComponent("Gamma"), nullptr);
  EXPECT_EQ(owner.FindComponent(""), nullptr);
  // Indexing one past the last component throws instead of returning null.
  EXPECT_THROW(owner.Components(2), EListError);
}

TEST_F(ComponentTest, RejectsInvalidAndDuplicateNames) {
  TOwnerForm owner(nullptr);
  TWatcher* a = Make(&owner, "Alpha");
  TWatcher* b = Make(&owner, "Beta");
  struct Case {
    std::string name;
    std::string message;
  } cases[] = {
      {"ALPHA", "A component named ALPHA already exists"},
      {"1abc", "'1abc' is not a valid component name"},
      {"with space", "'with space' is not a valid component name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // Every case must throw EComponentError and leave the old name. "ALPHA" clashes with "Alpha"
      // because names are compared without regard to case.
      b->SetName(c.name);
      ADD_FAILURE() << "no error";
    } catch (const EComponentError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(b->Name(), "Beta");
  }
  a->SetName("alpha");  // a new case of its own name is no clash
  b->SetName("");       // an empty name is allowed, and twice
  Make(&owner, "");
  // The lowercase rename replaced the index entry, and clearing b's name dropped "Beta" from it.
  EXPECT_EQ(owner.FindComponent("alpha"), a);
  EXPECT_EQ(owner.FindComponent("Beta"), nullptr);
}

TEST_F(ComponentTest, RenameMovesTheNameIndexAndThePublishedField) {
  TOwnerForm owner(nullptr);
  TWatcher* w = Make(&owner, "Other");
  EXPECT_EQ(owner.Button, nullptr);
  w->SetName("Button");
  EXPECT_EQ(owner.Button, w);
  EXPECT_EQ(owner.FindComponent("Other"), nullptr);
  w->SetName("Renamed");
  EXPECT_EQ(owner.Button, nullptr);
  // The name is set back to Button so that the deletion below, not a rename, is what must clear
  // the field.
  w->SetName("Button");
  delete w;
  EXPECT_EQ(owner.Button, nullptr) << "a removed component leaves its field";
}

TEST_F(ComponentTest, RenamesBetweenShortAndLongNamesLeaveNoStaleEntry) {
  TComponent owner(nullptr);
  TWatcher* a = Make(&owner, "A");
  TWatcher* b = Make(&owner, "B");
  const std::string longName = "AComponentNameLongerThanAnyShortStringBuffer";
  // The name swings between long and short and ends on "A". On the first pass, before is "A" and
  // name is the long one, so the long name must resolve to a and "A" must be gone. When a name
  // repeats unchanged, the empty string is checked instead.
  for (const std::string& name : {longName, std::string("Short"), longName + "2", std::string("A")}) {
    const std::string before = a->Name();
    a->SetName(name);
    EXPECT_EQ(owner.FindComponent(LowerCase(name)), a) << name;
    EXPECT_EQ(owner.FindComponent(before == name ? "" : before), nullptr) << before;
    EXPECT_EQ(owner.FindComponent("b"), b);
  }
  // Clearing a's name frees "A", b can take it, and a new "a" then clashes with b.
  a->SetName("");
  EXPECT_EQ(owner.FindComponent("A"), nullptr);
  b->SetName("A");
  EXPECT_EQ(owner.FindComponent("a"), b);
  EXPECT_THROW(Make(&owner, "a"), EComponentError);
}

// As many names as the index holds before it grows, so that entries crowd
// together and removals must close gaps across crowded runs; small owners, many
// times over, have runs that wrap round the end of the index.
TEST_F(ComponentTest, FindsEveryNameLeftWhileNamedComponentsGoAndAreRenamedInAnyOrder) {
  // A fixed seed makes every run draw the same names and the same order of removals.
  std::mt19937 random(17);
  // Each step picks a live component at random. Every fifth step (0, 5, 10, …) it renames the
  // component, which stays live; otherwise it deletes it. After each step every live name must
  // still resolve and the name just dropped must not.
  const auto goAndRename = [&](int count) {
    TComponent owner(nullptr);
    std::vector<TComponent*> live;
    for (int i = 0; i < count; ++i) {
      live.push_back(new TComponent(&owner));
      live.back()->SetName("Item" + std::to_string(random()));
    }
    std::vector<std::string> gone;
    for (int step = 0; !live.empty(); ++step) {
      const std::size_t at = random() % live.size();
      gone.push_back(live[at]->Name());
      if (step % 5 == 0) {
        live[at]->SetName("Renamed" + std::to_string(step));
      } else {
        delete live[at];
        live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
      }
      // Looking up the lowercased name also checks that the index ignores case after heavy churn.
      for (TComponent* c : live) ASSERT_EQ(owner.FindComponent(LowerCase(c->Name())), c) << "step " << step;
      ASSERT_EQ(owner.FindComponent(gone.back()), nullptr) << "step " << step;
    }
  };
  // Each round builds a new owner, so every small owner gets different names from the shared
  // generator.
  for (int round = 0; round < 300; ++round) goAndRename(8);
  goAndRename(512);
}

TEST_F(ComponentTest, InsertionAndRemovalAreBroadcastToEveryOwnedComponent) {
  TOwnerForm owner(nullptr);
  Make(&owner, "A");
  TWatcher* b = Make(&owner, "B");
  // The setup notices are cleared so that only the notices checked below are compared.
  journal.clear();
  TWatcher* c = Make(&owner, "");  // named after insertion, so the notice has no name
  c->SetName("C");
  journal.clear();
  // Notices run from the last component to the first, C then B then A, and each entry about B
  // comes before "~B".
  delete b;
  // Everybody, the removed component too, is told while it is still whole
  // and in its owner's list.
  EXPECT_EQ(journal, (std::vector<std::string>{"C -B", "B -B (destroying)", "A -B", "~B"}));
}

TEST_F(ComponentTest, NoticesReachComponentsOwnedByASiblingThroughIt) {
  TOwnerForm form(nullptr);
  // A plain TComponent journals nothing, so the "Inner -Gone" entry shows that the notice was
  // passed down through holder.
  auto* holder = new TComponent(&form);  // no listener itself, but owns one
  TWatcher* inner = Make(holder, "Inner");
  TWatcher* gone = Make(&form, "Gone");
  journal.clear();
  delete gone;
  EXPECT_EQ(journal, (std::vector<std::string>{"Gone -Gone (destroying)", "Inner -Gone", "~Gone"}));
  delete inner;
}

TEST_F(ComponentTest, DestroyingAnOwnerMarksAllFirstAndBroadcastsNothingPerComponent) {
  auto* owner = Make(nullptr, "Owner");
  Make(owner, "A");
  Make(owner, "B");
  journal.clear();
  // "~Owner" comes first and the owned components follow in reverse, B before A, with no removal
  // notices at all.
  delete owner;
  EXPECT_EQ(journal, (std::vector<std::string>{"~Owner", "~B", "~A"}));
}

TEST_F(ComponentTest, FreeNotificationTellsComponentsOfOtherOwnersBothWays) {
  TOwnerForm left(nullptr), right(nullptr);
  TWatcher* l = Make(&left, "L");
  TWatcher* r = Make(&right, "R");
  // L is in another owner's list, so only this link makes R's deletion reach it. L is told before
  // R itself.
  l->FreeNotification(r);
  journal.clear();
  delete r;
  EXPECT_EQ(journal, (std::vector<std::string>{"L -R", "R -R (destroying)", "~R"}));

  TWatcher* r2 = Make(&right, "R2");
  r2->FreeNotification(l);
  // Removing the link undoes the one just made, so deleting L below tells R2 nothing.
  r2->RemoveFreeNotification(l);
  journal.clear();
  delete l;
  EXPECT_EQ(journal, (std::vector<std::string>{"L -L (destroying)", "~L"})) << "R2 is not told";
}

TEST_F(ComponentTest, FreeNotificationReachesAComponentWhoseOwnerIsGoing) {
  TOwnerForm keeper(nullptr);
  TWatcher* watcher = Make(&keeper, "Watcher");
  auto* owner = new TOwnerForm(nullptr);
  TWatcher* inner = Make(owner, "Inner");
  // Deleting an owner sends no notices for each component, yet this link still reaches Watcher
  // when Inner goes with its owner.
  watcher->FreeNotification(inner);
  journal.clear();
  delete owner;
  EXPECT_EQ(journal, (std::vector<std::string>{"Watcher -Inner", "~Inner"}));
}

TEST_F(ComponentTest, MovingAComponentToAnotherOwnerReindexesIt) {
  TOwnerForm first(nullptr), second(nullptr);
  TWatcher* w = Make(&first, "Button");
  EXPECT_EQ(first.Button, w);
  // The move takes w out of first's list, its name index and its Button field, and puts it into
  // second's.
  second.InsertComponent(w);
  EXPECT_EQ(w->Owner(), &second);
  EXPECT_EQ(first.Button, nullptr);
  EXPECT_EQ(second.Button, w);
  EXPECT_EQ(first.FindComponent("Button"), nullptr);
  EXPECT_EQ(second.FindComponent("button"), w);
  TWatcher* clash = Make(&first, "Button");
  // Second already has a Button, so the insert throws before clash leaves first.
  EXPECT_THROW(second.InsertComponent(clash), EComponentError);
  EXPECT_EQ(clash->Owner(), &first) << "a name clash leaves the component where it was";
}

TEST_F(ComponentTest, DesigningStateSpreadsToOwnedAndInsertedComponents) {
  TOwnerForm owner(nullptr);
  TWatcher* a = Make(&owner, "A");
  // The flag is pushed down to components that already exist and given to any inserted later.
  owner.SetDesigning(true);
  EXPECT_TRUE(a->InState(csDesigning));
  EXPECT_TRUE(Make(&owner, "B")->InState(csDesigning));
}

TEST_F(ComponentTest, ChecksConversionsAndClassInformation) {
  TOwnerForm owner(nullptr);
  TComponent* w = Make(&owner, "W");
  EXPECT_EQ(w->ClassName(), "TWatcher");
  EXPECT_TRUE(w->InheritsFrom(TComponent::StaticClass()));
  EXPECT_FALSE(w->InheritsFrom(TOwnerForm::StaticClass()));
  // As<> returns the same pointer for a matching class and passes null through without throwing. A
  // mismatch throws EInvalidCast.
  EXPECT_EQ(As<TWatcher>(w), w);
  EXPECT_EQ(As<TWatcher>(static_cast<TObject*>(nullptr)), nullptr);
  try {
    As<TOwnerForm>(w);
    ADD_FAILURE() << "no error";
  } catch (const EInvalidCast& e) {
    EXPECT_STREQ(e.what(), "Invalid class typecast");
  }
  // FindClass ignores case and throws when the class is unknown, where GetClass returns null.
  EXPECT_EQ(FindClass("twatcher"), TWatcher::StaticClass());
  EXPECT_EQ(GetClass("TNoSuchClass"), nullptr);
  try {
    FindClass("TFoo");
    ADD_FAILURE() << "no error";
  } catch (const EClassNotFound& e) {
    EXPECT_EQ(e.Message(), "Class TFoo not found");
  }
}

namespace other {
// It has the same bare name as the registered TWatcher but a different typeid, which is what
// registration compares.
struct TWatcher {};  // another C++ class of the same name
}  // namespace other

TEST_F(ComponentTest, ASecondClassCannotTakeARegisteredName) {
  static const TClassInfo impostor{"twatcher", TComponent::StaticClass(), nullptr, [](TPublishedTable&) {}, false,
                                   &typeid(other::TWatcher)};
  try {
    // A different C++ type under "twatcher", in any case, is refused. The message names both types
    // in their demangled form.
    RegisterClass(&impostor);
    ADD_FAILURE() << "registered";
  } catch (const EClassRegistrationError& e) {
    EXPECT_EQ(e.Message(), "Cannot register the class (anonymous namespace)::other::TWatcher as twatcher: "
                           "(anonymous namespace)::TWatcher is registered under that name already");
  }
  EXPECT_EQ(FindClass("TWatcher"), TWatcher::StaticClass());
  // The same class again (as a second module's copy of it) is no conflict.
  static const TClassInfo copy{"TWatcher", TComponent::StaticClass(), nullptr, [](TPublishedTable&) {}, false,
                               &typeid(TWatcher)};
  // A record with the same typeid replaces the registered one, so FindClass now returns &copy.
  RegisterClass(&copy);
  EXPECT_EQ(FindClass("TWatcher"), &copy);
  // The registry outlives this test, so the original record is put back for later lookups.
  RegisterClass(TWatcher::StaticClass());
  EXPECT_EQ(FindClass("TWatcher"), TWatcher::StaticClass());
}

TEST_F(ComponentTest, AssigningWhatCannotBeAssignedNamesBothClasses) {
  TOwnerForm a(nullptr);
  TWatcher b(nullptr);
  try {
    // Assign throws EConvertError naming the source's class, or "nil" for a null source, and the
    // target's class.
    a.Assign(&b);
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a TWatcher to a TOwnerForm");
  }
  try {
    a.Assign(nullptr);
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a nil to a TOwnerForm");
  }
}

// Deletions leave holes in the owner's list; indexes must skip them exactly,
// whichever end the deletions come from, and closing them keeps the order.
TEST_F(ComponentTest, IndexesStayExactWhileComponentsAreDeletedOneAtATime) {
  TComponent owner(nullptr);
  std::vector<TComponent*> expected;
  // Forty components are enough to make deletions at both ends and in the middle leave holes
  // between the live entries.
  for (int i = 0; i < 40; ++i) expected.push_back(new TComponent(&owner));
  // Both directions are checked: Components(i) must give the expected component, and that
  // component's ComponentIndex must be i.
  const auto expectOrder = [&] {
    ASSERT_EQ(owner.ComponentCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < owner.ComponentCount(); ++i) {
      ASSERT_EQ(owner.Components(i), expected[static_cast<std::size_t>(i)]) << "index " << i;
      ASSERT_EQ(expected[static_cast<std::size_t>(i)]->ComponentIndex(), i);
    }
  };
  // Each index is taken in the list as it is at that moment, and a new component is appended after
  // every deletion, so holes and appends mix.
  for (const std::size_t at : {0u, 0u, 5u, 36u, 35u, 3u, 0u, 10u, 1u, 2u, 20u, 2u}) {
    delete owner.Components(static_cast<int>(at));
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
    expectOrder();
    expected.push_back(new TComponent(&owner));  // appended among the holes
    expectOrder();
  }
  while (owner.ComponentCount() > 0) delete owner.Components(0);
  EXPECT_THROW(owner.Components(0), EListError);
}

// A class that overrides Notification but declares no class information of
// its own looks like its ancestor to the class stamps; it is told all the same.
class TUndeclaredWatcher : public TComponent {
public:
  using TComponent::TComponent;
  // Like TWatcher's override but without the destroying marker, and its class has no VCL_CLASS
  // record.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    journal.push_back(Name() + (Operation == opInsert ? " +" : " -") + AComponent->Name());
  }
};

TEST_F(ComponentTest, AClassWithoutItsOwnClassInformationStillHearsNotices) {
  TOwnerForm owner(nullptr);
  auto* watcher = new TUndeclaredWatcher(&owner);
  watcher->SetName("W");
  auto* plain = new TComponent(&owner);
  plain->SetName("P");
  delete plain;
  auto* moved = new TComponent(&owner);
  moved->SetName("M");
  TOwnerForm elsewhere(nullptr);
  elsewhere.InsertComponent(moved);
  // The first "W +" is P's insertion, not W's own. "W -M" shows that moving to another owner
  // counts as a removal for the old siblings.
  EXPECT_EQ(journal, (std::vector<std::string>{"W +", "W -P", "W +", "W -M"}));
}

// Declares that it acts on removals only, but journals every notice it gets,
// so the tests see which ones the owner spares it.
class TRemovalWatcher : public TComponent {
  VCL_CLASS(TRemovalWatcher, TComponent)

public:
  using TComponent::TComponent;
  using TRemovalsOnly = TRemovalWatcher;
  // It journals insertions too, so any "+" entry from R or Q would show the owner had not spared
  // it.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    journal.push_back(Name() + (Operation == opInsert ? " +" : " -") + AComponent->Name());
  }
};

VCL_PUBLISHED(TRemovalWatcher) {}

// Inherits the override, and with it the declaration.
class TQuietHeir : public TRemovalWatcher {
  VCL_CLASS(TQuietHeir, TRemovalWatcher)

public:
  using TRemovalWatcher::TRemovalWatcher;
};

VCL_PUBLISHED(TQuietHeir) {}

// Overrides anew without declaring it: hears everything again.
class TListeningHeir : public TRemovalWatcher {
  VCL_CLASS(TListeningHeir, TRemovalWatcher)

public:
  using TRemovalWatcher::TRemovalWatcher;
  // A fresh override, even one that only calls the parent, clears the removals-only mark that
  // TQuietHeir inherits.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TRemovalWatcher::Notification(AComponent, Operation);
  }
};

VCL_PUBLISHED(TListeningHeir) {}

// The same, without class information of its own.
class TUndeclaredHeir : public TRemovalWatcher {
public:
  using TRemovalWatcher::TRemovalWatcher;
  // The same fresh override without a class record of its own. U still hears insertions below.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TRemovalWatcher::Notification(AComponent, Operation);
  }
};

// Same as Make, but for any component class.
template <class T>
T* MakeNamed(TComponent* owner, const std::string& name) {
  auto* c = new T(owner);
  c->SetName(name);
  return c;
}

TEST_F(ComponentTest, AComponentActingOnRemovalsOnlyIsSparedInsertionsButNotAnHeirThatOverridesAnew) {
  EXPECT_TRUE(TRemovalWatcher::StaticClass()->ignoresInsertions);
  EXPECT_TRUE(TQuietHeir::StaticClass()->ignoresInsertions);
  EXPECT_FALSE(TListeningHeir::StaticClass()->ignoresInsertions);
  EXPECT_FALSE(TWatcher::StaticClass()->ignoresInsertions);

  TOwnerForm owner(nullptr);
  MakeNamed<TRemovalWatcher>(&owner, "R");
  MakeNamed<TQuietHeir>(&owner, "Q");
  MakeNamed<TListeningHeir>(&owner, "L");
  MakeNamed<TUndeclaredHeir>(&owner, "U");
  Make(&owner, "W");
  journal.clear();
  TComponent* x = MakeNamed<TComponent>(&owner, "");
  // R and Q are spared. The others are told from the last inserted back: W, then U, then L.
  EXPECT_EQ(journal, (std::vector<std::string>{"W +", "U +", "L +"}));
  x->SetName("X");
  journal.clear();
  delete x;
  // Removals reach all of them, last inserted first, as before.
  EXPECT_EQ(journal, (std::vector<std::string>{"W -X", "U -X", "L -X", "Q -X", "R -X"}));
}

TEST_F(ComponentTest, AComponentActingOnRemovalsOnlyStillPassesInsertionsToWhatItOwns) {
  TOwnerForm form(nullptr);
  auto* holder = MakeNamed<TRemovalWatcher>(&form, "Holder");
  Make(&form, "Before");
  journal.clear();
  // Holder now owns Inner, so from here on insertions among form's components reach holder.
  TWatcher* inner = Make(holder, "Inner");
  // Owning a component makes the holder hear insertions among its siblings.
  journal.clear();
  Make(&form, "");
  // Before was inserted after Holder, so it hears first. Holder's override calls the base first,
  // which passes the notice to Inner, and only then journals "Holder +".
  EXPECT_EQ(journal, (std::vector<std::string>{"Before +", "Inner +", "Holder +"}));
  delete inner;
  journal.clear();
  Make(&form, "");
  // With Inner gone, holder owns nothing and is spared again. The empty name is the TWatcher made
  // at the previous Make.
  EXPECT_EQ(journal, (std::vector<std::string>{" +", "Before +"}));
}

TEST_F(ComponentTest, ListenersKeepTheOwnersOrderWhenTheFirstGoesAndAnEarlierComponentStartsListening) {
  TOwnerForm form(nullptr);
  auto* holder = MakeNamed<TComponent>(&form, "Holder");  // first, and no listener yet
  TWatcher* a = Make(&form, "A");
  Make(&form, "B");
  TWatcher* c = Make(&form, "C");
  Make(&form, "D");
  delete a;
  Make(holder, "Inner");  // the holder listens from now on, ahead of the others
  Make(&form, "E");
  journal.clear();
  delete c;
  // Holder is first in form's list, so it is told last and Inner's line closes the notices, though
  // it began listening after the others.
  EXPECT_EQ(journal, (std::vector<std::string>{"E -C", "D -C", "C -C (destroying)", "B -C", "Inner -C", "~C"}));
}

// Deletes a component when told of another's removal.
class TDeletingWatcher : public TWatcher {
  VCL_CLASS(TDeletingWatcher, TWatcher)

public:
  using TWatcher::TWatcher;
  TComponent* When = nullptr;
  TComponent* Victim = nullptr;
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TWatcher::Notification(AComponent, Operation);
    // Victim is cleared before the delete, so hearing of C's removal a second time deletes nothing
    // more.
    if (Operation == opRemove && AComponent == When) delete std::exchange(Victim, nullptr);
  }
};

}  // namespace

VCL_PUBLISHED(TDeletingWatcher) {}

namespace {

TEST_F(ComponentTest, AListenerDeletingAnEarlierSiblingWhileToldLeavesTheWalkWhereTheListNowHasIt) {
  TOwnerForm form(nullptr);
  TWatcher* a = Make(&form, "A");
  Make(&form, "B");
  auto* k = MakeNamed<TDeletingWatcher>(&form, "K");
  TWatcher* c = Make(&form, "C");
  // K deletes A, which comes before it in the list, in the middle of the broadcast for C.
  k->When = c;
  k->Victim = a;
  journal.clear();
  delete c;
  // The walk goes down from the end by index, clamped to the list as it is
  // after each call: with A gone below it, the others move down one place
  // and the walk comes to K again, which hears of C's removal twice, as the
  // platform does it.
  EXPECT_EQ(journal, (std::vector<std::string>{"C -C (destroying)", "K -C", "C -A (destroying)", "K -A", "B -A",
                                               "A -A (destroying)", "~A", "K -C", "B -C", "~C"}));
}

TEST_F(ComponentTest, AFailingConstructorLeavesTheOwner) {
  struct TFailing : TComponent {
    // The throw comes after TComponent's constructor has put the component in owner's list, and
    // the test expects the list to be empty again.
    explicit TFailing(TComponent* owner) : TComponent(owner) { throw EAbort(); }
  };
  TOwnerForm owner(nullptr);
  EXPECT_THROW(new TFailing(&owner), EAbort);
  EXPECT_EQ(owner.ComponentCount(), 0);
}

}  // namespace
