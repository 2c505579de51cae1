/*
 * Builds each window event payload as a JSON value and turns it into text through json_text, and
 * works out the theme from the toolkit's hints.
 */
#include "window/window_event_payloads.hpp"

#include <nlohmann/json.hpp>

#include "common/json_text.hpp"

namespace nuvro {
namespace {

using nlohmann::json;

// Shared by the position, drag and drag-over payloads, so all of them report x and y in the same
// shape.
json position(int x, int y) { return {{"x", x}, {"y", y}}; }

}  // namespace

std::string size_payload(int width, int height) {
  return json_text({{"width", width}, {"height", height}});
}

std::string position_payload(int x, int y) { return json_text(position(x, y)); }

std::string scale_change_payload(double scale_factor, int width, int height) {
  // A double scale factor is written with a decimal point, so 2 gives 2.0.
  return json_text({{"scaleFactor", scale_factor}, {"size", {{"width", width}, {"height", height}}}});
}

std::string theme_payload(Theme theme) { return json_text(theme == Theme::dark ? "dark" : "light"); }

std::string drag_payload(const std::vector<std::string>& paths, int x, int y) {
  return json_text({{"paths", paths}, {"position", position(x, y)}});
}

std::string drag_over_payload(int x, int y) { return json_text({{"position", position(x, y)}}); }

Theme theme_from_toolkit(std::string_view theme_name, bool prefer_dark) {
  // The dark preference wins over any theme name, so "Adwaita" with prefer_dark set is dark.
  if (prefer_dark) return Theme::dark;
  // Themes name their dark variant "Name-dark" or "Name:dark".
  const bool dark_name = theme_name.ends_with("-dark") || theme_name.ends_with(":dark");
  return dark_name ? Theme::dark : Theme::light;
}

}  // namespace nuvro
