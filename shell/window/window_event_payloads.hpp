/*
 * Names the window events the page can listen for and declares the builders of their JSON
 * payloads. Each name becomes WindowEvent::name as is, and events with nothing to report carry
 * no_payload.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "context/window_settings.hpp"

namespace nuvro {

namespace window_event {
// The full text, prefix included, is what ends up in WindowEvent::name and what page_listens is
// asked about.
inline constexpr std::string_view resize = "nuvro://resize";
inline constexpr std::string_view move = "nuvro://move";
inline constexpr std::string_view close_requested = "nuvro://close-requested";
inline constexpr std::string_view destroyed = "nuvro://destroyed";
inline constexpr std::string_view focus = "nuvro://focus";
inline constexpr std::string_view blur = "nuvro://blur";
inline constexpr std::string_view scale_change = "nuvro://scale-change";
inline constexpr std::string_view theme_changed = "nuvro://theme-changed";
inline constexpr std::string_view drag_enter = "nuvro://drag-enter";
inline constexpr std::string_view drag_over = "nuvro://drag-over";
inline constexpr std::string_view drag_drop = "nuvro://drag-drop";
inline constexpr std::string_view drag_leave = "nuvro://drag-leave";
}  // namespace window_event

// Payloads as JSON text; sizes and positions in physical pixels.
std::string size_payload(int width, int height);
std::string position_payload(int x, int y);
// scale_factor goes out as a JSON number with a decimal point, and width and height are nested
// under size.
std::string scale_change_payload(double scale_factor, int width, int height);
std::string theme_payload(Theme theme);
// Paths that are not valid UTF-8 still make a report, with their bad bytes replaced.
std::string drag_payload(const std::vector<std::string>& paths, int x, int y);
std::string drag_over_payload(int x, int y);
// The JSON null as text, for events such as focus, blur and destroyed that carry no data.
inline constexpr std::string_view no_payload = "null";

// The theme a window follows from the toolkit's theme name and dark preference.
Theme theme_from_toolkit(std::string_view theme_name, bool prefer_dark);

}  // namespace nuvro
