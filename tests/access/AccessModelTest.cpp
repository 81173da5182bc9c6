// What a screen reader learns of each control (role, name, states, actions),
// and the events the ATK objects send when a form changes between two looks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/access/AccessModel.h"
#include "platform/atspi/AtkObjects.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/vxWizardsPage.h"
#include "tests/ui/UiTestSupport.h"

using namespace vcl;
using namespace vcl::access;

namespace {

// Each test gets a fresh ownerless 400×300 form captioned "Setup"; controls created by Add are
// owned by it and are freed with it.
class AccessModel : public vcl::testing::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    form.reset(new TForm(nullptr));
    form->SetBounds(0, 0, 400, 300);
    form->SetCaption("Setup");
  }
  void TearDown() override {
    // The form is freed before the base teardown runs.
    form.reset();
    UiTest::TearDown();
  }
  template <class C>
  C* Add(std::string caption = "", TWinControl* parent = nullptr) {
    auto* c = new C(form.get());
    c->SetParent(parent ? parent : form.get());
    c->SetCaption(caption);
    return c;
  }
  std::unique_ptr<TForm> form;
};

// Checks a table of each control's role, accessible name and action names. Names drop the
// accelerator ampersand: "&Next >" gives "Next >".
TEST_F(AccessModel, RolesNamesAndActionsOfEachKindOfControl) {
  struct Case {
    TControl* control;
    TAccessRole role;
    std::string name;
    std::vector<std::string> actions;
  };
  auto* button = Add<TButton>("&Next >");
  auto* check = Add<TCheckBox>("&Remember");
  auto* radio = Add<TRadioButton>("Option &A");
  auto* label = Add<TLabel>("&Name:");
  auto* edit = Add<TEdit>("Ann");
  auto* memo = Add<TMemo>();
  auto* list = Add<TListBox>();
  auto* bar = Add<TProgressBar>();
  auto* track = Add<TTrackBar>();
  auto* panel = Add<TPanel>("Panel1");
  auto* bevel = Add<TBevel>();
  // The edit is then named by this label, "Name:" with its colon, rather than by its own caption
  // "Ann".
  label->SetFocusControl(edit);
  const Case cases[] = {
      {form.get(), TAccessRole::Frame, "Setup", {}},
      {button, TAccessRole::PushButton, "Next >", {"click"}},
      {check, TAccessRole::CheckBox, "Remember", {"toggle"}},
      {radio, TAccessRole::RadioButton, "Option A", {"click"}},
      {label, TAccessRole::Label, "Name:", {"press"}},
      {edit, TAccessRole::Text, "Name:", {}},  // named by the label that focuses it
      {memo, TAccessRole::Text, "", {}},
      {list, TAccessRole::List, "", {}},
      {bar, TAccessRole::ProgressBar, "", {}},
      {track, TAccessRole::Slider, "", {}},
      {panel, TAccessRole::Panel, "Panel1", {}},
      {bevel, TAccessRole::Separator, "", {}},
  };
  for (const Case& c : cases) {
    // On a failure, reports which control's row failed.
    SCOPED_TRACE(c.control->ClassName());
    EXPECT_EQ(RoleOf(*c.control), c.role);
    EXPECT_EQ(NameOf(*c.control), c.name);
    EXPECT_EQ(ActionsOf(*c.control), c.actions);
  }
  // The index of a form's labels names as the search does.
  TLabelIndex labels = LabelsOf(*form);
  // A prebuilt label index must give the same name as searching the form.
  EXPECT_EQ(NameOf(*edit, &labels), "Name:");
}

TEST_F(AccessModel, AWizardPageIsAPanelNamedByItsTitle) {
  // A wizard page is named by its Title, not by a caption.
  auto* page = new vx::TvxWizardPage(form.get());
  page->SetParent(form.get());
  page->SetTitle("Step 2");
  EXPECT_EQ(RoleOf(*page), TAccessRole::Panel);
  EXPECT_EQ(NameOf(*page), "Step 2");
}

