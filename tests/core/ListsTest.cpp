/*
 * Exercises the pointer list TList and the string list TStringList through gtest cases that check
 * ordering, searching, sorting, text splitting, change notification and index errors. Table-driven
 * tests pair a label with a lambda: MessageOf runs each lambda and returns the caught exception's
 * message so a row can compare exact text, and SCOPED_TRACE names the failing row. StringsOf
 * snapshots a string list into a std::vector for whole-list comparisons. Each test builds its own
 * lists, so the only state shared between tests is the gTokens array that Obj hands out addresses
 * into.
 */
#include "platform/core/Lists.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace vcl;

namespace {

// The message of the E an action raises, or a marker when it raises none.
template <typename E>
std::string MessageOf(const std::function<void()>& action) {
  // Only E is caught, so any other exception leaves the test and fails it. An action that throws
  // nothing yields the marker, which never equals an expected message.
  try {
    action();
  } catch (const E& e) {
    return e.Message();
  }
  return "<no exception>";
}

// One row of an index-error table: a label for the trace, the action expected to throw, and the
// exact message it must carry.
struct TIndexErrorCase {
  const char* what;
  std::function<void()> action;
  const char* message;
};

// Reads through Count and Strings, so every whole-list comparison also exercises those accessors.
std::vector<std::string> StringsOf(const TStringList& list) {
  std::vector<std::string> r;
  for (int i = 0; i < list.Count(); ++i) r.push_back(list.Strings(i));
  return r;
}

// Distinct stand-in objects; the lists never dereference them.
int gTokens[4];
// Casting addresses of int slots gives four distinct non-null pointers without constructing any
// TObject. It is valid only for i from 0 to 3.
TObject* Obj(int i) { return reinterpret_cast<TObject*>(&gTokens[i]); }

}  // namespace

