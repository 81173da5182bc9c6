#pragma once
// Pictures as PNG files (libpng): 8-bit RGB, no alpha.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/Framebuffer.h"

namespace vcl {

std::vector<std::uint8_t> EncodePng(const TFramebuffer& Picture);
// Raises EInvalidOperation naming the file when it cannot be written or read.
void WritePng(const TFramebuffer& Picture, const std::string& FileName);
TFramebuffer ReadPng(const std::string& FileName);

}  // namespace vcl
