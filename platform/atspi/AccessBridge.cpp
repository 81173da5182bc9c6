/*
 * Joins the desktop accessibility bus by overriding ATK's utility class, so that its root and its
 * global listeners come from one TAccessTree, and then starting the ATK bridge. TBridge owns that
 * tree and exposes it to the util functions through gTree, which is set before the bridge starts
 * and cleared after it stops, so only one bridge can run in a process. Form events and Sync go
 * straight to the tree. Prepare and Dispatch run GLib's default main context inside the display's
 * own poll loop and are called as a pair around each poll.
 */
#include "platform/atspi/AccessBridge.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/access/AccessModel.h"
#include "platform/atspi/AtkObjects.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComponentRef.h"
#include "platform/ui/Forms.h"

#include <atk-bridge.h>
#include <gio/gio.h>

namespace vcl::access {

// Cheap checks come first, and a named or announced bus is taken as there without asking.
// Otherwise the session bus is asked, with a 500 ms limit, whether anyone owns the accessibility
// bus's name; a failed connection or call gives false.
bool AccessibilityBusAvailable(bool RootProperty) {
  if (!AccessibilityBusMayBeThere(RootProperty)) return false;
  if (const char* address = std::getenv("AT_SPI_BUS_ADDRESS"); RootProperty || (address && *address)) return true;
  const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // The bus launcher owns this name while the accessibility bus runs; asking
  // whether it has an owner starts nothing.
  GError* error = nullptr;
  GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
      session, static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  if (!bus) {
    g_error_free(error);
    return false;
  }
  GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", "NameHasOwner",
                                                g_variant_new("(s)", "org.a11y.Bus"), G_VARIANT_TYPE("(b)"),
                                                G_DBUS_CALL_FLAGS_NONE, 500, nullptr, nullptr);
  gboolean owned = FALSE;
  if (reply) {
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
  }
  g_dbus_connection_close_sync(bus, nullptr, nullptr);
  g_object_unref(bus);
  return owned;
}

namespace {

// One bridge a process: ATK has one root and one toolkit.
TAccessTree* gTree = nullptr;

// ATK asks through these for the application root; before a bridge begins, and after it ends,
// there is none.
AtkObject* RootOfTree() { return gTree ? gTree->Root() : nullptr; }
const gchar* ToolkitName() { return "vx"; }
const gchar* ToolkitVersion() { return "1"; }

// The bridge asks for "Toolkit:Type:signal" listeners; any toolkit name
// stands for ours, the type and signal name an emission hook.
guint AddGlobalListener(GSignalEmissionHook listener, const gchar* event_type) {
  // Needs two colons: "Gtk:AtkObject:state-change" gives type AtkObject and signal state-change,
  // while a string with fewer colons adds nothing and returns 0.
  std::string_view type(event_type);
  auto first = type.find(':');
  auto second = first == std::string_view::npos ? first : type.find(':', first + 1);
  if (second == std::string_view::npos) return 0;
  std::string className(type.substr(first + 1, second - first - 1));
  std::string signalName(type.substr(second + 1));
  GType gtype = g_type_from_name(className.c_str());
  if (!gtype) return 0;
  // Interfaces and abstract types have their signals once their class exists.
  gpointer klass = G_TYPE_IS_INTERFACE(gtype) ? g_type_default_interface_ref(gtype) : g_type_class_ref(gtype);
  guint signal = g_signal_lookup(signalName.c_str(), gtype);
  // The hook keeps its own copy of the event string as its data, which GLib frees with g_free when
  // the hook is removed.
  guint id = signal ? g_signal_add_emission_hook(signal, 0, listener, g_strdup(event_type), g_free) : 0;
  if (G_TYPE_IS_INTERFACE(gtype))
    g_type_default_interface_unref(klass);
  else
    g_type_class_unref(klass);
  if (!id) return 0;
  // Returns the tree's own id, not the hook id; RemoveGlobalListener maps that id back to the
  // signal and hook.
  return gTree->AddListener(signal, id);
}

// Unknown ids, and calls after the bridge is gone, do nothing.
void RemoveGlobalListener(guint listener) {
  if (!gTree) return;
  if (auto hook = gTree->TakeListener(listener)) g_signal_remove_emission_hook(hook->first, hook->second);
}

// The class reference is never dropped, so the class keeps these overrides for the rest of the
// process.
void OverrideUtil() {
  auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
  util->get_root = RootOfTree;
  util->get_toolkit_name = ToolkitName;
  util->get_toolkit_version = ToolkitVersion;
  util->add_global_event_listener = AddGlobalListener;
  util->remove_global_event_listener = RemoveGlobalListener;
}

// Owns the tree for as long as gTree points at it.
class TBridge final : public TAccessBridge {
public:
  explicit TBridge(TScreenPoint Origin) : FTree(std::move(Origin)) {}
  // Stops the ATK bridge only if it started, then runs whatever is still pending in the default
  // context before gTree is cleared, since those callbacks can reach the tree through it.
  ~TBridge() override {
    if (FStarted) atk_bridge_adaptor_cleanup();
    // The bridge's answers may still sit in the main context.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    gTree = nullptr;
  }

