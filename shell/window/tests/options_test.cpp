/*
 * Tests how window settings become window and web view options, how a locale becomes a language
 * tag, and the two environment switches. main_window() builds the main window's settings, titled
 * Halvik at 1000 by 700, which each options test starts from or compares against.
 */
#include <gtest/gtest.h>

#include <limits>

#include "window/automation_switch.hpp"
#include "window/compositing_switch.hpp"
#include "window/webview_options.hpp"
#include "window/window_options.hpp"

namespace nuvro {
namespace {

WindowSettings main_window() {
  WindowSettings settings;
  settings.title = "Halvik";
  settings.width = 1000;
  settings.height = 700;
  return settings;
}

TEST(WindowOptions, MainWindowKeepsItsSettings) {
  WindowOptions expected;
  expected.title = "Halvik";
  expected.client_width = 1000;
  expected.client_height = 700;
  EXPECT_EQ(window_options_from(main_window()), expected);
}

TEST(WindowOptions, PositionNeedsBothCoordinates) {
  WindowSettings settings = main_window();
  settings.x = 40;
  // With only x set, no position is given at all.
  EXPECT_FALSE(window_options_from(settings).x.has_value());
  settings.y = 60.6;
  // Once y is set both coordinates appear, and 60.6 rounds to 61.
  const WindowOptions options = window_options_from(settings);
  EXPECT_EQ(options.x, 40);
  EXPECT_EQ(options.y, 61);
}

TEST(WindowOptions, LengthsRoundHalfAwayFromZeroAndStayInRange) {
  constexpr int int_max = std::numeric_limits<int>::max();
  // Each pair is a logical length and the pixels expected: 999.5 rounds up to 1000, 0.49 down to
  // 0, negatives and NaN give 0, and 5e9 clamps to INT_MAX.
  const std::pair<double, int> cases[] = {
      {1000, 1000},   {700, 700},         {1250.4, 1250},
      {999.5, 1000},  {0.49, 0},          {-3, 0},
      {5e9, int_max}, {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& [logical, pixels] : cases) EXPECT_EQ(window_length(logical), pixels) << logical;
}

TEST(WebviewOptions, MainWindowGetsTheFixedSettings) {
  WebviewOptions expected;
  expected.developer_tools = false;
  expected.zoom_gestures_and_keys = false;
  expected.swipe_navigation = false;
  expected.context_menu = true;
  expected.javascript = true;
  expected.user_agent = std::nullopt;
  expected.autoplay_without_user_gesture = true;
  expected.language = "sw-KE";
  expected.incognito = false;
  expected.window_takes_file_drops = true;
  // The locale sw_KE.UTF-8 becomes the language tag sw-KE; every other field is what a window
  // without extra settings gets.
  EXPECT_EQ(webview_options_from(main_window(), "sw_KE.UTF-8"), expected);
}

TEST(WebviewOptions, WindowSettingsThatChangeTheWebview) {
  WindowSettings settings = main_window();
  settings.devtools = true;
  settings.zoom_hotkeys_enabled = true;
  settings.javascript_disabled = true;
  settings.user_agent = "Agent/1";
  settings.drag_drop_enabled = false;
  // Locale "C" yields no language, as the last check shows.
  const WebviewOptions options = webview_options_from(settings, "C");
  EXPECT_TRUE(options.developer_tools);
  EXPECT_TRUE(options.zoom_gestures_and_keys);
  EXPECT_FALSE(options.javascript);
  EXPECT_EQ(options.user_agent, "Agent/1");
  EXPECT_FALSE(options.window_takes_file_drops);
  EXPECT_EQ(options.language, std::nullopt);
}

TEST(LanguageTag, FromTheUsersLocale) {
  // The underscore before the territory becomes a hyphen and any codeset or @modifier is dropped;
  // C, POSIX, their codeset forms and an empty locale give no tag.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"en_US.UTF-8", "en-US"}, {"sw_KE", "sw-KE"},  {"de_DE@euro", "de-DE"},
      {"sw", "sw"},             {"C", std::nullopt}, {"C.UTF-8", std::nullopt},
      {"POSIX", std::nullopt},  {"", std::nullopt},
  };
  for (const auto& [locale, tag] : cases) EXPECT_EQ(language_tag_from_locale(locale), tag) << locale;
}

TEST(EnvironmentSwitches, OnlyTheExactValueTrue) {
  // Both switches run through the same table: only the exact lowercase "true" turns one on, and
  // null counts as off.
  for (bool (*switch_on)(const char*) : {automation_switch_on, compositing_switch_on}) {
    EXPECT_TRUE(switch_on("true"));
    for (const char* value : {"TRUE", "True", "1", "yes", "true ", "", "false"})
      EXPECT_FALSE(switch_on(value)) << value;
    EXPECT_FALSE(switch_on(nullptr));
  }
}

}  // namespace
}  // namespace nuvro
