#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "capability/page_origin.hpp"

namespace nuvro {

// Who makes a bridge call, as the dispatcher knows it.
struct CommandCaller {
  PageOrigin origin;
  std::string_view webview_label;
  // Reads the label of the window hosting the web view under that window's own
  // lock. The access check calls it while holding the capability lock, at most
  // once per check, and only when a window pattern has to be tested.
  std::function<std::string()> window_label;
};

}  // namespace nuvro
