// The program's window layer with a deliverer that writes every window event as one JSON
// line to a file, so that a test can see what the page's listeners would receive.
// Usage: window_events_program EVENTS_FILE
#include <glib.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "assets/embedded_asset_table.hpp"
#include "context/build_app_context.hpp"
#include "window/run.hpp"
#include "window/window_event_queue.hpp"

namespace {

class FileDeliverer : public nuvro::WindowEventDeliverer {
 public:
  explicit FileDeliverer(const char* file) : out_(file, std::ios::app) {}
  void deliver(const nuvro::WindowEvent& event) override {
    out_ << R"({"window":")" << event.window_label << R"(","event":")" << event.name
         << R"(","payload":)" << event.payload_json << "}\n";
    out_.flush();
  }
  bool page_listens(std::string_view, std::string_view) const override { return false; }

 private:
  std::ofstream out_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s EVENTS_FILE\n", argv[0]);
    return 2;
  }
  // Queued ahead of the window layer's first work, so this deliverer takes over from the
  // event plug-in's before the window exists and sees every report.
  static std::string events_file = argv[1];
  g_idle_add_full(
      G_PRIORITY_HIGH,
      [](gpointer) {
        nuvro::window_event_queue().attach(std::make_shared<FileDeliverer>(events_file.c_str()));
        return G_SOURCE_REMOVE;
      },
      nullptr, nullptr);
  nuvro::AppContext context;
  halvik::build_app_context(context, nuvro::embedded_asset_table());
  nuvro::Builder builder;
  builder.set_bridge_script("/* bridge */");
  const nuvro::Error error = nuvro::run(std::move(builder), std::move(context));
  std::fprintf(stderr, "run returned: %s\n", error.message.c_str());
  return 1;
}
