#pragma once
// Stepping through UTF-8 text a character at a time, as a caret moves and
// typing delivers it. A stray byte that starts no valid sequence counts as a
// character of its own, so every byte position is reachable.
#include <cstddef>
#include <string_view>
#include <vector>

namespace vcl {

// The byte position after the character that starts at Pos.
std::size_t NextCharStart(std::string_view Text, std::size_t Pos);
// The byte position where the character that ends at Pos starts.
std::size_t PrevCharStart(std::string_view Text, std::size_t Pos);
// Text cut into its characters.
std::vector<std::string_view> SplitCharacters(std::string_view Text);

}  // namespace vcl
