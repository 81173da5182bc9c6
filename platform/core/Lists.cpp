/*
 * Implements the index-checked pointer list and the string list with optional objects. Every index
 * check goes through CheckListIndex, which raises the list's own exception type. Each TStringList
 * mutation ends in Changed. Changed either fires OnChange at once or, between BeginUpdate and
 * EndUpdate, records a pending change that the outermost EndUpdate fires once. TStringList also
 * publishes a defined Strings property that reads and writes the strings as a list value for form
 * descriptions.
 */
#include "platform/core/Lists.h"

#include "platform/core/Reflection.h"

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"

#include <algorithm>

namespace vcl {

VCL_PUBLISHED(TStrings) {}

VCL_PUBLISHED(TStringList) {
  p.Defined(
      "Strings",
      [](const TStringList& list) {
        std::vector<TFormValue> items;
        items.reserve(static_cast<std::size_t>(list.Count()));
        for (int i = 0; i < list.Count(); ++i) items.push_back(TFormValue::String(list.Strings(i)));
        return TFormValue::List(std::move(items));
      },
      [](TStringList& list, const TFormValue& value) {
        if (value.kind != TValueKind::List) detail::InvalidPropertyValue();
        // Every item is checked before the list is cleared, so a bad value raises and leaves the
        // list as it was. The update bracket makes the rebuild fire OnChange only once.
        for (const TFormValue& item : value.list)
          if (item.kind != TValueKind::String) detail::InvalidPropertyValue();
        list.BeginUpdate();
        list.Clear();
        for (const TFormValue& item : value.list) list.Add(item.text);
        list.EndUpdate();
      });
}

void TStringList::Assign(TPersistent* Source) {
  if (auto* other = dynamic_cast<TStringList*>(Source)) {
    // Assigning a list to itself does nothing. A source of another class goes to
    // TPersistent::Assign.
    if (other != this) AssignStrings(*other);
    return;
  }
  TPersistent::Assign(Source);
}

namespace {

template <typename E>
void CheckListIndex(int index, int count) {
  if (index < 0 || index >= count) throw E(Format("List index out of bounds (%d)", {index}));
}

template <typename T>
void MoveElement(std::vector<T>& items, int curIndex, int newIndex) {
  auto begin = items.begin();
  // Example: with A B C D, moving 1 to 3 rotates B past C and D, giving A C D B. Moving 3 to 1
  // rotates D ahead of B and C, giving A D B C. Equal indices rotate nothing.
  if (curIndex < newIndex) std::rotate(begin + curIndex, begin + curIndex + 1, begin + newIndex + 1);
  else std::rotate(begin + newIndex, begin + curIndex, begin + curIndex + 1);
}

bool LessText(std::string_view a, std::string_view b) {
  // Compares character by character after UpCase. A string that is a prefix of another sorts
  // first.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return UpCase(x) < UpCase(y); });
}

}  // namespace

// ---------------------------------------------------------------------------
// TList

void TList::CheckIndex(int index) const { CheckListIndex<EListError>(index, Count()); }

void* TList::Get(int index) const {
  CheckIndex(index);
  return FItems[index];
}

void TList::Put(int index, void* item) {
  CheckIndex(index);
  FItems[index] = item;
}

int TList::Add(void* item) {
  FItems.push_back(item);
  return Count() - 1;
}

void TList::Insert(int index, void* item) {
  // Checked against Count + 1 so that the position just past the end is allowed.
  CheckListIndex<EListError>(index, Count() + 1);
  FItems.insert(FItems.begin() + index, item);
}

void TList::Delete(int index) {
  CheckIndex(index);
  FItems.erase(FItems.begin() + index);
}

int TList::Remove(void* item) {
  int index = IndexOf(item);
  if (index >= 0) Delete(index);
  return index;
}

// Relies on Remove returning -1 for an absent item. A null item found in the list also yields
// nullptr.
void* TList::Extract(void* item) { return Remove(item) >= 0 ? item : nullptr; }

int TList::IndexOf(const void* item) const {
  auto found = std::find(FItems.begin(), FItems.end(), item);
  return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

void TList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  std::swap(FItems[index1], FItems[index2]);
}

void TList::Move(int curIndex, int newIndex) {
  CheckIndex(curIndex);
  CheckIndex(newIndex);
  MoveElement(FItems, curIndex, newIndex);
}

// ---------------------------------------------------------------------------
// TStringList

void TStringList::CheckIndex(int index) const { CheckListIndex<EStringListError>(index, Count()); }

bool TStringList::SameString(std::string_view a, std::string_view b) const {
  return FCaseSensitive ? a == b : SameText(a, b);
}

void TStringList::Changed() {
  if (FUpdateCount > 0) FChangedInUpdate = true;
  else if (FOnChange) FOnChange();
}

void TStringList::EndUpdate() {
  // An unmatched EndUpdate raises instead of letting the count go negative. Only the count
  // reaching zero fires the deferred change.
  if (FUpdateCount == 0) throw EStringListError("EndUpdate without a matching BeginUpdate");
  if (--FUpdateCount == 0 && FChangedInUpdate) {
    FChangedInUpdate = false;
    Changed();
  }
}

const std::string& TStringList::Strings(int index) const {
  CheckIndex(index);
  return FEntries[index].FString;
}

void TStringList::Put(int index, std::string s) {
  CheckIndex(index);
  FEntries[index].FString = std::move(s);
  Changed();
}

TObject* TStringList::Objects(int index) const {
  CheckIndex(index);
  return FEntries[index].FObject;
}

void TStringList::PutObject(int index, TObject* object) {
  CheckIndex(index);
  FEntries[index].FObject = object;
  Changed();
}

int TStringList::Add(std::string s) { return AddObject(std::move(s), nullptr); }

int TStringList::AddObject(std::string s, TObject* object) {
  FEntries.push_back({std::move(s), object});
  Changed();
  return Count() - 1;
}

void TStringList::Insert(int index, std::string s) { InsertObject(index, std::move(s), nullptr); }

void TStringList::InsertObject(int index, std::string s, TObject* object) {
  CheckListIndex<EStringListError>(index, Count() + 1);
  FEntries.insert(FEntries.begin() + index, {std::move(s), object});
  Changed();
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  FEntries.erase(FEntries.begin() + index);
  Changed();
}

void TStringList::Clear() {
  // An already empty list fires no change.
  if (FEntries.empty()) return;
  FEntries.clear();
  Changed();
}

int TStringList::IndexOf(std::string_view s) const {
  auto found = std::find_if(FEntries.begin(), FEntries.end(),
                            [&](const TEntry& e) { return SameString(e.FString, s); });
  return found == FEntries.end() ? -1 : static_cast<int>(found - FEntries.begin());
}

int TStringList::IndexOfObject(const TObject* object) const {
  auto found =
      std::find_if(FEntries.begin(), FEntries.end(), [&](const TEntry& e) { return e.FObject == object; });
  return found == FEntries.end() ? -1 : static_cast<int>(found - FEntries.begin());
}

void TStringList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  std::swap(FEntries[index1], FEntries[index2]);
  Changed();
}

