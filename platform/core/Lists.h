#pragma once
// The platform's two workhorse containers: TList, an ordered list of untyped
// pointers, and TStringList, strings each with an optional object. A bad index
// raises EListError (TList) or EStringListError (TStringList) with the message
// "List index out of bounds (<index>)".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Persistent.h"

namespace vcl {


class TList {
public:
  TList() = default;
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;
  virtual ~TList() = default;

  int Count() const { return static_cast<int>(FItems.size()); }
  void* Get(int index) const;
  void Put(int index, void* item);
  void* Items(int index) const { return Get(index); }
  void* First() const { return Get(0); }
  void* Last() const { return Get(Count() - 1); }

  // Returns the new item's index.
  int Add(void* item);
  // An index equal to Count appends.
  void Insert(int index, void* item);
  void Delete(int index);
  // Removes the first occurrence; returns its former index, or -1 if absent.
  int Remove(void* item);
  // Removes the first occurrence and returns it, or nullptr if absent.
  void* Extract(void* item);
  void Clear() { FItems.clear(); }

  int IndexOf(const void* item) const;
  void Exchange(int index1, int index2);
  // Takes the item at curIndex out and puts it back so that it ends at newIndex.
  void Move(int curIndex, int newIndex);

private:
  void CheckIndex(int index) const;

  std::vector<void*> FItems;
};

// What every list of strings is, for code that takes any kind (a property
// editor registered for string-list properties); TStringList is the one kind.
class TStrings : public TPersistent {
  VCL_CLASS(TStrings, TPersistent)
};

// Unsorted, duplicates kept, lookups case-insensitive unless CaseSensitive is
// set. The list does not own its objects. Not copyable: Assign copies the
// strings and objects of another list. Stored in form descriptions as
// `<property>.Strings`, a list of strings, when it is not empty.
class TStringList : public TStrings {
  VCL_CLASS(TStringList, TStrings)

public:
  using TNotifyCallback = std::function<void()>;

  TStringList() = default;
  TStringList(const TStringList&) = delete;
  TStringList& operator=(const TStringList&) = delete;
  ~TStringList() override = default;

  void Assign(TPersistent* Source) override;

  int Count() const { return static_cast<int>(FEntries.size()); }
  // The reference is valid until the list next changes.
  const std::string& Strings(int index) const;
  void Put(int index, std::string s);
  TObject* Objects(int index) const;
  void PutObject(int index, TObject* object);

  // Both return the new string's index.
  int Add(std::string s);
  int AddObject(std::string s, TObject* object);
  // An index equal to Count appends.
  void Insert(int index, std::string s);
  void InsertObject(int index, std::string s, TObject* object);
  void Delete(int index);
  void Clear();

  int IndexOf(std::string_view s) const;
  int IndexOfObject(const TObject* object) const;
  void Exchange(int index1, int index2);
  // Takes the entry at curIndex out and puts it back so that it ends at newIndex.
  void Move(int curIndex, int newIndex);
  // Stable, by the list's case rule; objects travel with their strings.
  void Sort();

  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool value) { FCaseSensitive = value; }

  // Every string followed by the platform's line break, "\n" on Linux.
  std::string Text() const;
  // Splits at "\r\n", "\n" or "\r"; a final line break adds no empty string.
  // Objects are cleared.
  void SetText(std::string_view text);

  // Replaces this list's strings and objects with copies of the source's.
  void AssignStrings(const TStringList& source);

  // OnChange fires after every change made outside an update; changes made
  // inside nested BeginUpdate/EndUpdate pairs fire it once, at the outermost
  // EndUpdate, and only if something changed.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  const TNotifyCallback& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyCallback callback) { FOnChange = std::move(callback); }

private:
  struct TEntry {
    std::string FString;
    TObject* FObject = nullptr;
  };

  void CheckIndex(int index) const;
  bool SameString(std::string_view a, std::string_view b) const;
  void Changed();

  std::vector<TEntry> FEntries;
  bool FCaseSensitive = false;
  int FUpdateCount = 0;
  bool FChangedInUpdate = false;
  TNotifyCallback FOnChange;
};

}  // namespace vcl
