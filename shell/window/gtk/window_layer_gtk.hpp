#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/dispatcher.hpp"
#include "bridge/large_answer_queue.hpp"
#include "bridge/plugin_table.hpp"
#include "bridge/plugins/event_plugin.hpp"
#include "context/app_context.hpp"
#include "window/gtk/window_handle_gtk.hpp"
#include "window/builder.hpp"
#include "window/gtk/position_permissions_file_gtk.hpp"
#include "window/position_permissions.hpp"

namespace nuvro {

struct PositionPrompt;
struct HostedWindow;

// A position request that came while the user's answers were still being read.
struct WaitingPositionRequest {
  WebKitWebView* webview;
  std::string origin;
  WebKitPermissionRequest* request;
};

// Everything the window layer keeps for the run. Lives until the process ends.
struct WindowLayer {
  Builder builder;
  AppContext context;
  // Learned once, when the event loop was created.
  bool runtime_present = false;
  bool automation = false;
  // The engine's accelerated compositing, off unless the environment asks for it.
  bool accelerated_compositing = false;
  // The one web context, made with the first web view.
  WebKitWebContext* web_context = nullptr;
  std::optional<std::filesystem::path> data_folder;
  // The user's position answers and their file, both only with a data folder. Until
  // the file has been read, position requests wait.
  std::unique_ptr<PositionPermissionsFile> position_file;
  std::optional<PositionPermissions> position_permissions;
  std::vector<WaitingPositionRequest> position_requests_waiting;
  // Open position prompts by origin; later requests of the same origin wait for the answer.
  std::map<std::string, PositionPrompt*> position_prompts;
  // The main window's web view, handed to an automation session once.
  WebKitWebView* automation_view = nullptr;
  int open_windows = 0;

  // The program's plug-ins followed by the window layer's own.
  std::shared_ptr<PluginTable> plugins;
  std::shared_ptr<EventPlugin> events;
  std::unique_ptr<Dispatcher> dispatcher;
  // Open windows by label; each web view carries its window's label.
  std::map<std::string, HostedWindow*, std::less<>> hosted_windows;
};

}  // namespace nuvro
