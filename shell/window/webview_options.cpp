/*
 * Translates window settings and the user's locale into engine-neutral web view options, turning a
 * POSIX locale name into a BCP 47 language tag.
 */
#include "window/webview_options.hpp"

#include <algorithm>

namespace nuvro {

std::optional<std::string> language_tag_from_locale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  locale = locale.substr(0, locale.find_first_of(".@"));
  // For example, "sw_KE.UTF-8@euro" is cut to "sw_KE" and becomes "sw-KE", while a locale that is
  // only ".UTF-8" cuts to empty and gives none.
  if (locale.empty() || locale == "C" || locale == "POSIX") return std::nullopt;
  std::string tag(locale);
  std::ranges::replace(tag, '_', '-');
  return tag;
}

WebviewOptions webview_options_from(const WindowSettings& settings, std::string_view user_locale) {
  WebviewOptions options;
  // Developer tools stay off unless the window asks for them.
  options.developer_tools = settings.devtools.value_or(false);
  options.zoom_gestures_and_keys = settings.zoom_hotkeys_enabled;
  // These stay fixed whatever the settings say: no swipe navigation, the context menu on, and
  // autoplay allowed.
  options.swipe_navigation = false;
  options.context_menu = true;
  options.javascript = !settings.javascript_disabled;
  options.user_agent = settings.user_agent;
  options.autoplay_without_user_gesture = true;
  options.language = language_tag_from_locale(user_locale);
  options.incognito = settings.incognito;
  options.window_takes_file_drops = settings.drag_drop_enabled;
  return options;
}

}  // namespace nuvro
