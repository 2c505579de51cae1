#pragma once

#include <optional>
#include <string>

namespace nuvro {

enum class Theme { light, dark };

// One window's settings as the window layer reads them when it creates the window and
// its web view. Unset optionals leave the choice to the window layer.
struct WindowSettings {
  std::string label = "main";
  bool create = true;
  // App-relative page served from the asset table.
  std::string url = "index.html";
  std::string title = "nuvro app";
  double width = 800;
  double height = 600;
  std::optional<double> x;
  std::optional<double> y;
  std::optional<double> min_width;
  std::optional<double> min_height;
  std::optional<double> max_width;
  std::optional<double> max_height;
  bool center = false;
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  bool fullscreen = false;
  bool maximized = false;
  bool transparent = false;
  bool focus = true;
  bool focusable = true;
  bool visible = true;
  bool decorations = true;
  bool shadow = true;
  bool always_on_bottom = false;
  bool always_on_top = false;
  bool visible_on_all_workspaces = false;
  bool content_protected = false;
  bool skip_taskbar = false;
  std::optional<std::string> window_classname;
  std::optional<Theme> theme;
  std::optional<std::string> background_color;
  bool drag_drop_enabled = true;
  std::optional<std::string> user_agent;
  std::optional<std::string> proxy_url;
  std::optional<std::string> additional_browser_args;
  std::optional<std::string> data_directory;
  bool incognito = false;
  bool zoom_hotkeys_enabled = false;
  bool browser_extensions_enabled = false;
  bool javascript_disabled = false;
  bool use_https_scheme = false;
  std::optional<bool> devtools;
  bool allow_link_preview = true;
  bool general_autofill_enabled = true;

  bool operator==(const WindowSettings&) const = default;
};

}  // namespace nuvro
