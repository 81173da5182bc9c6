#pragma once
// The expected texts of tests/expert/fixtures. A fixture holds the expected
// bytes with every CR LF written as \r\n; the file's own line breaks are
// layout only, so a text without a final line end shows as a last line
// without \r\n.
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace vx::testing {

inline std::string ReadFixture(const std::string& Name) {
  std::ifstream file(std::string(VX_EXPERT_FIXTURES_DIR) + "/" + Name, std::ios::binary);
  if (!file) throw std::runtime_error("missing fixture " + Name);
  std::ostringstream raw;
  raw << file.rdbuf();
  const std::string text = raw.str();
  std::string expected;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') continue;
    if (text[i] != '\\') {
      expected += text[i];
      continue;
    }
    const char escape = i + 1 < text.size() ? text[++i] : '\0';
    if (escape != 'r' && escape != 'n') throw std::runtime_error(Name + ": only \\r and \\n are escapes");
    expected += escape == 'r' ? '\r' : '\n';
  }
  return expected;
}

}  // namespace vx::testing
