/*
 * Opens targets through GIO and GLib on a freedesktop desktop. URIs and file paths go to their
 * MIME default handler, while a named program is spawned directly. Folders and selections are
 * offered to the file manager over the bus first, and fall back to the folder's default handler.
 * Every launch removes the variables listed by kept_from_started_programs, so the started program
 * sees the environment without this process's own switches.
 */
#include "opener/linux/gio_opener_system.hpp"

#include <gio/gio.h>

#include <memory>
#include <optional>

#include "common/own_environment.hpp"
#include "opener/linux/file_manager.hpp"

namespace nuvro {
namespace {

struct GFreeDeleter {
  void operator()(char* text) const { g_free(text); }
};
using GText = std::unique_ptr<char, GFreeDeleter>;

// Takes ownership of the GError: copies its message out, frees it, and returns the failure.
std::unexpected<Error> fail_with(GError* error) {
  std::string message = error->message;
  g_error_free(error);
  return fail(std::move(message));
}

// g_filename_to_uri returns null for a relative path, so nullopt marks a path that cannot become a
// file URI this way.
std::optional<std::string> file_uri(const std::filesystem::path& path) {
  GText uri(g_filename_to_uri(path.c_str(), nullptr, nullptr));
  if (!uri) return std::nullopt;
  return std::string(uri.get());
}

// Handlers start as they would from the desktop: without the switches this process
// set for itself.
Result<void> launch_default_for_uri(const std::string& uri) {
  GAppLaunchContext* context = g_app_launch_context_new();
  // Unsetting on the launch context changes only the launched program's environment; this process
  // keeps its variables.
  for (const std::string& name : kept_from_started_programs()) g_app_launch_context_unsetenv(context, name.c_str());
  GError* error = nullptr;
  const bool launched = g_app_info_launch_default_for_uri(uri.c_str(), context, &error);
  g_object_unref(context);
  if (!launched) return fail_with(error);
  return {};
}

char** started_program_environment() {
  // g_environ_unsetenv may hand back a different array, so its result replaces the pointer each
  // round. The caller frees the list with g_strfreev.
  char** environment = g_get_environ();
  for (const std::string& name : kept_from_started_programs())
    environment = g_environ_unsetenv(environment, name.c_str());
  return environment;
}

}  // namespace

Result<void> GioOpenerSystem::open_with_program(const std::string& target, const std::string& program) {
  // argv is the program, then the target, with no shell in between, so blanks or quotes in the
  // target stay one argument.
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(target.c_str()), nullptr};
  char** environment = started_program_environment();
  GError* error = nullptr;
  // Without a child watch GLib reaps the program itself.
  const bool started =
      g_spawn_async(nullptr, argv, environment, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, &error);
  // The environment copy is freed whether or not the spawn started.
  g_strfreev(environment);
  if (!started) return fail_with(error);
  return {};
}

Result<void> GioOpenerSystem::open_with_default_handler(const std::string& target) {
  // Text with a scheme, such as "mailto:x", goes as it is. Anything else is treated as a local
  // path and turned into a file URI.
  if (g_uri_peek_scheme(target.c_str()) != nullptr) return launch_default_for_uri(target);
  // A file path: its type decides the handler.
  GFile* file = g_file_new_for_path(target.c_str());
  // GFile resolves a relative path against the working directory, so a URI comes back even where
  // file_uri gives none.
  GText uri(g_file_get_uri(file));
  g_object_unref(file);
  return launch_default_for_uri(uri.get());
}

Result<void> GioOpenerSystem::open_folder(const std::filesystem::path& folder) {
  std::optional<std::string> uri = file_uri(folder);
  // A folder without a file URI, such as a relative path, takes the default-handler route, which
  // builds its URI through GFile instead.
  if (!uri) return open_with_default_handler(folder.string());
  if (ask_file_manager("ShowFolders", {*uri})) return {};
  return launch_default_for_uri(*uri);
}

Result<void> GioOpenerSystem::show_items(const RevealGroup& group) {
  std::vector<std::string> uris;
  uris.reserve(group.items.size());
  for (const std::filesystem::path& item : group.items) {
    std::optional<std::string> uri = file_uri(item);
    // Every item and the folder must convert before the bus is asked, so a bad path fails without
    // anything being shown.
    if (!uri) return fail("Failed to convert path '" + item.string() + "' to ITEMIDLIST");
    uris.push_back(std::move(*uri));
  }
  std::optional<std::string> folder = file_uri(group.folder);
  if (!folder) return fail("Failed to convert path '" + group.folder.string() + "' to ITEMIDLIST");

  if (ask_file_manager("ShowItems", uris)) return {};
  // Without a file manager on the bus, at least the folder opens; whether it
  // did is not reported, as with the file manager.
  (void)launch_default_for_uri(*folder);
  return {};
}

}  // namespace nuvro
