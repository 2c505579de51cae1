#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <climits>
#include <string>
#include <vector>

#include "context/window_settings.hpp"
#include "window/gtk/window_layer_gtk.hpp"

namespace nuvro {

// A file drag over the window, from its first motion until it leaves or drops.
struct FileDrag {
  bool inside = false;
  bool data_requested = false;
  bool dropping = false;
  bool leave_pending = false;
  // Empty when the dragged data holds no file.
  std::vector<std::string> paths;
  int x = 0;
  int y = 0;
};

// One open window of the layer with what it last reported. Freed when the window goes.
struct HostedWindow {
  WindowLayer* layer = nullptr;
  std::string label;
  GtkWindow* window = nullptr;
  WebKitWebView* webview = nullptr;
  // The window as the bridge sees it, and its web view's answers too large to go inline.
  std::shared_ptr<GtkWindowHandle> handle;
  std::shared_ptr<LargeAnswerQueue> large_answers = std::make_shared<LargeAnswerQueue>();
  int width = -1;
  int height = -1;
  int x = INT_MIN;
  int y = INT_MIN;
  int scale = 1;
  Theme theme = Theme::light;
  gulong theme_name_handler = 0;
  gulong prefer_dark_handler = 0;
  FileDrag drag;
  // The idle that reports a drag's leave; removed with the window.
  guint leave_source = 0;
};

// Reports the window's changes as window events, raises close requests and ends the run
// with the last window.
void watch_window(HostedWindow* hosted);

// Makes the window the drop target for files and reports drags as window events.
void take_file_drops(HostedWindow* hosted);

// The web view stops being a drop target: everything dropped on it goes to its window.
void keep_drops_from_webview(WebKitWebView* webview);

}  // namespace nuvro
