#include "platform/ui/Utf8Text.h"

namespace vcl {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length a lead byte announces; 1 for a byte that leads nothing.
std::size_t SequenceLength(char lead) {
  auto b = static_cast<unsigned char>(lead);
  if (b >= 0xF0 && b <= 0xF4) return 4;
  if (b >= 0xE0) return b <= 0xEF ? 3 : 1;
  if (b >= 0xC2) return 2;
  return 1;
}

}  // namespace

std::size_t NextCharStart(std::string_view Text, std::size_t Pos) {
  if (Pos >= Text.size()) return Text.size();
  std::size_t length = SequenceLength(Text[Pos]);
  if (Pos + length > Text.size()) return Pos + 1;
  for (std::size_t i = 1; i < length; ++i)
    if (!IsContinuation(Text[Pos + i])) return Pos + 1;
  return Pos + length;
}

std::size_t PrevCharStart(std::string_view Text, std::size_t Pos) {
  if (Pos == 0) return 0;
  if (Pos > Text.size()) Pos = Text.size();
  // Walk back over at most three continuation bytes to a lead byte whose
  // sequence ends exactly at Pos; otherwise the last byte stands alone.
  for (std::size_t back = 1; back <= 4 && back <= Pos; ++back) {
    std::size_t start = Pos - back;
    if (!IsContinuation(Text[start])) return NextCharStart(Text, start) == Pos ? start : Pos - 1;
  }
  return Pos - 1;
}

std::vector<std::string_view> SplitCharacters(std::string_view Text) {
  std::vector<std::string_view> characters;
  for (std::size_t pos = 0; pos < Text.size();) {
    std::size_t next = NextCharStart(Text, pos);
    characters.push_back(Text.substr(pos, next - pos));
    pos = next;
  }
  return characters;
}

}  // namespace vcl
