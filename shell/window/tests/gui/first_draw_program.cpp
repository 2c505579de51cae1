// Web views painting without accelerated compositing whose first page is answered only
// after 1.5 s, drawn again and again meanwhile: the main loop must not stall while the
// page loads. Whether an unguarded draw stalls depends on when it meets the web process,
// so several views are tried one after another.
// Exit code 0: no stall; 1: a stall or no page; 77: no display.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>

#include "window/gtk/first_draw_gtk.hpp"
#include "window/gtk/software_paint_gtk.hpp"

namespace {

constexpr int kSkipped = 77;
constexpr guint kAnswerDelayMs = 1500;
constexpr int kRounds = 6;
constexpr gint64 kStallLimitUs = 300'000;
constexpr const char* kPage = "<!doctype html><p>drawn at last</p>";

struct Run {
  GtkWidget* view = nullptr;
  GMainLoop* loop = nullptr;
  gint64 last_tick = 0;
  gint64 longest_gap = 0;
  bool finished = false;
};

gboolean answer_page(gpointer data) {
  auto* request = static_cast<WebKitURISchemeRequest*>(data);
  GInputStream* body = g_memory_input_stream_new_from_data(kPage, -1, nullptr);
  webkit_uri_scheme_request_finish(request, body, -1, "text/html");
  g_object_unref(body);
  g_object_unref(request);
  return G_SOURCE_REMOVE;
}

void on_request(WebKitURISchemeRequest* request, gpointer) {
  g_timeout_add(kAnswerDelayMs, answer_page, g_object_ref(request));
}

gboolean tick(gpointer data) {
  auto* run = static_cast<Run*>(data);
  const gint64 now = g_get_monotonic_time();
  if (run->last_tick != 0 && now - run->last_tick > run->longest_gap)
    run->longest_gap = now - run->last_tick;
  run->last_tick = now;
  gtk_widget_queue_draw(run->view);
  return G_SOURCE_CONTINUE;
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  auto* run = static_cast<Run*>(data);
  if (event != WEBKIT_LOAD_FINISHED) return;
  run->finished = true;
  // A little longer, so that the first draws of the page are measured too.
  g_timeout_add(300, [](gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
  }, run->loop);
}

// Loads the slow page in a new window and returns the main loop's longest stall in
// microseconds, or -1 when the page never finished.
gint64 one_round(WebKitWebContext* context, WebKitSettings* settings) {
  auto* view = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings", settings, nullptr));
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 400, 300);
  gtk_widget_show(window);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));

  Run run{.view = GTK_WIDGET(view), .loop = g_main_loop_new(nullptr, FALSE)};
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), &run);
  nuvro::draw_after_first_load(view);
  webkit_web_view_load_uri(view, "slow://page/");
  gtk_widget_show(GTK_WIDGET(view));
  const guint ticks = g_timeout_add(20, tick, &run);
  const guint limit = g_timeout_add_seconds(30, [](gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
  }, run.loop);
  g_main_loop_run(run.loop);
  g_source_remove(ticks);
  if (!run.finished) return -1;
  g_source_remove(limit);
  g_main_loop_unref(run.loop);
  gtk_widget_destroy(window);
  return run.longest_gap;
}

}  // namespace

int main() {
  nuvro::paint_in_software();
  if (!gtk_init_check(nullptr, nullptr)) return kSkipped;

  WebKitWebContext* context = webkit_web_context_new_ephemeral();
  webkit_web_context_register_uri_scheme(context, "slow", on_request, nullptr, nullptr);
  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

  for (int round = 1; round <= kRounds; ++round) {
    const gint64 gap = one_round(context, settings);
    if (gap < 0) {
      std::fprintf(stderr, "round %d: the page never finished loading\n", round);
      return 1;
    }
    std::printf("round %d: longest stall of the main loop %lld ms\n", round,
                static_cast<long long>(gap / 1000));
    if (gap > kStallLimitUs) {
      std::fprintf(stderr, "round %d: the main loop stalled while the first page loaded\n", round);
      return 1;
    }
  }
  return 0;
}
