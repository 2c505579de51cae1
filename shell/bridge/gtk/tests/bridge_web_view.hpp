#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "bridge/gtk/tests/stand_in_bridge.hpp"
#include "common/result.hpp"

namespace nuvro::testing {

// A shown window with one web view wired as the program wires its own: the bridge's
// routes in front of a stand-in dispatcher and every injected page script. The test
// pages are served on `nuvro://localhost` (the private origin) and on
// `other://localhost` (an origin of someone else); `bench://localhost/` answers any
// request at once with "{}".
class BridgeWebView {
 public:
  static Result<std::unique_ptr<BridgeWebView>> open(const std::string& invoke_key, StandInBridge& bridge);
  ~BridgeWebView();
  BridgeWebView(const BridgeWebView&) = delete;
  BridgeWebView& operator=(const BridgeWebView&) = delete;

  Result<void> load(const std::string& uri);
  // Runs the body of an async function in the top document; its result as JSON.
  Result<nlohmann::json> call(const std::string& body);

 private:
  BridgeWebView() = default;

  WebKitWebContext* context_ = nullptr;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
};

// Turns the main loop until `done` holds or the seconds have passed; whether it holds.
bool iterate_until(const std::function<bool()>& done, int seconds);

}  // namespace nuvro::testing
