// formgen: writes the C++ class of a form from its description, for the build
// (vx_add_form_classes) and for people.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Forms.h"
#include "runtime/vxVersion.h"
#include "runtime/vxWizards.h"
#include "tools/formgen/FormClass.h"

namespace {

// Exit statuses are 1 when reading, generating or writing fails and 2 for a usage fault (unknown
// option, missing value, no form, or a second form). Help and version return 0.
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

void PrintUsage() {
  std::cerr
      << "usage: formgen [options] FORM.dfm\n"
         "Writes the C++ class of the form described in FORM.dfm (text, binary or resource).\n"
         "  -o, --output FILE.h       the header to write (standard output when not given or -)\n"
         "  --publish FILE.cpp        also write the one source that publishes the class\n"
         "  --depfile FILE.d          also write the files read, as a make rule of the header\n"
         "  --ancestor CLASS|FILE.dfm the form's ancestor, a registered class or an ancestor form\n"
         "                            that is generated too; repeat for that form's ancestor, and\n"
         "                            so on (nearest first). By default the unit FORM.pas names\n"
         "                            it, else a form declared with `object` derives from TForm;\n"
         "                            a class no library registers is looked for among the forms\n"
         "                            beside FORM.dfm\n"
         "  --namespace NS            the C++ namespace of the class (and of ancestor forms)\n"
         "  --header-prefix DIR/      where the headers of ancestor forms are included from\n"
         "  --include HEADER          a header to include besides the ones formgen knows\n"
         "  --load LIBRARY            load a library whose classes the form names\n"
         "  --version                 show the version of formgen\n"
         "A fault is told as FILE:LINE: message, and the exit status is 1.\n";
}

std::runtime_error WriteError(const std::string& path, int error) {
  return std::runtime_error(path + ": Cannot write the file: " + std::strerror(error));
}

// Replaces the file through a fresh file beside it (created exclusively,
// never through a link), so that it is either whole or as it was. It is
// written even when unchanged: the build takes an output older than its form
// for one still to be written.
void WriteText(const std::string& path, const std::string& text) {
  if (path == "-") {
    std::cout << text;
    std::cout.flush();
    if (!std::cout) throw std::runtime_error("<stdout>: Cannot write");
    return;
  }
  // mkostemp fills in the trailing XXXXXX in place, which is why the buffer is passed rather than
  // a copy. Creating the file beside the target keeps the later rename within one directory.
  // O_CLOEXEC keeps the handle from passing to programs run via exec.
  std::string temporary = path + ".formgen-XXXXXX";
  const int handle = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (handle < 0) throw WriteError(path, errno);
  // mkstemp makes the file private; the header is as readable as any other.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // The mode is 0666 less the current umask, read by setting it and putting it straight back;
  // umask 022 gives 0644. If fchmod fails, nothing is written and the file is removed below.
  bool written = ::fchmod(handle, 0666 & ~mask) == 0;
  // write may take only part of the text, so the loop resumes from done. EINTR is retried, and a
  // count of 0 is taken as failure so the loop cannot spin forever.
  for (std::size_t done = 0; written && done < text.size();) {
    const ssize_t count = ::write(handle, text.data() + done, text.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) written = false;
    else done += static_cast<std::size_t>(count);
  }
  // errno is saved before close can overwrite it. Close's own errno is reported only when the
  // saved value is 0.
  const int error = errno;
  // A close that fails after a full write still fails the whole write, so the old file is left as
  // it was.
  if (::close(handle) != 0 && written) written = false;
  if (!written) {
    ::unlink(temporary.c_str());
    throw WriteError(path, error ? error : errno);
  }
  // rename puts the new file in the target's place in one step. On failure the temporary is
  // removed and the target is untouched.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int renameError = errno;
    ::unlink(temporary.c_str());
    throw std::runtime_error(path + ": Cannot replace the file: " + std::strerror(renameError));
  }
}

// An output never takes the place of a file formgen read: the same file by
// any name (a link, a hard link) is refused.
void RefuseOutputOverInput(const std::string& option, const std::string& output,
                           const std::vector<std::string>& inputs) {
  // Standard output and an option not given (empty) cannot replace any file.
  if (output.empty() || output == "-") return;
  for (const std::string& input : inputs) {
    std::error_code error, ignored;
    namespace fs = std::filesystem;
    // equivalent only answers when both paths exist, which catches links and hard links. For an
    // output not created yet, the normalized paths are compared instead. Errors are ignored, so a
    // path that cannot be checked is let through.
    if (fs::equivalent(output, input, error) ||
        (!fs::exists(output, ignored) && fs::weakly_canonical(output, ignored) == fs::weakly_canonical(input, ignored)))
      throw std::runtime_error(option + " " + output + " is " + input + ", which formgen reads; refusing to write over it");
  }
}

// A path in a make rule: spaces, # and $ escaped.
std::string MakeEscaped(const std::string& path) {
  std::string escaped;
  for (char c : path) {
    if (c == ' ' || c == '#') escaped += '\\';
    if (c == '$') escaped += '$';
    escaped += c;
  }
  return escaped;
}

}  // namespace

