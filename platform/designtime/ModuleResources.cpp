/*
 * Keeps the icon and bitmap resources that modules register, in two process-wide tables keyed by
 * module and upper-cased name. Registration keeps only the caller's byte span. Load decodes it
 * into a graphic the first time it is asked for and hands out that same object afterwards, until
 * the entry is replaced or removed, which frees it. Each table takes its own mutex for every call.
 */
#include "platform/designtime/ModuleResources.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Images.h"

namespace vcl {

namespace {

// The resources of one kind, G being the graphic class that decodes them.
template <class G>
class TResourceTable {
public:
  void Register(HINSTANCE Module, std::string_view Name, std::span<const std::uint8_t> Bytes) {
    const std::scoped_lock guard(FLock);
    // Replacing an entry drops any graphic decoded from the earlier bytes.
    FEntries.insert_or_assign({Module, UpperCase(Name)}, TEntry{Bytes, nullptr});
  }

  void Unregister(HINSTANCE Module, std::string_view Name) {
    const std::scoped_lock guard(FLock);
    FEntries.erase({Module, UpperCase(Name)});
  }

  const G* Load(HINSTANCE Module, std::string_view Name, const char* Kind) {
    const std::scoped_lock guard(FLock);
    const auto entry = FEntries.find({Module, UpperCase(Name)});
    if (entry == FEntries.end())
      throw EResNotFound(std::string(Kind) + " resource " + UpperCase(Name) + " not found in its module");
    // If Decode throws, nothing is stored, so the next Load decodes again.
    if (!entry->second.graphic) {
      auto graphic = std::make_unique<G>();
      Decode(*graphic, entry->second.bytes);
      entry->second.graphic = std::move(graphic);
    }
    return entry->second.graphic.get();
  }

private:
  struct TEntry {
    std::span<const std::uint8_t> bytes;
    std::unique_ptr<G> graphic;  // decoded on first load
  };

  // Overloads chosen by G, so each table decodes with its own graphic class.
  static void Decode(TIcon& Icon, std::span<const std::uint8_t> Bytes) { Icon.LoadData(Bytes); }
  static void Decode(TBitmap& Bitmap, std::span<const std::uint8_t> Bytes) { Bitmap.LoadFromFileBytes(Bytes); }

  std::mutex FLock;
  std::map<std::pair<HINSTANCE, std::string>, TEntry> FEntries;
};

// Built on first use: modules register from their static initializers.
TResourceTable<TIcon>& Icons() {
  static TResourceTable<TIcon> table;
  return table;
}
TResourceTable<TBitmap>& Bitmaps() {
  static TResourceTable<TBitmap> table;
  return table;
}

}  // namespace

HINSTANCE ModuleOfAddress(const void* Address) {
  Dl_info info{};
  // dladdr gives 0 for an address in no loaded object; dli_fbase, the object's load address,
  // stands for the module.
  if (!dladdr(Address, &info)) return nullptr;
  return static_cast<HINSTANCE>(info.dli_fbase);
}

void RegisterIconResource(HINSTANCE Module, std::string_view Name, std::span<const std::uint8_t> IcoBytes) {
  Icons().Register(Module, Name, IcoBytes);
}

void UnregisterIconResource(HINSTANCE Module, std::string_view Name) { Icons().Unregister(Module, Name); }

// Kind only names the resource in the error message.
HICON LoadIcon(HINSTANCE Module, std::string_view Name) { return Icons().Load(Module, Name, "Icon"); }

void RegisterBitmapResource(HINSTANCE Module, std::string_view Name, std::span<const std::uint8_t> BmpBytes) {
  Bitmaps().Register(Module, Name, BmpBytes);
}

void UnregisterBitmapResource(HINSTANCE Module, std::string_view Name) { Bitmaps().Unregister(Module, Name); }

HBITMAP LoadBitmap(HINSTANCE Module, std::string_view Name) { return Bitmaps().Load(Module, Name, "Bitmap"); }

}  // namespace vcl
