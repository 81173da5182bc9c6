#pragma once
// Counts over a row of slots (a Fenwick tree): how many are counted before a
// slot, and which slot holds the n-th counted one, each in O(log n), so a list
// with holes can be indexed as if it had none.
#include <bit>
#include <cstddef>
#include <vector>

namespace vcl {

class TPrefixCounts {
public:
  std::size_t Size() const { return FTree.size() - 1; }

  // Adds a slot at the end, counted or not.
  void Append(bool counted) {
    const std::size_t i = FTree.size();  // the new slot, 1-based
    const std::size_t span = i & (0 - i);
    FTree.push_back(static_cast<int>(counted) + Before(i - 1) - Before(i - span));
  }

  void Uncount(std::size_t slot) {
    for (std::size_t i = slot + 1; i < FTree.size(); i += i & (0 - i)) --FTree[i];
  }

  // How many counted slots lie before `slot`.
  int Before(std::size_t slot) const {
    int count = 0;
    for (std::size_t i = slot; i > 0; i -= i & (0 - i)) count += FTree[i];
    return count;
  }

  // The slot of the counted one with `rank` counted ones before it; rank must
  // be below the number counted.
  std::size_t SlotOfRank(int rank) const {
    std::size_t slot = 0;
    for (std::size_t step = std::bit_floor(Size()); step > 0; step >>= 1) {
      if (slot + step < FTree.size() && FTree[slot + step] <= rank) {
        slot += step;
        rank -= FTree[slot];
      }
    }
    return slot;
  }

  // Every slot counted.
  void Reset(std::size_t size) {
    FTree.assign(size + 1, 0);
    for (std::size_t i = 1; i <= size; ++i) FTree[i] = static_cast<int>(i & (0 - i));
  }

private:
  std::vector<int> FTree = {0};  // 1-based; FTree[i] counts slots (i - lowbit(i), i]
};

}  // namespace vcl
