/*
 * Keeps a process-wide list of display backends, filled by RegisterDisplayBackend, and chooses one
 * by name or by kind in CreateDisplay; the null display needs no registration and is always listed
 * first by DisplayBackendNames.
 */
#include "platform/ui/Display.h"

#include "platform/ui/Controls.h"

namespace vcl {

void TNullDisplay::SaveShot(TCustomForm&, const std::string& FileName) {
  throw EInvalidOperation("Cannot save " + FileName + ": no display that draws is attached");
}

namespace {

std::vector<TDisplayBackend>& Backends() {
  static std::vector<TDisplayBackend> backends;
  return backends;
}

bool IsAvailable(const TDisplayBackend& backend) { return !backend.Available || backend.Available(); }

}  // namespace

void RegisterDisplayBackend(TDisplayBackend Backend) { Backends().push_back(std::move(Backend)); }

std::vector<std::string> DisplayBackendNames() {
  std::vector<std::string> names{"none"};
  for (const TDisplayBackend& b : Backends()) names.push_back(b.Name);
  return names;
}

std::unique_ptr<IDisplay> CreateDisplay(std::string_view Name, bool Scripted) {
  if (Name == "none") return std::make_unique<TNullDisplay>();
  for (const TDisplayBackend& b : Backends()) {
    // With no name, a backend is skipped when its Interactive equals Scripted or it is
    // unavailable, so a scripted run takes the first available non-interactive one. With a name,
    // the first backend registered under it wins.
    if (Name.empty() ? b.Interactive == Scripted || !IsAvailable(b) : b.Name != Name) continue;
    // Reached only for a named backend, since the unnamed search already skipped unavailable ones.
    if (!IsAvailable(b)) throw EInvalidOperation("The display '" + b.Name + "' is not available");
    return b.Create();
  }
  if (Name.empty()) return std::make_unique<TNullDisplay>();
  std::string known;
  for (const std::string& n : DisplayBackendNames()) known += (known.empty() ? "" : ", ") + n;
  throw EInvalidOperation("Unknown display '" + std::string(Name) + "'; known displays: " + known);
}

}  // namespace vcl
