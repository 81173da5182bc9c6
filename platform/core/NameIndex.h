#pragma once
// An owner's components by name, found case-insensitively. The table holds
// only a hash and the component; a name is read from its component when the
// hashes match, so nothing in the table can disagree with the names.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vcl {

class TComponent;

class TNameIndex {
public:
  TComponent* Find(std::string_view AName) const;
  // Lists a named component, taking the place of one listed under the same
  // name; a component without a name is not listed.
  void Add(TComponent* AComponent);
  // Takes a component out, if it is the one listed under its name.
  void Remove(TComponent* AComponent);

private:
  struct TSlot {
    std::uint64_t hash = 0;
    TComponent* component = nullptr;  // null: free
  };
  static std::uint64_t Hash(std::string_view AName);
  std::size_t Home(std::uint64_t hash) const;
  std::size_t Next(std::size_t slot) const { return (slot + 1) & (FSlots.size() - 1); }
  // The slot listing AName, or the free slot where the probe ends.
  std::size_t Probe(std::string_view AName, std::uint64_t hash) const;
  void Grow();

  std::vector<TSlot> FSlots;  // linear probing; the size is a power of two
  std::size_t FCount = 0;
};

}  // namespace vcl