TEST(TListTest, KeepsPointersInOrder) {
  int a = 0, b = 0, c = 0, d = 0;
  TList list;
  // Add returns the index of the new item, here 0 and then 1.
  EXPECT_EQ(list.Add(&a), 0);
  EXPECT_EQ(list.Add(&c), 1);
  // Inserting at 1 shifts c to index 2, giving a b c. The next insert at 3 equals Count, the one
  // position past the end that Insert accepts.
  list.Insert(1, &b);
  list.Insert(3, &d);  // Count appends
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.First(), &a);
  EXPECT_EQ(list.Last(), &d);
  EXPECT_EQ(list.Items(1), &b);
  EXPECT_EQ(list.IndexOf(&c), 2);
  // IndexOf compares pointer values, and nullptr was never added, so the search reports -1.
  EXPECT_EQ(list.IndexOf(nullptr), -1);

  // Move takes the item out of its slot and reinserts it at the target index, so moving 0 to 3 in
  // a b c d gives b c d a rather than a swap.
  list.Move(0, 3);  // b c d a
  EXPECT_EQ(list.Get(0), &b);
  EXPECT_EQ(list.Get(3), &a);
  list.Move(3, 1);  // b a c d
  EXPECT_EQ(list.Get(1), &a);
  EXPECT_EQ(list.Get(2), &c);
  // Exchange swaps only the two slots, unlike Move, which shifts the items between them.
  list.Exchange(0, 3);  // d a c b
  EXPECT_EQ(list.First(), &d);
  EXPECT_EQ(list.Last(), &b);
  // Put overwrites slot 1 without shifting and leaves c twice, so the next removal can show that
  // only the first match goes.
  list.Put(1, &c);  // d c c b

  // Remove returns the index it removed from, and the second c slides down into index 1. Removing
  // an absent pointer returns -1 and leaves the list alone.
  EXPECT_EQ(list.Remove(&c), 1);  // first occurrence only
  EXPECT_EQ(list.IndexOf(&c), 1);
  EXPECT_EQ(list.Remove(&a), -1);
  // Extract returns the pointer it took out, or nullptr once none is left, instead of an index.
  EXPECT_EQ(list.Extract(&b), &b);
  EXPECT_EQ(list.Extract(&b), nullptr);
  list.Delete(0);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.First(), &c);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(TListTest, BadIndexRaisesEListError) {
  int a = 0;
  TList list;
  TList empty;
  list.Add(&a);
  list.Add(&a);
  // Every bound is checked against Count 2. Get, Put, Delete and Exchange accept 0 and 1, Insert
  // also accepts 2, and Move checks both ends and reports whichever is out of range. On an empty
  // list First reports index 0 and Last reports Count-1, which is -1.
  const std::vector<TIndexErrorCase> cases = {
      {"Get(-1)", [&] { list.Get(-1); }, "List index out of bounds (-1)"},
      {"Get(Count)", [&] { list.Get(2); }, "List index out of bounds (2)"},
      {"Put", [&] { list.Put(5, &a); }, "List index out of bounds (5)"},
      {"Insert beyond Count", [&] { list.Insert(3, &a); }, "List index out of bounds (3)"},
      {"Insert(-1)", [&] { list.Insert(-1, &a); }, "List index out of bounds (-1)"},
      {"Delete", [&] { list.Delete(2); }, "List index out of bounds (2)"},
      {"Exchange", [&] { list.Exchange(0, 9); }, "List index out of bounds (9)"},
      {"Move from", [&] { list.Move(7, 0); }, "List index out of bounds (7)"},
      {"Move to", [&] { list.Move(0, 2); }, "List index out of bounds (2)"},
      {"First of empty", [&] { empty.First(); }, "List index out of bounds (0)"},
      {"Last of empty", [&] { empty.Last(); }, "List index out of bounds (-1)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MessageOf<EListError>(c.action), c.message);
  }
  // Failed calls must leave the list unchanged, including the Insert and Put rows.
  EXPECT_EQ(list.Count(), 2);
}

TEST(TStringListTest, StringsWithObjects) {
  TStringList list;
  // A string added without an object carries nullptr, as checked for index 1 below.
  EXPECT_EQ(list.Add("beta"), 0);
  EXPECT_EQ(list.AddObject("Alpha", Obj(1)), 1);
  list.InsertObject(0, "gamma", Obj(2));
  // Inserting at Count 3 appends, and the second "beta" is kept, so the list accepts duplicates.
  list.Insert(3, "beta");  // Count appends; duplicates are kept
  EXPECT_EQ(StringsOf(list), (std::vector<std::string>{"gamma", "beta", "Alpha", "beta"}));
  EXPECT_EQ(list.Objects(0), Obj(2));
  EXPECT_EQ(list.Objects(1), nullptr);
  EXPECT_EQ(list.IndexOfObject(Obj(1)), 2);
  EXPECT_EQ(list.IndexOfObject(Obj(3)), -1);

  // IndexOf ignores case by default, so "ALPHA" finds "Alpha", and "Beta" finds the first "beta"
  // at 1 rather than the one at 3.
  EXPECT_EQ(list.IndexOf("ALPHA"), 2);
  EXPECT_EQ(list.IndexOf("Beta"), 1);
  EXPECT_EQ(list.IndexOf("delta"), -1);
  // With case sensitivity on, only the exact spelling matches. It is switched back off so later
  // lookups use the default rule.
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf("ALPHA"), -1);
  EXPECT_EQ(list.IndexOf("Alpha"), 2);
  list.SetCaseSensitive(false);

  list.Put(1, "delta");
  list.PutObject(1, Obj(3));
  // After Put and PutObject, slot 1 holds delta with Obj(3), and exchanging it with slot 0 moves
  // both together.
  list.Exchange(0, 1);  // objects travel with their strings
  EXPECT_EQ(list.Strings(0), "delta");
  EXPECT_EQ(list.Objects(0), Obj(3));
  // Moving delta from 0 to 3 in delta gamma Alpha beta shifts the other three up one place.
  list.Move(0, 3);
  EXPECT_EQ(StringsOf(list), (std::vector<std::string>{"gamma", "Alpha", "beta", "delta"}));
  EXPECT_EQ(list.Objects(3), Obj(3));
  list.Delete(1);
  EXPECT_EQ(StringsOf(list), (std::vector<std::string>{"gamma", "beta", "delta"}));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

// With case ignored, "b" and "B" compare equal and keep their insertion order, which Obj(0)
// staying ahead of Obj(1) proves. With case sensitivity on, upper-case letters sort before
// lower-case ones.
TEST(TStringListTest, SortIsStableAndFollowsTheCaseRule) {
  TStringList list;
  list.AddObject("b", Obj(0));
  list.AddObject("B", Obj(1));
  list.AddObject("a", Obj(2));
  list.AddObject("C", Obj(3));
  list.Sort();
  EXPECT_EQ(StringsOf(list), (std::vector<std::string>{"a", "b", "B", "C"}));
  EXPECT_EQ(list.Objects(1), Obj(0));
  EXPECT_EQ(list.Objects(2), Obj(1));
  list.SetCaseSensitive(true);
  list.Sort();
  EXPECT_EQ(StringsOf(list), (std::vector<std::string>{"B", "C", "a", "b"}));
}

TEST(TStringListTest, TextJoinsAndSplitsLines) {
  TStringList list;
  list.Add("one");
  list.Add("");
  list.Add("three");
  // Text ends every line with a line feed, the last one included, and an empty string contributes
  // an empty line.
  EXPECT_EQ(list.Text(), "one\n\nthree\n");

  // CR LF, a lone CR and a lone LF each end a line, and a final terminator adds no extra empty
  // line. In "\r\r\n" the first CR ends one empty line and the CR LF pair ends a second.
  const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"\n", {""}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"a\n\r\nb\r\n", {"a", "", "b"}},
      {"a\n\n", {"a", ""}},
      {"\r\r\n", {"", ""}},
  };
  for (const auto& [text, lines] : cases) {
    SCOPED_TRACE(text);
    // A stale string with an object goes in before each SetText, so the checks show that SetText
    // replaces the whole content, objects included.
    list.AddObject("stale", Obj(0));
    list.SetText(text);
    EXPECT_EQ(StringsOf(list), lines);
    EXPECT_EQ(list.IndexOfObject(Obj(0)), -1);
  }
}