TEST_F(AccessModel, StatesFollowTheControls) {
  auto* button = Add<TButton>("OK");
  auto* check = Add<TCheckBox>("Grayed");
  auto* edit = Add<TEdit>();
  auto* hidden = Add<TPanel>();
  auto* inner = Add<TButton>("Inner", hidden);
  // Each setter here should show up as one state checked below.
  button->SetDefault(true);
  check->SetState(cbGrayed);
  edit->SetReadOnly(true);
  hidden->SetVisible(false);
  form->Show();
  button->SetFocus();

  TAccessStates s = StatesOf(*button);
  // On a failure, prints the state as its number.
  for (TAccessState state : {TAccessState::Enabled, TAccessState::Sensitive, TAccessState::Focusable,
                             TAccessState::Focused, TAccessState::Default, TAccessState::Showing})
    EXPECT_TRUE(Has(s, state)) << static_cast<int>(state);
  EXPECT_TRUE(Has(StatesOf(*check), TAccessState::Indeterminate));
  EXPECT_FALSE(Has(StatesOf(*check), TAccessState::Checked));
  // A read-only edit loses Editable but stays SingleLine.
  EXPECT_FALSE(Has(StatesOf(*edit), TAccessState::Editable));
  EXPECT_TRUE(Has(StatesOf(*edit), TAccessState::SingleLine));
  // The inner button is Visible by its own flag but not Showing, because its parent panel is
  // hidden.
  EXPECT_TRUE(Has(StatesOf(*inner), TAccessState::Visible));
  EXPECT_FALSE(Has(StatesOf(*inner), TAccessState::Showing));
  button->SetEnabled(false);
  EXPECT_FALSE(Has(StatesOf(*button), TAccessState::Enabled));
  // A form opened with Show is not modal. Of the form's four direct controls, the hidden panel is
  // left out.
  EXPECT_FALSE(Has(StatesOf(*form), TAccessState::Modal));
  // Hidden controls are no children.
  EXPECT_EQ(ChildrenOf(*form).size(), 3u);
}

TEST_F(AccessModel, ActionsGoThroughTheInputQueue) {
  auto* check = Add<TCheckBox>("Remember");
  check->SetBounds(10, 10, 100, 20);
  form->Show();
  DoAction(*check, 0);
  // DoAction only queues the input, so the box changes only after the queue is processed.
  EXPECT_FALSE(check->Checked()) << "an action waits for the message loop";
  Application->ProcessMessages();
  EXPECT_TRUE(check->Checked());
}

TEST_F(AccessModel, ValuesOfBars) {
  auto* track = Add<TTrackBar>();
  track->SetMax(20);
  track->SetPosition(5);
  auto* edit = Add<TEdit>();
  ASSERT_TRUE(ValueOf(*track));
  EXPECT_EQ(*ValueOf(*track), (TAccessValue{0, 20, 5, 1}));
  // A fractional 7.4 lands on position 7.
  SetValue(*track, 7.4);
  EXPECT_EQ(track->Position(), 7);
  // An edit offers text but no value, and a track bar the reverse.
  EXPECT_FALSE(ValueOf(*edit));
  EXPECT_FALSE(HasText(*track));
  EXPECT_TRUE(HasText(*edit));
}

// ---- the ATK objects: what Sync announces ----------------------------------

struct Heard {
  // Collects each heard signal as a line of text for comparison.
  std::vector<std::string> events;
};

// Recorded as "<object name> <state> on" or "... off".
void OnState(AtkObject* object, const gchar* name, gboolean on, gpointer data) {
  static_cast<Heard*>(data)->events.push_back(std::string(atk_object_get_name(object)) + " " + name +
                                              (on ? " on" : " off"));
}
void OnInsert(AtkObject*, gint at, gint length, const gchar* text, gpointer data) {
  // Recorded as "insert <offset> <length> <text>"; removals are recorded the same way.
  static_cast<Heard*>(data)->events.push_back("insert " + std::to_string(at) + " " + std::to_string(length) + " " + text);
}
void OnRemove(AtkObject*, gint at, gint length, const gchar* text, gpointer data) {
  static_cast<Heard*>(data)->events.push_back("remove " + std::to_string(at) + " " + std::to_string(length) + " " + text);
}
void OnProperty(AtkObject* object, AtkPropertyValues* values, gpointer data) {
  // Only accessible-name changes are recorded.
  if (std::string(values->property_name) == "accessible-name")
    static_cast<Heard*>(data)->events.push_back(std::string("name ") + atk_object_get_name(object));
}

