// formconv: converts form descriptions between the text notation, the binary
// form format and the form resource, for the build and for people.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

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

void ReadInput(const std::string& path, vcl::TMemoryStream& stream) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (path != "-") {
    file.open(path, std::ios::binary);
    if (!file) throw vcl::EReadError("Cannot open the file");
    in = &file;
  }
  const std::string bytes{std::istreambuf_iterator<char>(*in), std::istreambuf_iterator<char>()};
  if (in->bad()) throw vcl::EReadError("Cannot read the file");
  stream.LoadFromString(bytes);
}

// Written only after a successful conversion, so a failed build step leaves
// no half-written output behind.
void WriteOutput(const std::string& path, const vcl::TMemoryStream& stream) {
  const auto bytes = stream.Bytes();
  if (path == "-") {
    std::cout.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::cout.flush();
    if (!std::cout) throw vcl::EWriteError("Cannot write to standard output");
    return;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) throw vcl::EWriteError("Cannot write the file");
}

}  // namespace

int main(int argc, char** argv) {
  const TCommand* command = argc == 4 ? FindCommand(argv[1]) : nullptr;
  if (!command) {
    PrintUsage();
    return ExitUsage;
  }
  const std::string inputPath = argv[2];
  const std::string outputPath = argv[3];
  vcl::TMemoryStream input;
  vcl::TMemoryStream output;
  try {
    ReadInput(inputPath, input);
    command->convert(input, output);
  } catch (const vcl::EParserError& e) {
    std::cerr << DisplayName(inputPath) << ':' << e.Line() << ": " << e.Detail() << '\n';
    return ExitFailure;
  } catch (const vcl::Exception& e) {
    std::cerr << DisplayName(inputPath) << ": " << e.Message() << '\n';
    return ExitFailure;
  }
  try {
    WriteOutput(outputPath, output);
  } catch (const vcl::Exception& e) {
    std::cerr << (outputPath == "-" ? "<stdout>" : outputPath) << ": " << e.Message() << '\n';
    return ExitFailure;
  }
  return 0;
}
