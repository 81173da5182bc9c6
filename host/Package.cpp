/*
 * Loads a package: a shared library whose entry describes its units and their register procedures.
 * The constructor first checks that the file is a whole ELF shared library of the process's word
 * size. It then opens the library locally, reads the entry's information and requires a matching
 * platform version. On any failure it closes the handle and raises EPackageError. Register runs
 * the units' procedures into FRegistry inside a registration scope, and the destructor clears that
 * registry before closing the library.
 */
#include "host/Package.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/designtime/Packages.h"

namespace vx {

namespace {

// dlopen searches the library path for a name without a slash: an absolute
// path is loaded from exactly where it says.
std::string ExactPath(const std::string& Path) {
  // An empty path is refused with its own message before it is resolved.
  if (Path.empty()) throw EPackageError("No package path was given");
  // Normalized against the working directory, so "pkg/../lib.so" becomes an absolute path to
  // lib.so, which always contains a slash.
  return std::filesystem::absolute(Path).lexically_normal().string();
}

// The loader maps a shared library's segments from the file and reads its
// section headers; a file cut short there makes it touch pages past the end
// of the file (SIGBUS). So every part the headers describe must lie within
// the file before it is handed over.
template <class Ehdr, class Phdr, class Shdr>
void CheckElfExtents(const std::string& Path, const std::vector<unsigned char>& Bytes) {
  const std::uint64_t size = Bytes.size();
  auto fail = [&](const std::string& what) {
    throw EPackageError("Cannot load package " + Path + ": the file is cut short or damaged (" + what +
                        " lies beyond its " + std::to_string(size) + " bytes)");
  };
  // Checks count * each <= size - offset by division, so the product cannot overflow. For a size
  // of 1000, an offset of 900, each of 56 and a count of 2: 100 / 56 = 1, and 2 > 1 fails.
  auto within = [&](std::uint64_t offset, std::uint64_t count, std::uint64_t each) {
    return offset <= size && (each == 0 || count <= (size - offset) / each);
  };
  // The header must fit before it is copied out.
  if (size < sizeof(Ehdr)) fail("its ELF header");
  Ehdr header;
  std::memcpy(&header, Bytes.data(), sizeof header);
  if (header.e_type != ET_DYN) throw EPackageError("Cannot load package " + Path + ": it is no shared library");
  // An entry smaller than the struct would let the memcpy of the last entry read past the table
  // the extent check covered.
  if (header.e_phnum > 0 && header.e_phentsize < sizeof(Phdr)) fail("a program header");
  if (!within(header.e_phoff, header.e_phnum, header.e_phentsize)) fail("the program header table");
  for (std::uint64_t i = 0; i < header.e_phnum; ++i) {
    Phdr segment;
    std::memcpy(&segment, Bytes.data() + header.e_phoff + i * header.e_phentsize, sizeof segment);
    // PT_NULL entries are unused; only p_filesz bytes come from the file.
    if (segment.p_type != PT_NULL && !within(segment.p_offset, segment.p_filesz, 1))
      fail("segment " + std::to_string(i));
  }
  // A section header offset of 0 means there is no section table to check.
  if (header.e_shoff == 0) return;
  if (header.e_shnum > 0 && header.e_shentsize < sizeof(Shdr)) fail("a section header");
  if (!within(header.e_shoff, header.e_shnum, header.e_shentsize)) fail("the section header table");
  for (std::uint64_t i = 0; i < header.e_shnum; ++i) {
    Shdr section;
    std::memcpy(&section, Bytes.data() + header.e_shoff + i * header.e_shentsize, sizeof section);
    // NOBITS sections take no bytes in the file, and NULL entries are unused.
    if (section.sh_type != SHT_NOBITS && section.sh_type != SHT_NULL && !within(section.sh_offset, section.sh_size, 1))
      fail("section " + std::to_string(i));
  }
}

// Refuses, with a message, a file that is no whole shared library of this
// machine's kind.
void CheckPackageFile(const std::string& Path) {
  // O_NONBLOCK keeps the open from waiting when the path names a FIFO.
  const int handle = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (handle < 0) throw EPackageError("Cannot load package " + Path + ": " + std::strerror(errno));
  std::vector<unsigned char> bytes;
  struct stat info{};
  // Directories, devices and FIFOs are refused, and only after the handle is closed.
  bool regular = ::fstat(handle, &info) == 0 && S_ISREG(info.st_mode);
  if (regular) {
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t count = ::read(handle, bytes.data() + done, bytes.size() - done);
      // A read cut short by a signal is retried; 0 (end of file) or another error stops the loop,
      // and bytes shrinks to what was read.
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) break;
      done += static_cast<std::size_t>(count);
    }
    bytes.resize(done);
  }
  ::close(handle);
  if (!regular) throw EPackageError("Cannot load package " + Path + ": it is not a regular file");
  if (bytes.size() < EI_NIDENT || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0)
    throw EPackageError("Cannot load package " + Path + ": it is no shared library (not an ELF file)");
  // The ELF class must match the pointer size of this process, which also picks the header layouts
  // checked below.
  constexpr unsigned char nativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
  if (bytes[EI_CLASS] != nativeClass)
    throw EPackageError("Cannot load package " + Path + ": it is a shared library for another kind of machine");
  if constexpr (sizeof(void*) == 8)
    CheckElfExtents<Elf64_Ehdr, Elf64_Phdr, Elf64_Shdr>(Path, bytes);
  else
    CheckElfExtents<Elf32_Ehdr, Elf32_Phdr, Elf32_Shdr>(Path, bytes);
}

