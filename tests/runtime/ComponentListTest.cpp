/*
 * These tests cover TvxComponentList, a list of component references kept as names in a string
 * list (Components()) with each name's component as its object, and resolved against the list's
 * owner. A fixture form owns the list and two components, A and B, and OnInsert is routed to
 * TListForm::ListInsert, which records each insertion as "Name@index". The tests check adding and
 * inserting, removal through owner notifications, index errors, the setters, walking the entries,
 * and assigning to other lists. Form streaming is tested too: stored names are looked up once in
 * Loaded, and current names are written back out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/FormReader.h"
#include "platform/core/FormText.h"
#include "platform/core/FormWriter.h"
#include "platform/core/Reflection.h"
#include "runtime/vxComponentList.h"

using namespace vcl;
using namespace vx;

namespace {

// This class stands in for a form. Its published List field lets the form reader hand back the
// list it creates, and ListInsert is the handler stored as OnInsert.
class TListForm : public TComponent {
  VCL_CLASS(TListForm, TComponent)

public:
  using TComponent::TComponent;
  TvxComponentList* List = nullptr;
  std::vector<std::string> inserted;

  void ListInsert(TvxComponentList* Sender, TComponent* Comp) {
    // GetIndexOf returns the first entry of a component, so a second Add of A, placed at index 1,
    // still records "A@0". Likewise, B inserted at 3 records "B@0" because a B already sits at 0.
    inserted.push_back(Comp->Name() + "@" + std::to_string(Sender->GetIndexOf(Comp)));
  }
};

// The field name has to match the object name "List" for the reader to fill it. The method entry
// is what lets OnInsert appear as "ListInsert" in form text.
VCL_PUBLISHED(TListForm) {
  p.Field("List", &TListForm::List);
  p.Method("ListInsert", &TListForm::ListInsert);
}

TComponent* Named(TComponent* owner, const std::string& name) {
  auto* c = new TComponent(owner);
  c->SetName(name);
  return c;
}

// Members are built in declaration order, so the form exists before the list and both components
// are created with it as owner. Names and the event are set in the constructor body.
struct ListFixture : ::testing::Test {
  TListForm form{nullptr};
  TvxComponentList* list = new TvxComponentList(&form);
  TComponent* a = Named(&form, "A");
  TComponent* b = Named(&form, "B");
  ListFixture() {
    form.SetName("Form");
    list->SetName("List");
    list->SetOnInsert(TvxComponentListInsertNotifyEvent(&form, &TListForm::ListInsert));
  }
  std::vector<TComponent*> Items() const {
    std::vector<TComponent*> items;
    for (int i = 0; i < list->GetCount(); ++i) items.push_back(list->GetItems(i));
    return items;
  }
};

// GetItems(0) on an empty list gives nullptr rather than raising, unlike the negative index in the
// bad-index test. An empty list writes only its OnInsert and no Components.Strings.
TEST_F(ListFixture, AnEmptyListHasNoEntriesAndIsNotStored) {
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(list->GetItems(0), nullptr);
  int calls = 0;
  struct Counter : TObject {
    int* calls;
    void Visit(TComponent*) { ++*calls; }
  } counter;
  counter.calls = &calls;
  list->ForEach(TCompProc(&counter, &Counter::Visit));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(FormToText(WriteComponentToDescription(&form)),
            "object Form: TListForm\n"
            "  object List: TvxComponentList\n"
            "    OnInsert = ListInsert\n"
            "  end\n"
            "  object A: TComponent\n"
            "  end\n"
            "  object B: TComponent\n"
            "  end\n"
            "end\n");
}

// An index equal to the count is valid for Insert and appends.
TEST_F(ListFixture, AddAndInsertRaiseOnInsertWithTheEntryInPlace) {
  EXPECT_EQ(list->Add(a), 0);
  EXPECT_EQ(list->Add(a), 1);
  list->Insert(0, b);
  list->Insert(3, b);  // at the count: appends
  EXPECT_EQ(Items(), (std::vector<TComponent*>{b, a, a, b}));
  EXPECT_EQ(form.inserted, (std::vector<std::string>{"A@0", "A@0", "B@0", "B@0"}));
  EXPECT_EQ(list->GetIndexOf(a), 1);
  EXPECT_TRUE(list->GetExists(b));
  EXPECT_FALSE(list->GetExists(list));
}

// Deleting A sends its owner's removal notice, which drops both of A's entries and leaves only B.
TEST_F(ListFixture, RemovingAComponentFromItsOwnerDropsEveryEntryOfIt) {
  list->Add(a);
  list->Add(b);
  list->Add(a);
  delete a;
  EXPECT_EQ(Items(), std::vector<TComponent*>{b});
}

// Once no entry of A is left, Remove raises the string-list error.
TEST_F(ListFixture, RemoveDropsOnlyTheFirstEntry) {
  list->Add(a);
  list->Add(b);
  list->Add(a);
  list->Remove(a);
  EXPECT_EQ(Items(), (std::vector<TComponent*>{b, a}));
  list->Remove(a);
  EXPECT_THROW(list->Remove(a), EStringListError);
}

// With one entry, index 1 is valid for Insert but not for SetItems or Delete, so Insert's first
// bad index is 2. Each failure leaves the entries and the event log untouched.
TEST_F(ListFixture, BadIndicesRaiseTheStringListErrorAndChangeNothing) {
  list->Add(a);
  form.inserted.clear();
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {"GetItems(-1)", [&] { list->GetItems(-1); }, "List index out of bounds (-1)"},
      {"SetItems(1)", [&] { list->SetItems(1, b); }, "List index out of bounds (1)"},
      {"Delete(1)", [&] { list->Delete(1); }, "List index out of bounds (1)"},
      {"Insert(2)", [&] { list->Insert(2, b); }, "List index out of bounds (2)"},
      {"Insert(-1)", [&] { list->Insert(-1, b); }, "List index out of bounds (-1)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const EStringListError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
  EXPECT_EQ(Items(), std::vector<TComponent*>{a});
  EXPECT_TRUE(form.inserted.empty());
}

// SetItems stores B's current name alongside the object and fires no OnInsert.
TEST_F(ListFixture, SetItemsTakesTheCurrentNameWithoutAnEvent) {
  list->Add(a);
  form.inserted.clear();
  list->SetItems(0, b);
  EXPECT_EQ(list->Components()->Strings(0), "B");
  EXPECT_EQ(list->GetItems(0), b);
  EXPECT_TRUE(form.inserted.empty());
}

// Names are looked up in the owner without regard to case, so "b" finds B while "Missing" becomes
// a null entry. The objects in the source list are ignored, and a null list raises EConvertError,
// leaving both entries.
TEST_F(ListFixture, SetListCopiesNamesAndLooksThemUpInTheOwner) {
  TStringList names;
  names.AddObject("b", a);  // the object that came along is not kept
  names.AddObject("Missing", a);
  list->SetList(&names);
  EXPECT_EQ(Items(), (std::vector<TComponent*>{b, nullptr}));
  EXPECT_TRUE(list->GetExists(nullptr));
  EXPECT_EQ(names.Objects(0), a) << "the caller keeps its list";
  EXPECT_THROW(list->SetList(nullptr), EConvertError);
  EXPECT_EQ(list->GetCount(), 2);
}

// The callback clears the list on its first visit, yet B is still visited, because ForEach walks a
// copy taken beforehand.
TEST_F(ListFixture, ForEachWalksACopyEvenWhenTheCallbackEmptiesTheList) {
  list->Add(a);
  list->Add(b);
  struct Walker : TObject {
    TvxComponentList* list;
    std::vector<TComponent*> seen;
    void Visit(TComponent* c) {
      seen.push_back(c);
      list->Clear();
    }
  } walker;
  walker.list = list;
  list->ForEach(TCompProc(&walker, &Walker::Visit));
  EXPECT_EQ(walker.seen, (std::vector<TComponent*>{a, b}));
}

// Assign copies entries to another component list without raising OnInsert. A plain string list
// that assigns from it is left empty and does not throw.
TEST_F(ListFixture, AssignToCopiesIntoAnotherListOnlyAndSilently) {
  list->Add(a);
  list->Add(b);
  TvxComponentList other(&form);
  other.SetOnInsert(list->OnInsert());
  form.inserted.clear();
  other.Assign(list);
  EXPECT_EQ(other.GetCount(), 2);
  EXPECT_EQ(other.GetItems(1), b);
  EXPECT_TRUE(form.inserted.empty());
  TStringList unrelated;
  EXPECT_NO_THROW(unrelated.Assign(list)) << "any other destination is left alone";
  EXPECT_EQ(unrelated.Count(), 0);
}

// Only an opRemove for a listed component changes the list, so a stranger's removal, an insert
// notice and the list's own removal all leave it as it was.
TEST_F(ListFixture, NoticesOfOtherKindsChangeNothing) {
  list->Add(a);
  TComponent stranger(nullptr);
  list->Notification(&stranger, opRemove);
  list->Notification(a, opInsert);
  list->Notification(list, opRemove);
  EXPECT_EQ(Items(), std::vector<TComponent*>{a});
}

// A form naming three components, the middle one missing, in another case.
const char* const kStoredList =
    "object ListForm: TListForm\n"
    "  object First: TComponent\n"
    "  end\n"
    "  object Third: TComponent\n"
    "  end\n"
    "  object List: TvxComponentList\n"
    "    Components.Strings = (\n"
    "      'first'\n"
    "      'Second'\n"
    "      'THIRD')\n"
    "  end\n"
    "end\n";

// On load, 'first' and 'THIRD' resolve to First and Third regardless of case, and 'Second' stays
// null.
TEST(TvxComponentList, ResolvesStoredNamesOnceWhenLoaded) {
  TListForm form(nullptr);
  ReadComponentFromDescription(ParseFormText(kStoredList), &form);
  TvxComponentList* list = form.List;
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 3);
  EXPECT_EQ(list->GetItems(0), form.FindComponent("First"));
  EXPECT_EQ(list->GetItems(1), nullptr);
  EXPECT_EQ(list->GetItems(2), form.FindComponent("Third"));
  EXPECT_TRUE(list->GetExists(nullptr));

  // A second Loaded leaves entries changed in code alone.
  list->SetItems(1, form.FindComponent("First"));
  // The entry now has the name First but a null object. The second Loaded leaves it null, which
  // shows names are resolved only on the first load.
  list->Components()->PutObject(1, nullptr);
  list->Loaded();
  EXPECT_EQ(list->GetItems(1), nullptr);
}

// Resolved entries are written under their components' current names, so 'first' becomes 'First'
// and 'THIRD' becomes 'Renamed', while the unresolved 'Second' is written as it was read.
TEST(TvxComponentList, StoresCurrentNamesAndKeepsUnresolvedOnes) {
  TListForm form(nullptr);
  ReadComponentFromDescription(ParseFormText(kStoredList), &form);
  form.FindComponent("Third")->SetName("Renamed");
  std::string text = FormToText(WriteComponentToDescription(&form));
  EXPECT_NE(text.find("    Components.Strings = (\n"
                      "      'First'\n"
                      "      'Second'\n"
                      "      'Renamed')\n"),
            std::string::npos)
      << text;
}

}  // namespace
