/*
 * Keeps position permission choices in a file through GIO's asynchronous load and replace calls.
 * The shared State outlives the object while a write is in flight, because each write callback
 * holds a shared_ptr to it. Saves never overlap: a save during a write only replaces the single
 * waiting text. The newest text is therefore written next, and any texts saved in between are
 * dropped.
 */
#include "window/gtk/position_permissions_file_gtk.hpp"

#include <gio/gio.h>

#include <optional>
#include <utility>

namespace nuvro {

// writing is true from the start of a write until its callback runs; waiting holds at most one
// text to write after it.
struct PositionPermissionsFile::State {
  GFile* file = nullptr;
  FailureReport report;
  bool writing = false;
  std::optional<std::string> waiting;

  ~State() { g_object_unref(file); }
};

PositionPermissionsFile::PositionPermissionsFile(const std::filesystem::path& path, FailureReport report)
    : state_(std::make_shared<State>()) {
  state_->file = g_file_new_for_path(path.c_str());
  // Without a report of their own, failures go to a GLib warning.
  state_->report = report ? std::move(report) : [](const Error& failure) {
    g_warning("position choice not kept: %s", failure.message.c_str());
  };
}

void PositionPermissionsFile::load(std::function<void(PositionPermissions)> done) const {
  using Done = std::function<void(PositionPermissions)>;
  g_file_load_contents_async(
      state_->file, nullptr,
      [](GObject* file, GAsyncResult* result, gpointer data) {
        // The callback owns the heap copy of done and frees it on return.
        const std::unique_ptr<Done> done(static_cast<Done*>(data));
        char* contents = nullptr;
        gsize length = 0;
        PositionPermissions permissions;
        // A missing or unreadable file yields default permissions, so done is called in every
        // case.
        if (g_file_load_contents_finish(G_FILE(file), result, &contents, &length, nullptr, nullptr)) {
          permissions = PositionPermissions::from_stored(std::string_view(contents, length));
          g_free(contents);
        }
        (*done)(std::move(permissions));
      },
      new Done(std::move(done)));
}

void PositionPermissionsFile::save(std::string text) {
  if (state_->writing) {
    state_->waiting = std::move(text);
    return;
  }
  write(state_, std::move(text));
}

void PositionPermissionsFile::write(std::shared_ptr<State> state, std::string text) {
  using Held = std::shared_ptr<State>;
  state->writing = true;
  // The text moves to the heap so that the bytes can point into it; the free function deletes it
  // when GIO releases the bytes.
  auto* body = new std::string(std::move(text));
  GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                             [](gpointer data) { delete static_cast<std::string*>(data); }, body);
  GFile* file = state->file;
  g_file_replace_contents_bytes_async(
      file, bytes, nullptr, FALSE, G_FILE_CREATE_PRIVATE, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        const std::unique_ptr<Held> held(static_cast<Held*>(data));
        State& state = **held;
        GError* error = nullptr;
        if (!g_file_replace_contents_finish(G_FILE(source), result, nullptr, &error)) {
          state.report(Error{error->message});
          g_error_free(error);
        }
        state.writing = false;
        if (state.waiting) {
          std::string next = std::move(*state.waiting);
          state.waiting.reset();
          // The waiting text becomes the next write, which keeps the state alive until that write
          // ends too.
          write(*held, std::move(next));
        }
      },
      new Held(std::move(state)));
  // The asynchronous call holds its own reference to the bytes.
  g_bytes_unref(bytes);
}

}  // namespace nuvro
