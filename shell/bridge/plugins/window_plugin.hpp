#pragma once

#include <string>
#include <string_view>

#include "bridge/plugin.hpp"
#include "bridge/window_handle.hpp"

namespace nuvro {

// `window`: what the page may ask about a window and the two actions of the drag-region
// script. Every command takes an optional `label`, the calling window when absent.
//   title -> text; inner_size, outer_size -> {width, height}; inner_position,
//   outer_position -> {x, y} (physical pixels); scale_factor -> number;
//   is_always_on_top, is_closable, is_decorated, is_enabled, is_focused,
//   is_fullscreen, is_maximizable, is_maximized, is_minimizable, is_minimized,
//   is_resizable, is_visible -> boolean;
//   internal_toggle_maximize, start_dragging -> null.
class WindowPlugin final : public Plugin {
 public:
  WindowPlugin(WindowLookup find_window, std::string drag_region_script);

  std::string_view name() const override { return "window"; }
  std::string_view page_script() const override { return drag_region_script_; }
  bool handle(std::string_view command, BridgeCall& call, const BridgeResolver& resolver) override;

 private:
  // The window named by the optional `label` argument, else the calling one.
  Result<std::shared_ptr<WindowHandle>> target_window(const BridgeCall& call, std::string_view command) const;

  WindowLookup find_window_;
  std::string drag_region_script_;
};

}  // namespace nuvro
