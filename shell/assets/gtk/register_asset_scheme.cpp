/*
 * Hooks the asset table into a web context. The scheme is marked secure and CORS-enabled, and each
 * request goes to a GTask that runs serve_asset_request() on GIO's thread pool; the responder
 * carries the answer back to the main thread.
 */
#include "assets/gtk/register_asset_scheme.hpp"

#include <gio/gio.h>

#include <utility>

#include "assets/gtk/register_scheme.hpp"
#include "assets/requested_asset_path.hpp"
#include "assets/serve_asset_request.hpp"

namespace nuvro::gtk {

namespace {

// Shared read-only by every pending job, so the table and settings outlive the registration call
// while any request is in flight.
struct AssetServer {
  std::shared_ptr<const AssetTable> table;
  std::string window_origin;
  AssetSecuritySettings security;
};

// Owned by the task's data and deleted when the task is finalized.
struct AssetJob {
  std::shared_ptr<const AssetServer> server;
  SchemeRequest request;
  SchemeResponder responder;
};

// Runs on a worker of GIO's task pool: the main thread never decodes files.
void serve_on_worker(GTask* task, gpointer, gpointer data, GCancellable*) {
  auto* job = static_cast<AssetJob*>(data);
  std::move(job->responder)
      .respond(serve_asset_request(*job->server->table, job->request, job->server->window_origin,
                                   job->server->security));
  // The task has no callback, so the returned value only completes it.
  g_task_return_boolean(task, TRUE);
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context, std::shared_ptr<const AssetTable> table,
                           std::string window_origin, AssetSecuritySettings security) {
  const std::string scheme(kAssetSchemeName);
  WebKitSecurityManager* security_manager = webkit_web_context_get_security_manager(context);
  // A secure context is what the page needs for geolocation.
  webkit_security_manager_register_uri_scheme_as_secure(security_manager, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security_manager, scheme.c_str());

  auto server = std::make_shared<const AssetServer>(
      AssetServer{std::move(table), std::move(window_origin), std::move(security)});
  register_scheme(context, scheme, [server](SchemeRequest request, SchemeResponder responder) {
    GTask* task = g_task_new(nullptr, nullptr, nullptr, nullptr);
    g_task_set_task_data(task, new AssetJob{server, std::move(request), std::move(responder)},
                         [](gpointer data) { delete static_cast<AssetJob*>(data); });
    g_task_run_in_thread(task, serve_on_worker);
    // A running task holds its own reference until the worker finishes, so this drops only the
    // local one.
    g_object_unref(task);
  });
}

}  // namespace nuvro::gtk
