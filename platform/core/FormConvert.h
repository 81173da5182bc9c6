#pragma once
// Conversions between the notations of a form, stream to stream, and the
// resource wrapper that names a binary form image after its class.
//
// Each conversion reads its input from the input's position to its end and
// writes the result at the output's position. Faults: EParserError for bad
// text, EReadError for a bad binary image or resource, EWriteError for a form
// the target notation cannot hold.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Streams.h"

namespace vcl {

void ObjectTextToBinary(TStream& input, TStream& output);
void ObjectBinaryToText(TStream& input, TStream& output);
// The binary image wrapped as a resource named after the root's class.
void ObjectTextToResource(TStream& input, TStream& output);
void ObjectResourceToText(TStream& input, TStream& output);

struct TFormResource {
  std::string name;  // the class name in capitals
  std::vector<std::uint8_t> image;
  std::size_t imageOffset = 0;  // where the image starts in the resource
};

// FF 0A 00, the name in capitals ending in 00, the flags 30 10, the image's
// 4-byte size, then the image.
std::vector<std::uint8_t> WrapFormResource(std::string_view className, std::span<const std::uint8_t> image);
// Accepts exactly one resource of that layout, with any memory flags.
TFormResource UnwrapFormResource(std::span<const std::uint8_t> resource);

}  // namespace vcl
