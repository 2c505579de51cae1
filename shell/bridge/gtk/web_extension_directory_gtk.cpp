/*
 * Finds the bridge extension folder beside the running program. It reads the /proc/self/exe link,
 * takes that path's directory and appends the bridge's folder name. The path comes back only if
 * the extension library inside is a regular file. Each GLib string is held in OwnedText, so g_free
 * releases it on every return path.
 */
#include "bridge/gtk/web_extension_directory_gtk.hpp"

#include <glib.h>

#include <memory>

#include "bridge/gtk/bridge_extension_names.hpp"

namespace nuvro {
namespace {

struct GFreeDeleter {
  void operator()(void* memory) const { g_free(memory); }
};
using OwnedText = std::unique_ptr<char, GFreeDeleter>;

}  // namespace

Result<std::string> bridge_web_extension_directory() {
  GError* error = nullptr;
  const OwnedText program(g_file_read_link("/proc/self/exe", &error));
  if (!program) {
    std::string message = "cannot find the running program: ";
    // On failure g_file_read_link fills in the error; its message goes into the result before the
    // error is freed.
    message += error->message;
    g_error_free(error);
    return fail(std::move(message));
  }
  const OwnedText program_directory(g_path_get_dirname(program.get()));
  const OwnedText directory(
      g_build_filename(program_directory.get(), bridge_extension::folder, nullptr));
  const OwnedText library(g_build_filename(directory.get(), bridge_extension::library_file, nullptr));
  if (!g_file_test(library.get(), G_FILE_TEST_IS_REGULAR))
    return fail(std::string("the bridge's web-process extension is missing: ") + library.get());
  return std::string(directory.get());
}

}  // namespace nuvro
