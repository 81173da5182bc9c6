/*
 * Builds the assertion exception, appending the unit and line to the given message text, and
 * throws it from AssertFailed, which never returns.
 */
#include "platform/core/Exceptions.h"

namespace vcl {

EAssertionFailed::EAssertionFailed(std::string message, std::string unit, int line)
    : Exception(message + " (" + unit + ", line " + std::to_string(line) + ")"),
      FAssertMessage(std::move(message)),
      FUnit(std::move(unit)),
      FLine(line) {}

void AssertFailed(const std::string& message, const std::string& unit, int line) {
  throw EAssertionFailed(message, unit, line);
}

}  // namespace vcl
