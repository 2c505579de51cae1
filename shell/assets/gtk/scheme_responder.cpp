/*
 * SchemeResponder holds a reference to one WebKit request and delivers at most one answer to it.
 * Moving transfers the request. A responder destroyed or overwritten while it still holds a
 * request answers 500, so no request is left hanging. Delivery happens on the main thread, either
 * directly or through an idle source.
 */
#include "assets/gtk/scheme_responder.hpp"

#include <utility>

#include "assets/gtk/deliver_scheme_answer.hpp"

namespace nuvro::gtk {

namespace {

struct PendingAnswer {
  WebKitURISchemeRequest* request;
  SchemeAnswer answer;
};

gboolean deliver_pending(gpointer data) {
  auto* pending = static_cast<PendingAnswer*>(data);
  deliver_scheme_answer(pending->request, std::move(pending->answer));
  return G_SOURCE_REMOVE;
}

void free_pending(gpointer data) {
  auto* pending = static_cast<PendingAnswer*>(data);
  // Runs after deliver_pending has removed the source, and drops the reference the responder held.
  g_object_unref(pending->request);
  delete pending;
}

// True only for the thread that currently owns the default main context.
bool on_main_thread() { return g_main_context_is_owner(g_main_context_default()) != FALSE; }

}  // namespace

SchemeResponder::SchemeResponder(WebKitURISchemeRequest* request)
    : request_(static_cast<WebKitURISchemeRequest*>(g_object_ref(request))) {}

SchemeResponder::SchemeResponder(SchemeResponder&& other) noexcept
    : request_(std::exchange(other.request_, nullptr)) {}

SchemeResponder& SchemeResponder::operator=(SchemeResponder&& other) noexcept {
  if (this != &other) {
    if (request_ != nullptr) {
      release(SchemeAnswer{500, {}, {}});
    }
    request_ = std::exchange(other.request_, nullptr);
  }
  return *this;
}

SchemeResponder::~SchemeResponder() {
  if (request_ != nullptr) {
    release(SchemeAnswer{500, {}, {}});
  }
}

void SchemeResponder::respond(SchemeAnswer answer) && {
  if (request_ != nullptr) {
    release(std::move(answer));
  }
}

void SchemeResponder::release(SchemeAnswer answer) {
  // Clearing request_ first makes a second release impossible.
  WebKitURISchemeRequest* request = std::exchange(request_, nullptr);
  if (on_main_thread()) {
    deliver_scheme_answer(request, std::move(answer));
    g_object_unref(request);
    return;
  }
  // Web view objects belong to the main thread: hand the answer over to it.
  g_idle_add_full(G_PRIORITY_DEFAULT, deliver_pending, new PendingAnswer{request, std::move(answer)},
                  free_pending);
}

}  // namespace nuvro::gtk
