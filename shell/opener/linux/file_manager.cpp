/*
 * Calls a method of the freedesktop FileManager1 interface synchronously on the session bus,
 * passing the URIs as a string array and an empty startup id. It reports only whether a reply came
 * back.
 */
#include "opener/linux/file_manager.hpp"

#include <gio/gio.h>

namespace nuvro {
namespace {

// Long enough for the bus to start a file manager that is not running yet.
constexpr int call_timeout_ms = 10'000;

}  // namespace

bool ask_file_manager(std::string_view method, const std::vector<std::string>& uris) {
  GError* error = nullptr;
  // Every failure, whether connecting to the bus or making the call, comes down to false after its
  // error is freed.
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) {
    g_clear_error(&error);
    return false;
  }
  GVariantBuilder items;
  g_variant_builder_init(&items, G_VARIANT_TYPE("as"));
  for (const std::string& uri : uris) g_variant_builder_add(&items, "s", uri.c_str());

  const std::string method_name(method);
  // The floating variant from g_variant_new is consumed by the call and ends the builder, so
  // neither needs freeing here.
  GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                                "org.freedesktop.FileManager1", method_name.c_str(),
                                                g_variant_new("(ass)", &items, ""), nullptr, G_DBUS_CALL_FLAGS_NONE,
                                                call_timeout_ms, nullptr, &error);
  // The connection is released before the reply is examined, so both outcomes drop it.
  g_object_unref(bus);
  if (reply == nullptr) {
    g_clear_error(&error);
    return false;
  }
  g_variant_unref(reply);
  return true;
}

}  // namespace nuvro