void TStringList::Move(int curIndex, int newIndex) {
  CheckIndex(curIndex);
  CheckIndex(newIndex);
  // Unlike TList::Move, equal indices return early here so that no change is reported.
  if (curIndex == newIndex) return;
  MoveElement(FEntries, curIndex, newIndex);
  Changed();
}

void TStringList::Sort() {
  // Fewer than two entries cannot change order, so no change fires.
  if (Count() < 2) return;
  std::stable_sort(FEntries.begin(), FEntries.end(), [this](const TEntry& a, const TEntry& b) {
    return FCaseSensitive ? a.FString < b.FString : LessText(a.FString, b.FString);
  });
  Changed();
}

std::string TStringList::Text() const {
  std::string text;
  // An empty list gives an empty string; otherwise the text always ends in a line break.
  for (const TEntry& e : FEntries) text += e.FString + '\n';
  return text;
}

void TStringList::SetText(std::string_view text) {
  std::vector<TEntry> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    lines.push_back({std::string(text.substr(start, end - start)), nullptr});
    // Steps over a two-character "\r\n" or a single break character. Example: "a\r\nb\n" yields a
    // then b, with start going 0, 3, 5. "a\r\r" yields a and an empty line. At the end of the
    // text, substr is empty and start passes the size, ending the loop.
    start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  // Replacing the entries wholesale drops every object. Changed fires even when the text was
  // empty.
  FEntries = std::move(lines);
  Changed();
}

void TStringList::AssignStrings(const TStringList& source) {
  if (&source == this) return;
  // Only object pointers are copied, not the objects, since the list owns none.
  FEntries = source.FEntries;
  Changed();
}

}  // namespace vcl
