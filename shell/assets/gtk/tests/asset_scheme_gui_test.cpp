// Opens the placeholder page from the private origin in a real web view and
// checks from inside the page that it loaded with its script and stylesheet
// and that asset answers carry their headers. Exit code 77: no display.

#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <memory>
#include <string>

#include "assets/embedded_asset_table.hpp"
#include "assets/gtk/private_origin.hpp"
#include "assets/gtk/register_asset_scheme.hpp"

namespace {

constexpr int kSkipped = 77;
// If no verdict has come within this many seconds, the timeout source in main ends the loop with
// exit code 1.
constexpr guint kTimeoutSeconds = 60;

// Runs in the page with `service` set to a stand-in incident service on the
// loopback interface; resolves to "" when everything holds, else one line per
// failed check.
constexpr const char* kPageChecks = R"js(
  const failures = [];
  const expect = (what, actual, expected) => {
    if (actual !== expected) failures.push(`${what}: got ${actual}, expected ${expected}`);
  };
  expect('origin', location.origin, 'nuvro://localhost');
  expect('secure context', window.isSecureContext, true);
  expect('geolocation', 'geolocation' in navigator, true);
  expect('script ran', document.documentElement.dataset.scriptLoaded, 'true');
  expect('mount point filled', document.getElementById('root').textContent, 'Halvik');
  expect('stylesheet applied', getComputedStyle(document.body).marginTop, '0px');
  expect('stylesheet background', getComputedStyle(document.body).backgroundColor,
         'rgb(8, 22, 41)');

  const icon = await fetch('/icon.svg');
  expect('icon status', icon.status, 200);
  expect('icon type', icon.headers.get('content-type'), 'image/svg+xml');
  expect('icon allowed origin', icon.headers.get('access-control-allow-origin'),
         'nuvro://localhost');
  expect('icon body', (await icon.text()).startsWith('<svg'), true);

  const fallback = await fetch('/no/such/page', {method: 'POST', body: 'ignored'});
  expect('fallback status', fallback.status, 200);
  expect('fallback type', fallback.headers.get('content-type'), 'text/html');
  expect('fallback body', (await fallback.text()).startsWith('<!doctype html>'), true);

  // Many requests at once: answers come back from the worker threads.
  const script = await (await fetch('/assets/index-Bjg23mR2.js')).text();
  const parallel = await Promise.all(Array.from({length: 64}, (_, i) =>
      fetch(`/assets/index-Bjg23mR2.js?n=${i}`).then((r) => r.text())));
  expect('parallel answers', parallel.every((text) => text === script), true);

  // The page calls its service cross-origin, with a preflight for these headers.
  try {
    const reply = await fetch(`${service}/api/incidents?page=1&limit=20`, {
      headers: {'content-type': 'application/json', 'authorization': 'Bearer token'},
    });
    expect('service status', reply.status, 200);
    expect('service saw origin', (await reply.json()).origin, 'nuvro://localhost');
  } catch (error) {
    failures.push(`service call failed: ${error}`);
  }
  return failures.join('\n');
)js";