std::string LastLoaderError() {
  const char* error = dlerror();
  return error ? error : "unknown error";
}

}  // namespace

TPackage::TPackage(const std::string& Path) : FPath(ExactPath(Path)) {
  // Local, so that two packages never bind to each other's code; never
  // unmapped, since the classes a package registers stay in the class
  // registry for the life of the process.
  CheckPackageFile(FPath);
  // RTLD_NOW resolves every symbol while loading, so a missing symbol fails here and not at some
  // later call.
  FHandle = dlopen(FPath.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!FHandle) throw EPackageError("Cannot load package " + FPath + ": " + LastLoaderError());
  try {
    auto entry = reinterpret_cast<vcl::TPackageEntry>(dlsym(FHandle, vcl::PackageEntryName));
    if (!entry)
      throw EPackageError("Cannot load package " + FPath + ": it has no package entry (" +
                          vcl::PackageEntryName + ")");
    // The module holding the entry is kept for Icon's resource lookup.
    FModule = vcl::ModuleOfAddress(reinterpret_cast<const void*>(entry));
    const vcl::TPackageInfo* info = entry();
    // The unit count must not be negative, and a positive count needs a units array.
    if (!info || info->UnitCount < 0 || (info->UnitCount > 0 && !info->Units))
      throw EPackageError("Cannot load package " + FPath + ": its package entry is damaged");
    // The version must match exactly.
    if (info->PlatformVersion != vcl::LoadedPlatformVersion())
      throw EPackageError("Cannot load package " + FPath + ": it was built against platform version " +
                          std::to_string(info->PlatformVersion) + ", and this host runs version " +
                          std::to_string(vcl::LoadedPlatformVersion()));
    // A null name or description becomes an empty string.
    FName = info->Name ? info->Name : "";
    FDescription = info->Description ? info->Description : "";
    FIdeVersion = info->IdeVersion;
    for (int i = 0; i < info->UnitCount; ++i) {
      const vcl::TPackageUnit& unit = info->Units[i];
      // FUnits and FRegisterProcs grow together, so index i names the same unit in both; a unit
      // without a register procedure is recorded as such.
      FUnits.push_back({unit.Name ? unit.Name : "", unit.Register != nullptr});
      FRegisterProcs.push_back(unit.Register);
    }
  } catch (...) {
    // A constructor that throws gets no destructor call, so the handle is closed here before
    // rethrowing.
    dlclose(FHandle);
    throw;
  }
}

TPackage::~TPackage() {
  // The registry is cleared before the library's handle is closed.
  FRegistry.Clear();
  dlclose(FHandle);
}

// Null when the package has no icon resource.
vcl::HICON TPackage::Icon() const {
  try {
    return vcl::LoadIcon(FModule, vcl::PackageIconName);
  } catch (const vcl::EResNotFound&) {
    return nullptr;
  }
}

void TPackage::Register() {
  vcl::TRegistrationScope scope(FRegistry);
  for (std::size_t i = 0; i < FUnits.size(); ++i) {
    // Units without a register procedure are skipped.
    if (!FRegisterProcs[i]) continue;
    try {
      FRegisterProcs[i]();
    } catch (const std::exception& e) {
      // A std::exception from any unit clears what earlier units registered as well, then stops
      // the remaining units with the unit and package named.
      FRegistry.Clear();
      throw EPackageError("Registering unit " + FUnits[i].Name + " of package " + FName + " failed: " + e.what());
    }
  }
}

}  // namespace vx
