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

struct TIconEntry {
  std::span<const std::uint8_t> bytes;
  std::unique_ptr<TIcon> icon;  // decoded on first load
};

struct TIconTable {
  std::mutex lock;
  std::map<std::pair<HINSTANCE, std::string>, TIconEntry> entries;
};

// Built on first use: modules register from their static initializers.
TIconTable& Icons() {
  static TIconTable table;
  return table;
}

}  // namespace

HINSTANCE ModuleOfAddress(const void* Address) {
  Dl_info info{};
  if (!dladdr(Address, &info)) return nullptr;
  return static_cast<HINSTANCE>(info.dli_fbase);
}

void RegisterIconResource(HINSTANCE Module, std::string_view Name, std::span<const std::uint8_t> IcoBytes) {
  TIconTable& table = Icons();
  const std::scoped_lock guard(table.lock);
  table.entries.insert_or_assign({Module, UpperCase(Name)}, TIconEntry{IcoBytes, nullptr});
}

void UnregisterIconResource(HINSTANCE Module, std::string_view Name) {
  TIconTable& table = Icons();
  const std::scoped_lock guard(table.lock);
  table.entries.erase({Module, UpperCase(Name)});
}

HICON LoadIcon(HINSTANCE Module, std::string_view Name) {
  TIconTable& table = Icons();
  const std::scoped_lock guard(table.lock);
  const auto entry = table.entries.find({Module, UpperCase(Name)});
  if (entry == table.entries.end())
    throw EResNotFound("Icon resource " + UpperCase(Name) + " not found in its module");
  if (!entry->second.icon) {
    auto icon = std::make_unique<TIcon>();
    icon->LoadData(entry->second.bytes);
    entry->second.icon = std::move(icon);
  }
  return entry->second.icon.get();
}

}  // namespace vcl
