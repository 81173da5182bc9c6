#include "platform/core/NameIndex.h"

#include <algorithm>
#include <bit>

#include "platform/core/Component.h"
#include "platform/core/SysUtils.h"

namespace vcl {

// FNV-1a over the upper-cased bytes, so that names equal by SameText hash alike.
std::uint64_t TNameIndex::Hash(std::string_view AName) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (char c : AName) h = (h ^ static_cast<unsigned char>(UpCase(c))) * 0x100000001b3ull;
  return h;
}

// Fibonacci hashing: the top bits of the product spread names that differ
// only in their last characters.
std::size_t TNameIndex::Home(std::uint64_t hash) const {
  return static_cast<std::size_t>((hash * 0x9e3779b97f4a7c15ull) >> (64 - std::countr_zero(FSlots.size())));
}

std::size_t TNameIndex::Probe(std::string_view AName, std::uint64_t hash) const {
  std::size_t slot = Home(hash);
  while (FSlots[slot].component &&
         !(FSlots[slot].hash == hash && SameText(FSlots[slot].component->Name(), AName)))
    slot = Next(slot);
  return slot;
}

TComponent* TNameIndex::Find(std::string_view AName) const {
  if (FCount == 0) return nullptr;
  return FSlots[Probe(AName, Hash(AName))].component;
}

void TNameIndex::Add(TComponent* AComponent) {
  if (AComponent->Name().empty()) return;
  // At most half full, so that probes stay short and always end.
  if ((FCount + 1) * 2 > FSlots.size()) Grow();
  const std::uint64_t hash = Hash(AComponent->Name());
  TSlot& slot = FSlots[Probe(AComponent->Name(), hash)];
  if (!slot.component) ++FCount;
  slot = {hash, AComponent};
}

void TNameIndex::Remove(TComponent* AComponent) {
  if (FCount == 0 || AComponent->Name().empty()) return;
  std::size_t hole = Probe(AComponent->Name(), Hash(AComponent->Name()));
  if (FSlots[hole].component != AComponent) return;
  --FCount;
  // Moves later entries of the run back over the hole, so that every entry
  // stays reachable from its home without markers for removed ones.
  for (std::size_t slot = Next(hole); FSlots[slot].component; slot = Next(slot)) {
    const std::size_t home = Home(FSlots[slot].hash);
    // The entry may move only if its home does not lie after the hole, cyclically.
    const bool homeAfterHole = hole <= slot ? (hole < home && home <= slot) : (hole < home || home <= slot);
    if (homeAfterHole) continue;
    FSlots[hole] = FSlots[slot];
    hole = slot;
  }
  FSlots[hole] = {};
}

void TNameIndex::Grow() {
  std::vector<TSlot> old(std::max<std::size_t>(16, FSlots.size() * 2));
  old.swap(FSlots);
  for (const TSlot& entry : old) {
    if (!entry.component) continue;
    std::size_t slot = Home(entry.hash);
    while (FSlots[slot].component) slot = Next(slot);
    FSlots[slot] = entry;
  }
}

}  // namespace vcl