  // gTree is set before the adaptor starts, so the root the adaptor asks for is this tree's.
  bool Begin() {
    gTree = &FTree;
    OverrideUtil();
    FStarted = atk_bridge_adaptor_init(nullptr, nullptr) == 0;
    return FStarted;
  }

  void FormShown(TCustomForm& Form) override { FTree.FormShown(Form); }
  void FormHidden(TCustomForm& Form) override { FTree.FormHidden(Form); }
  void FormDestroyed(TCustomForm& Form) override { FTree.FormDestroyed(Form); }
  void Sync() override { FTree.Sync(); }

  // Acquires the default context and holds it until Dispatch; if another thread holds it, nothing
  // is added. The query is repeated with a larger buffer whenever the context needs more
  // descriptors than fit, starting with room for four.
  void Prepare(std::vector<pollfd>& Fds, int& Timeout) override {
    GMainContext* context = g_main_context_default();
    FAcquired = g_main_context_acquire(context);
    if (!FAcquired) return;
    g_main_context_prepare(context, &FPriority);
    int wanted = 0;
    for (;;) {
      FPolled.resize(static_cast<std::size_t>(std::max(wanted, 4)));
      int n = g_main_context_query(context, FPriority, &wanted, FPolled.data(), static_cast<gint>(FPolled.size()));
      if (n <= static_cast<int>(FPolled.size())) {
        FPolled.resize(static_cast<std::size_t>(n));
        break;
      }
      wanted = n;
    }
    // Timeout keeps the sooner deadline: a display timeout of -1 against a context timeout of 20
    // becomes 20, while 10 against 20 stays 10.
    int contextTimeout = wanted;
    // Marks where these descriptors start in the shared vector, so Dispatch can find their results
    // after poll.
    FFirst = Fds.size();
    for (const GPollFD& fd : FPolled) Fds.push_back({fd.fd, static_cast<short>(fd.events), 0});
    if (contextTimeout >= 0 && (Timeout < 0 || contextTimeout < Timeout)) Timeout = contextTimeout;
  }

  // Copies poll's results back into GLib's descriptors, lets the context check and dispatch ready
  // sources, and releases the context Prepare acquired.
  void Dispatch(const std::vector<pollfd>& Fds) override {
    if (!FAcquired) return;
    GMainContext* context = g_main_context_default();
    for (std::size_t i = 0; i < FPolled.size() && FFirst + i < Fds.size(); ++i)
      FPolled[i].revents = static_cast<gushort>(Fds[FFirst + i].revents);
    if (g_main_context_check(context, FPriority, FPolled.data(), static_cast<gint>(FPolled.size())))
      g_main_context_dispatch(context);
    g_main_context_release(context);
    FAcquired = false;
  }

private:
  TAccessTree FTree;
  bool FStarted = false;
  bool FAcquired = false;
  gint FPriority = 0;
  std::vector<GPollFD> FPolled;
  std::size_t FFirst = 0;
};

}  // namespace

// Null while another bridge is alive, since gTree is already taken.
std::unique_ptr<TAccessBridge> TAccessBridge::Start(TScreenPoint Origin) {
  if (gTree) return nullptr;
  auto bridge = std::make_unique<TBridge>(std::move(Origin));
  if (!bridge->Begin()) {
    std::cerr << "The accessibility bus could not be joined: forms are not exposed to assistive technologies\n";
    return nullptr;
  }
  return bridge;
}

// Hands ownership to the caller as a plain pointer for a display that loads this library at run
// time.
extern "C" TAccessBridge* vx_StartAccessBridge(bool RootProperty, TAccessBridge::TScreenPoint Origin) {
  if (!AccessibilityBusAvailable(RootProperty)) return nullptr;
  return TAccessBridge::Start(std::move(Origin)).release();
}

}  // namespace vcl::access
