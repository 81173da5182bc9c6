/*
 * Holds a set of enumeration values as one 32-bit mask, with one bit per enumerator value. Include
 * and Exclude return the set so calls can be chained, and FromBits and Bits pass the raw mask to
 * and from property storage.
 */
#pragma once
// A set of enumeration values, as the platform's set properties hold them.
#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace vcl {

template <class E>
  requires std::is_enum_v<E>
class TSet {
public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> items) {
    for (E e : items) Include(e);
  }
  static constexpr TSet FromBits(std::uint32_t bits) {
    TSet s;
    s.FBits = bits;
    return s;
  }

  constexpr bool Contains(E e) const { return FBits & Bit(e); }
  constexpr TSet& Include(E e) {
    FBits |= Bit(e);
    return *this;
  }
  constexpr TSet& Exclude(E e) {
    FBits &= ~Bit(e);
    return *this;
  }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr std::uint32_t Bits() const { return FBits; }
  friend constexpr bool operator==(TSet a, TSet b) { return a.FBits == b.FBits; }

private:
  // The enumerator's numeric value picks the bit, so only values 0 to 31 fit: a value of 3 gives
  // mask 0x8.
  static constexpr std::uint32_t Bit(E e) { return std::uint32_t{1} << static_cast<unsigned>(e); }
  std::uint32_t FBits = 0;
};

}  // namespace vcl
