#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "context/window_settings.hpp"

namespace nuvro {

// The web view's settings in engine-neutral terms.
struct WebviewOptions {
  bool developer_tools = false;
  // Ctrl with the wheel, Ctrl with plus or minus, and pinch gestures.
  bool zoom_gestures_and_keys = false;
  bool swipe_navigation = false;
  bool context_menu = true;
  bool javascript = true;
  // None: the engine's own user agent.
  std::optional<std::string> user_agent;
  bool autoplay_without_user_gesture = true;
  // The page's language as a BCP 47 tag; none leaves the engine's default.
  std::optional<std::string> language;
  bool incognito = false;
  // Files dropped on the window go to the window layer, never to the page.
  bool window_takes_file_drops = true;

  bool operator==(const WebviewOptions&) const = default;
};

// user_locale is the user's message locale as the system names it ("sw_KE.UTF-8").
WebviewOptions webview_options_from(const WindowSettings& settings, std::string_view user_locale);

// "sw_KE.UTF-8@euro" -> "sw-KE"; none for the C and POSIX locales and for empty text.
std::optional<std::string> language_tag_from_locale(std::string_view locale);

}  // namespace nuvro
