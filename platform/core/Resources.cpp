/*
 * Keeps one process-wide table from upper-cased form class names to the byte images registered for
 * them, guarded by a mutex so registrations from static initializers and lookups from forms being
 * built can interleave. Registering a name again replaces its entry, unregistering removes an
 * entry only while it still points at the caller's bytes, and lookups upper-case the query so any
 * case matches.
 */
#include "platform/core/Resources.h"

#include <map>
#include <mutex>

#include "platform/core/SysUtils.h"

namespace vcl {

namespace {

struct TFormResourceTable {
  std::mutex lock;
  std::map<std::string, std::span<const std::uint8_t>, std::less<>> entries;
};

// Built on first use: libraries register from their static initializers, in
// an order nobody controls.
TFormResourceTable& FormResources() {
  static TFormResourceTable table;
  return table;
}

}  // namespace

std::string FormResourceName(std::string_view className) { return UpperCase(className); }

void RegisterFormResource(const char* upperName, const std::uint8_t* data, std::size_t size) {
  TFormResourceTable& table = FormResources();
  const std::scoped_lock guard(table.lock);
  // The name is upper-cased again whatever case the caller passed, so it always matches the
  // upper-cased key that FindFormResource looks for.
  table.entries.insert_or_assign(FormResourceName(upperName), std::span<const std::uint8_t>(data, size));
}

void UnregisterFormResource(const char* upperName, const std::uint8_t* data) {
  TFormResourceTable& table = FormResources();
  const std::scoped_lock guard(table.lock);
  const auto entry = table.entries.find(FormResourceName(upperName));
  // Comparing the data pointer keeps an unload from removing a newer registration under the same
  // name.
  if (entry != table.entries.end() && entry->second.data() == data) table.entries.erase(entry);
}

std::span<const std::uint8_t> FindFormResource(std::string_view name) {
  TFormResourceTable& table = FormResources();
  const std::scoped_lock guard(table.lock);
  const auto entry = table.entries.find(FormResourceName(name));
  return entry == table.entries.end() ? std::span<const std::uint8_t>() : entry->second;
}

}  // namespace vcl
