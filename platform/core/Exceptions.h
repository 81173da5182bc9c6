#pragma once
// The platform's exception family. Every failure of the platform and of the
// system built on it is one of these; handlers veto with EAbort.
#include <exception>
#include <string>

namespace vcl {

class Exception : public std::exception {
public:
  explicit Exception(std::string message) : FMessage(std::move(message)) {}
  const std::string& Message() const noexcept { return FMessage; }
  const char* what() const noexcept override { return FMessage.c_str(); }

private:
  std::string FMessage;
};

// The silent exception: loops swallow it without reporting anything.
class EAbort : public Exception {
public:
  EAbort() : Exception("Operation aborted") {}
  using Exception::Exception;
};

class EConvertError : public Exception { using Exception::Exception; };
class EInvalidCast : public Exception {
public:
  EInvalidCast() : Exception("Invalid class typecast") {}
  using Exception::Exception;
};
class EListError : public Exception { using Exception::Exception; };
class EStringListError : public EListError { using EListError::EListError; };
class EComponentError : public Exception { using Exception::Exception; };
class EStreamError : public Exception { using Exception::Exception; };
class EReadError : public EStreamError { using EStreamError::EStreamError; };
class EWriteError : public EStreamError { using EStreamError::EStreamError; };
class EResNotFound : public Exception { using Exception::Exception; };
class EClassNotFound : public EReadError { using EReadError::EReadError; };
// A second class registered under a name another class has.
class EClassRegistrationError : public Exception { using Exception::Exception; };
// A fault in a form's text notation: what was wrong and the line it is on.
class EParserError : public Exception {
public:
  EParserError(const std::string& detail, int line)
      : Exception(detail + " on line " + std::to_string(line)), FDetail(detail), FLine(line) {}
  const std::string& Detail() const noexcept { return FDetail; }
  int Line() const noexcept { return FLine; }

private:
  std::string FDetail;
  int FLine;
};

// A failed assertion names the unit and line it stands in; the message reads
// "message (unit, line N)".
class EAssertionFailed : public Exception {
public:
  EAssertionFailed(std::string message, std::string unit, int line);
  const std::string& AssertMessage() const noexcept { return FAssertMessage; }
  const std::string& UnitName() const noexcept { return FUnit; }
  int LineNumber() const noexcept { return FLine; }

private:
  std::string FAssertMessage;
  std::string FUnit;
  int FLine;
};

[[noreturn]] void AssertFailed(const std::string& message, const std::string& unit, int line);

}  // namespace vcl