// Answers the preflight and the call the way the incident service must for
// the private origin, echoing the origin it was called from.
void answer_service(SoupServer*, SoupServerMessage* message, const char*, GHashTable*, gpointer) {
  // Echoes the caller's Origin header as the allowed origin, or "*" when there is none; both the
  // preflight and the call need this header for the page to read the reply.
  SoupMessageHeaders* request = soup_server_message_get_request_headers(message);
  SoupMessageHeaders* response = soup_server_message_get_response_headers(message);
  const char* origin = soup_message_headers_get_one(request, "Origin");
  soup_message_headers_append(response, "Access-Control-Allow-Origin", origin ? origin : "*");
  // An OPTIONS request is the preflight: it gets the two request headers the page sends, a 204 and
  // no body, and the handler returns before writing any JSON.
  if (g_strcmp0(soup_server_message_get_method(message), "OPTIONS") == 0) {
    soup_message_headers_append(response, "Access-Control-Allow-Headers",
                                "content-type, authorization");
    soup_server_message_set_status(message, 204, nullptr);
    return;
  }
  const std::string body = std::string(R"({"origin":")") + (origin ? origin : "") + R"("})";
  soup_server_message_set_status(message, 200, nullptr);
  soup_server_message_set_response(message, "application/json", SOUP_MEMORY_COPY, body.data(),
                                   body.size());
}

// State shared by main and every callback through a pointer to this stack object, which lives
// until gtk_main returns. exit_code starts at 1, so a loop that ends without a verdict fails;
// checked makes the page checks start at most once and keeps them from starting after a failed
// load.
struct Run {
  std::string service;
  WebKitWebView* view = nullptr;
  int exit_code = 1;
  bool checked = false;
};

// Every outcome ends here: it stores the exit code and leaves gtk_main, after which main tears
// down and returns that code.
void finish(Run& run, int exit_code) {
  run.exit_code = exit_code;
  gtk_main_quit();
}

void on_checks_done(GObject* view, GAsyncResult* result, gpointer data) {
  auto& run = *static_cast<Run*>(data);
  GError* error = nullptr;
  JSCValue* value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  // A null value means the function threw or could not run; error is then set and freed here.
  if (value == nullptr) {
    std::fprintf(stderr, "page checks failed to run: %s\n", error->message);
    g_error_free(error);
    finish(run, 1);
    return;
  }
  // The page function resolves to a string; jsc_value_to_string returns a newly allocated copy,
  // which is freed once it is held in a std::string. An empty string means every check held.
  gchar* text = jsc_value_to_string(value);
  const std::string failures = text;
  g_free(text);
  g_object_unref(value);
  if (!failures.empty()) {
    std::fprintf(stderr, "page checks failed:\n%s\n", failures.c_str());
    finish(run, 1);
    return;
  }
  std::printf("page loaded from the private origin with its script and stylesheet\n");
  finish(run, 0);
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto& run = *static_cast<Run*>(data);
  // Only the finished event counts, and only once; a load that already failed has set checked, so
  // a later finished event starts no checks.
  if (event != WEBKIT_LOAD_FINISHED || run.checked) {
    return;
  }
  run.checked = true;
  std::printf("loaded %s\n", webkit_web_view_get_uri(view));
  // The vardict entry named service becomes the service variable inside kPageChecks: the local
  // service's base URI without its trailing slash.
  GVariantBuilder arguments;
  g_variant_builder_init(&arguments, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&arguments, "{sv}", "service", g_variant_new_string(run.service.c_str()));
  // kPageChecks runs as an async function body, so its awaits complete and its return value
  // reaches on_checks_done, which gets run as its data.
  webkit_web_view_call_async_javascript_function(view, kPageChecks, -1,
                                                 g_variant_builder_end(&arguments), nullptr,
                                                 nullptr, nullptr, on_checks_done, &run);
}

// Reports the failed URI, marks the run as checked and ends the loop with 1; returning TRUE marks
// the signal as handled.
gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
  auto& run = *static_cast<Run*>(data);
  std::fprintf(stderr, "loading %s failed: %s\n", uri, error->message);
  run.checked = true;
  finish(run, 1);
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  // Without an X or Wayland display the web view cannot start, so the test reports itself skipped
  // before gtk_init.
  if (g_getenv("DISPLAY") == nullptr && g_getenv("WAYLAND_DISPLAY") == nullptr) {
    std::fprintf(stderr, "no display; run under xvfb-run\n");
    return kSkipped;
  }
  gtk_init(&argc, &argv);

  const auto page = nuvro::gtk::app_page_address("index.html");
  const auto origin = page ? nuvro::gtk::window_origin(*page) : page;
  if (!origin) {
    std::fprintf(stderr, "%s\n", origin.error().message.c_str());
    return 1;
  }

  // An ephemeral context keeps no data on disk; the scheme answers from the embedded table for the
  // window origin computed above.
  WebKitWebContext* context = webkit_web_context_new_ephemeral();
  nuvro::gtk::register_asset_scheme(
      context, std::make_shared<const nuvro::AssetTable>(nuvro::embedded_asset_table()), *origin);

  Run run;
  SoupServer* service = soup_server_new(nullptr, nullptr);
  soup_server_add_handler(service, "/api", answer_service, nullptr, nullptr);
  GError* error = nullptr;
  // Port 0 lets the system pick a free loopback port; failing to listen ends the test with 1.
  if (!soup_server_listen_local(service, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &error)) {
    std::fprintf(stderr, "cannot start the stand-in service: %s\n", error->message);
    return 1;
  }
  // The first listening URI ends in a slash, and dropping it lets the page append /api/incidents
  // directly; the list and its URIs are freed here.
  GSList* uris = soup_server_get_uris(service);
  gchar* service_uri = g_uri_to_string(static_cast<GUri*>(uris->data));
  run.service = service_uri;
  run.service.pop_back();  // no trailing slash
  g_free(service_uri);
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
  // The view uses the context that holds the asset scheme, and both signal handlers receive run.
  run.view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(run.view));
  g_signal_connect(run.view, "load-changed", G_CALLBACK(on_load_changed), &run);
  g_signal_connect(run.view, "load-failed", G_CALLBACK(on_load_failed), &run);
  gtk_widget_show_all(window);

  // A lambda without captures converts to a GSourceFunc; it reports the timeout, ends the loop
  // with 1 and removes its source.
  g_timeout_add_seconds(
      kTimeoutSeconds,
      [](gpointer data) -> gboolean {
        std::fprintf(stderr, "timed out waiting for the page\n");
        finish(*static_cast<Run*>(data), 1);
        return G_SOURCE_REMOVE;
      },
      &run);

  // page holds a value here, because origin was derived from it and checked above.
  webkit_web_view_load_uri(run.view, page->c_str());
  gtk_main();

  // Teardown runs only after the loop has ended, whatever the verdict; destroying the window also
  // drops the view it contains.
  gtk_widget_destroy(window);
  g_object_unref(context);
  g_object_unref(service);
  return run.exit_code;
}