TEST_F(AccessModel, SyncAnnouncesFocusStateTextAndNameChanges) {
  auto* label = Add<TLabel>("&City:");
  auto* edit = Add<TEdit>("Bern");
  auto* next = Add<TButton>("Next");
  label->SetFocusControl(edit);
  form->Show();
  next->SetFocus();
  Heard heard;  // hears the tree's objects go too
  // The form at 100,50 on a screen of twice the density.
  TAccessTree tree([](TCustomForm&, TPoint At) { return TPoint{100 + 2 * At.X, 50 + 2 * At.Y}; });
  tree.FormShown(*form);
  // The first Sync builds the nodes; the handlers are connected after it, so only later changes
  // are heard.
  tree.Sync();
  for (TControl* c : std::vector<TControl*>{edit, next, form.get()}) {
    AtkObject* atk = tree.NodeOf(*c).Atk;
    g_signal_connect(atk, "state-change", G_CALLBACK(OnState), &heard);
    g_signal_connect(atk, "property-change", G_CALLBACK(OnProperty), &heard);
  }
  g_signal_connect(tree.NodeOf(*edit).Atk, "text-insert", G_CALLBACK(OnInsert), &heard);
  g_signal_connect(tree.NodeOf(*edit).Atk, "text-remove", G_CALLBACK(OnRemove), &heard);

  tree.Sync();
  EXPECT_TRUE(heard.events.empty()) << "nothing changed, nothing is said";

  edit->SetFocus();
  edit->SetText("Basel");
  next->SetEnabled(false);
  form->SetCaption("Where");
  tree.Sync();
  // "Bern" to "Basel" keeps the shared "B", so the change is a removal of 3 characters "ern" at 1
  // and an insertion of 4 characters "asel" at 1. The edit is heard as "City:", the name given by
  // its label.
  std::vector<std::string> expected{"name Where", "remove 1 3 ern", "insert 1 4 asel", "Next enabled off",
                                    "Next sensitive off", "Next focused off", "City: focused on"};
  auto has = [&](const std::string& e) { return std::find(heard.events.begin(), heard.events.end(), e) != heard.events.end(); };
  for (const std::string& e : expected) EXPECT_TRUE(has(e)) << e;
  // The old focus is let go before the new one is taken.
  auto off = std::find(heard.events.begin(), heard.events.end(), "Next focused off");
  auto on = std::find(heard.events.begin(), heard.events.end(), "City: focused on");
  // The focus leaving Next must be announced before the focus reaching the edit.
  EXPECT_LT(off, on);

  // The extents are on the screen, from where the display puts the form, in
  // the screen's pixels; in the window, from its top left.
  gint x, y, w, h;
  edit->SetBounds(10, 20, 80, 21);
  atk_component_get_extents(ATK_COMPONENT(tree.NodeOf(*edit).Atk), &x, &y, &w, &h, ATK_XY_SCREEN);
  // Bounds 10,20,80,21 map to x = 100 + 2·10 = 120, y = 50 + 2·20 = 90, and a doubled size of 160
  // by 42.
  EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{120, 90, 160, 42}));
  atk_component_get_extents(ATK_COMPONENT(tree.NodeOf(*edit).Atk), &x, &y, &w, &h, ATK_XY_WINDOW);
  // Window coordinates use the same doubling without the screen offset, plus twice the menu bar's
  // height in y.
  EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{20, 40 + 2 * form->MenuBarHeight(), 160, 42}));
  // Text through the Text interface, in characters.
  AtkText* text = ATK_TEXT(tree.NodeOf(*edit).Atk);
  // Characters 1 up to 3 of "Basel" give "as"; the returned copy must be freed with g_free.
  gchar* piece = atk_text_get_text(text, 1, 3);
  EXPECT_STREQ(piece, "as");
  g_free(piece);
}

TEST_F(AccessModel, AGoneControlIsDefunctAndLeavesItsParent) {
  auto* panel = Add<TPanel>();
  auto* button = Add<TButton>("Gone", panel);
  form->Show();
  TAccessTree tree([](TCustomForm&, TPoint At) { return At; });
  tree.FormShown(*form);
  AtkObject* atk = tree.NodeOf(*button).Atk;
  AtkObject* parent = tree.NodeOf(*panel).Atk;
  // An extra reference keeps the ATK object alive after its control is deleted, so that its
  // DEFUNCT state can still be read.
  g_object_ref(atk);
  EXPECT_EQ(atk_object_get_n_accessible_children(parent), 1);
  delete button;
  tree.Sync();
  EXPECT_EQ(atk_object_get_n_accessible_children(parent), 0);
  // The state set is returned with a reference of its own, which is dropped below.
  AtkStateSet* states = atk_object_ref_state_set(atk);
  EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_DEFUNCT));
  g_object_unref(states);
  g_object_unref(atk);
}

}  // namespace