TEST(TStringListTest, AssignStringsCopiesStringsAndObjects) {
  TStringList source;
  source.AddObject("x", Obj(1));
  source.Add("y");
  TStringList target;
  target.Add("old");
  // Target's "old" entry is replaced. The later change to source does not reach target, so the
  // strings are copies.
  target.AssignStrings(source);
  source.Put(0, "changed");
  EXPECT_EQ(StringsOf(target), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(target.Objects(0), Obj(1));
  // Assigning a list to itself must keep its two entries rather than losing them.
  target.AssignStrings(target);
  EXPECT_EQ(target.Count(), 2);
}

TEST(TStringListTest, OnChangeFiresOncePerChangeOrUpdate) {
  TStringList list;
  int changes = 0;
  list.SetOnChange([&] { ++changes; });

  // Each mutating call here, Sort and SetText included, must fire OnChange exactly once. The rows
  // run in order on one list, so each row depends on what the earlier rows left.
  const std::vector<std::pair<const char*, std::function<void()>>> eachChanges = {
      {"Add", [&] { list.Add("b"); }},
      {"AddObject", [&] { list.AddObject("a", Obj(0)); }},
      {"Insert", [&] { list.Insert(0, "c"); }},
      {"Put", [&] { list.Put(0, "d"); }},
      {"PutObject", [&] { list.PutObject(0, Obj(1)); }},
      {"Exchange", [&] { list.Exchange(0, 1); }},
      {"Move", [&] { list.Move(0, 2); }},
      {"Sort", [&] { list.Sort(); }},
      {"Delete", [&] { list.Delete(0); }},
      {"SetText", [&] { list.SetText("p\nq\n"); }},
      {"Clear", [&] { list.Clear(); }},
  };
  for (const auto& [what, action] : eachChanges) {
    SCOPED_TRACE(what);
    changes = 0;
    action();
    EXPECT_EQ(changes, 1);
  }

  changes = 0;
  // Clearing an already empty list fires nothing, so the counter is still 0 when the update block
  // begins.
  list.Clear();  // already empty: nothing changes
  // Updates nest: the inner EndUpdate still leaves one level open, and only the outer one fires,
  // once for both Adds.
  list.BeginUpdate();
  list.BeginUpdate();
  list.Add("x");
  list.Add("y");
  list.EndUpdate();
  EXPECT_EQ(changes, 0);
  list.EndUpdate();
  EXPECT_EQ(changes, 1);

  // A Begin/End pair with nothing changed between them fires no event.
  list.BeginUpdate();
  list.EndUpdate();
  EXPECT_EQ(changes, 1);
  // An EndUpdate beyond the matching BeginUpdate calls raises EStringListError with this message.
  EXPECT_EQ(MessageOf<EStringListError>([&] { list.EndUpdate(); }), "EndUpdate without a matching BeginUpdate");
}

TEST(TStringListTest, BadIndexRaisesEStringListError) {
  TStringList list;
  list.Add("a");
  list.Add("b");
  // With Count 2, Insert and InsertObject accept 0 to 2 and every other call accepts 0 to 1. Each
  // message reports the offending index.
  const std::vector<TIndexErrorCase> cases = {
      {"Strings", [&] { list.Strings(2); }, "List index out of bounds (2)"},
      {"Strings(-1)", [&] { list.Strings(-1); }, "List index out of bounds (-1)"},
      {"Objects", [&] { list.Objects(3); }, "List index out of bounds (3)"},
      {"Put", [&] { list.Put(-2, "x"); }, "List index out of bounds (-2)"},
      {"PutObject", [&] { list.PutObject(2, nullptr); }, "List index out of bounds (2)"},
      {"Delete", [&] { list.Delete(5); }, "List index out of bounds (5)"},
      {"Insert beyond Count", [&] { list.Insert(3, "x"); }, "List index out of bounds (3)"},
      {"InsertObject(-1)", [&] { list.InsertObject(-1, "x", nullptr); }, "List index out of bounds (-1)"},
      {"Exchange", [&] { list.Exchange(4, 0); }, "List index out of bounds (4)"},
      {"Move", [&] { list.Move(0, 2); }, "List index out of bounds (2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MessageOf<EStringListError>(c.action), c.message);
  }
  // None of the failed calls may alter the list.
  EXPECT_EQ(StringsOf(list), (std::vector<std::string>{"a", "b"}));
}
