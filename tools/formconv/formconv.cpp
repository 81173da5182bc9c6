// formconv: converts form descriptions between the text notation, the binary
// form format and the form resource, for the build and for people.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/core/Exceptions.h"
#include "platform/core/FormConvert.h"
#include "platform/core/Streams.h"

namespace {

using TConversion = void (*)(vcl::TStream&, vcl::TStream&);

struct TCommand {
  std::string_view name;
  TConversion convert;
};

constexpr TCommand Commands[] = {
    {"text2bin", vcl::ObjectTextToBinary},
    {"bin2text", vcl::ObjectBinaryToText},
    {"text2res", vcl::ObjectTextToResource},
    {"res2text", vcl::ObjectResourceToText},
};

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

void PrintUsage() {
  std::cerr << "usage: formconv text2bin|bin2text|text2res|res2text IN OUT\n"
               "  text2bin  form text to the binary form format\n"
               "  bin2text  binary form format to form text\n"
               "  text2res  form text to a form resource named after its class\n"
               "  res2text  form resource to form text\n"
               "IN and OUT are file names; - stands for standard input or output.\n";
}

const TCommand* FindCommand(std::string_view name) {
  for (const TCommand& command : Commands)
    if (command.name == name) return &command;
  return nullptr;
}

std::string DisplayName(const std::string& path) { return path == "-" ? "<stdin>" : path; }

// A failure on one file, told as "FILE: message".
class EFileFault : public vcl::Exception {
public:
  EFileFault(std::string file, const std::string& message) : Exception(message), FFile(std::move(file)) {}
  const std::string& File() const { return FFile; }

private:
  std::string FFile;
};

std::string SystemMessage(int error) { return std::generic_category().message(error); }

void ReadInput(const std::string& path, vcl::TMemoryStream& stream) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (path != "-") {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) throw vcl::EReadError("Is a directory");
    file.open(path, std::ios::binary);
    if (!file) throw vcl::EReadError("Cannot open the file");
    in = &file;
  }
  const std::string bytes{std::istreambuf_iterator<char>(*in), std::istreambuf_iterator<char>()};
  if (in->bad()) throw vcl::EReadError("Cannot read the file");
  stream.LoadFromString(bytes);
}

// Converting a file onto itself would destroy the input it reads.
void RefuseOutputThatIsTheInput(const std::string& inputPath, const std::string& outputPath) {
  if (inputPath == "-" || outputPath == "-") return;
  std::error_code error;
  if (std::filesystem::equivalent(inputPath, outputPath, error))
    throw EFileFault(outputPath, "The output is the input file; nothing was written");
}

void WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw vcl::EWriteError("Cannot write the file: " + SystemMessage(written < 0 ? errno : ENOSPC));
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
}

// A file that is no regular one (a terminal, a pipe, /dev/null) is written in
// place; anything else goes to a new file beside it that takes the output's
// name only once it is complete, so a failed write leaves what was there.
void WriteOutput(const std::string& path, const vcl::TMemoryStream& stream) {
  const auto bytes = stream.Bytes();
  struct stat status {};
  const bool special = path == "-" || (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode));
  if (special) {
    const int fd = path == "-" ? STDOUT_FILENO : ::open(path.c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0) throw vcl::EWriteError("Cannot open the file: " + SystemMessage(errno));
    WriteAll(fd, bytes);
    if (fd != STDOUT_FILENO && ::close(fd) != 0) throw vcl::EWriteError("Cannot write the file: " + SystemMessage(errno));
    return;
  }
  const std::string temporary = path + ".formconv-" + std::to_string(::getpid());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0) throw vcl::EWriteError("Cannot create a file beside it: " + SystemMessage(errno));
  bool closed = false;
  try {
    WriteAll(fd, bytes);
    closed = true;
    if (::close(fd) != 0) throw vcl::EWriteError("Cannot write the file: " + SystemMessage(errno));
    if (::rename(temporary.c_str(), path.c_str()) != 0)
      throw vcl::EWriteError("Cannot replace the file: " + SystemMessage(errno));
  } catch (...) {
    if (!closed) ::close(fd);
    ::unlink(temporary.c_str());
    throw;
  }
}

int Convert(const TCommand& command, const std::string& inputPath, const std::string& outputPath) {
  vcl::TMemoryStream input;
  vcl::TMemoryStream output;
  try {
    RefuseOutputThatIsTheInput(inputPath, outputPath);
    ReadInput(inputPath, input);
    command.convert(input, output);
  } catch (const vcl::EParserError& e) {
    std::cerr << DisplayName(inputPath) << ':' << e.Line() << ": " << e.Detail() << '\n';
    return ExitFailure;
  }
  try {
    WriteOutput(outputPath, output);
  } catch (const vcl::EStreamError& e) {
    throw EFileFault(outputPath == "-" ? "<stdout>" : outputPath, e.Message());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const TCommand* command = argc == 4 ? FindCommand(argv[1]) : nullptr;
  if (!command) {
    PrintUsage();
    return ExitUsage;
  }
  // A file grown past the size limit fails its write, which is reported and
  // cleaned up, instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::string inputPath = argv[2];
  // Whatever goes wrong is told with the file it concerns, never as an abort.
  try {
    return Convert(*command, inputPath, argv[3]);
  } catch (const EFileFault& e) {
    std::cerr << e.File() << ": " << e.Message() << '\n';
  } catch (const vcl::Exception& e) {
    std::cerr << DisplayName(inputPath) << ": " << e.Message() << '\n';
  } catch (const std::bad_alloc&) {
    std::cerr << DisplayName(inputPath) << ": Out of memory\n";
  } catch (const std::exception& e) {
    std::cerr << DisplayName(inputPath) << ": " << e.what() << '\n';
  }
  return ExitFailure;
}