int main(int argc, char** argv) {
  // The classes of the linked libraries are registered when they load.
  (void)vx::TvxWizard::StaticClass();
  (void)vcl::TForm::StaticClass();

  vx::formgen::TFormClassOptions options;
  std::string output = "-";
  std::string publish;
  std::string depfile;
  std::vector<std::string> filesRead;
  std::string form;
  std::vector<std::string> libraries;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the next argument as this option's value and advances i past it, so it is not read as
    // the form. A missing value exits with 2 immediately.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "formgen: " << arg << " needs a value\n";
        std::exit(ExitUsage);
      }
      return argv[++i];
    };
    if (arg == "-o" || arg == "--output") output = value();
    else if (arg == "--publish") publish = value();
    else if (arg == "--depfile") depfile = value();
    else if (arg == "--ancestor") options.Ancestors.push_back(value());
    else if (arg == "--namespace") options.Namespace = value();
    else if (arg == "--header-prefix") options.HeaderPrefix = value();
    else if (arg == "--include") options.Includes.push_back(value());
    else if (arg == "--load") libraries.push_back(value());
    else if (arg == "-h" || arg == "--help") {
      PrintUsage();
      return 0;
    } else if (arg == "--version") {
      std::cout << "formgen " << VX_VERSION << '\n';
      return 0;
    } else if (arg.starts_with("-") && arg != "-") {
      std::cerr << "formgen: unknown option " << arg << '\n';
      PrintUsage();
      return ExitUsage;
    } else if (form.empty()) form = arg;
    else {
      PrintUsage();
      return ExitUsage;
    }
  }
  if (form.empty()) {
    PrintUsage();
    return ExitUsage;
  }
  // Libraries are loaded before the form is read so their classes are registered by then. RTLD_NOW
  // makes an unresolved symbol fail here, not later.
  for (const std::string& library : libraries) {
    if (!::dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL)) {
      std::cerr << library << ": " << ::dlerror() << '\n';
      return ExitFailure;
    }
  }
  options.FormFile = form;
  // Whatever the generator adds through this pointer lands in both the depfile rule and the inputs
  // the outputs are checked against. The vector must outlive the generation.
  options.FilesRead = &filesRead;
  // The form too, so that the rule never lists nothing.
  filesRead.push_back(form);
  try {
    const vcl::TFormObject description = vx::formgen::ReadFormFile(form);
    std::vector<vx::formgen::TFormFault> warnings;
    options.Warnings = &warnings;
    // Warnings do not stop the run. Each one is printed as FILE:LINE, or just FILE when it has no
    // line.
    const std::string header = vx::formgen::GenerateFormClass(description, options);
    for (const auto& warning : warnings)
      std::cerr << warning.File << (warning.Line > 0 ? ":" + std::to_string(warning.Line) : std::string())
                << ": warning: " << warning.Message << '\n';
    // Every output is checked against every input before any is written.
    const std::vector<std::string> outputs{output, depfile.empty() || output == "-" ? std::string() : depfile, publish};
    // The names line up by index with outputs. The depfile counts as absent when the header goes
    // to standard output, because its rule needs the header's file name as target; it is not
    // written then either.
    const char* const optionNames[] = {"-o", "--depfile", "--publish"};
    std::vector<std::string> inputs = filesRead;
    inputs.insert(inputs.end(), libraries.begin(), libraries.end());
    // Each output is checked against every input and against each earlier non-empty output, so `-o
    // a.h --publish a.h` is refused before anything is written.
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      RefuseOutputOverInput(optionNames[i], outputs[i], inputs);
      for (std::size_t j = 0; j < i; ++j)
        if (!outputs[j].empty()) RefuseOutputOverInput(optionNames[i], outputs[i], {outputs[j]});
    }
    WriteText(output, header);
    if (!depfile.empty() && output != "-") {
      // For example, `out/Main.h: Main.dfm` plus any further files read.
      std::string rule = MakeEscaped(output) + ":";
      for (const std::string& file : filesRead) rule += " " + MakeEscaped(file);
      WriteText(depfile, rule + "\n");
    }
    if (!publish.empty()) {
      // The include written into the published source is HeaderPrefix plus the header's file name.
      // With prefix `forms/` and `-o build/Main.h`, it becomes `forms/Main.h`; when the header
      // goes to standard output, it is the class name plus `.h`.
      const std::string name = output == "-" ? description.className + ".h"
                                             : options.HeaderPrefix + std::filesystem::path(output).filename().string();
      WriteText(publish, vx::formgen::PublishingSource(description.className, name));
    }
    return 0;
  } catch (const vx::formgen::EFormClassError& e) {
    for (const auto& fault : e.Faults()) std::cerr << fault.Text() << '\n';
  } catch (const vcl::Exception& e) {
    std::cerr << form << ": " << e.Message() << '\n';
  } catch (const std::bad_alloc&) {
    std::cerr << form << ": Out of memory\n";
  } catch (const std::exception& e) {
    std::cerr << form << ": " << e.what() << '\n';
  }
  // Reached only after one of the handlers above has reported the fault.
  return ExitFailure;
}
