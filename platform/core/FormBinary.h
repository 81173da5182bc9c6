#pragma once
// The classic binary form format: "TPF0", then the root object with its
// properties and children, each value behind a one-byte tag.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/FormDescription.h"

namespace vcl {

// Raises EWriteError for what the format cannot hold: a name or identifier
// longer than 255 bytes, an empty class, property or set element name, a
// class name of 240 bytes or more on an object without a prefix (its length
// byte would read as one), nesting deeper than MaxFormNesting.
std::vector<std::uint8_t> FormToBinary(const TFormObject& root);

// Reads exactly one form: raises EReadError with the byte offset and what is
// wrong on a bad signature, an unknown tag, a length beyond the data, nesting
// deeper than MaxFormNesting or bytes after the root object. Offsets count
// from `offset`, where the data starts in the file it came from.
TFormObject ParseFormBinary(std::span<const std::uint8_t> data, std::size_t offset = 0);

// The 80-bit x87 extended format, little-endian, converted by arithmetic
// rather than by copying memory, so the result is the same wherever long
// double has another layout.
using TExtendedBytes = std::array<std::uint8_t, 10>;
TExtendedBytes ExtendedToBytes(long double value);
long double ExtendedFromBytes(const TExtendedBytes& bytes);

}  // namespace vcl
