#include "window/gtk/navigation_policy_gtk.hpp"

#include <utility>

#include "bridge/line_writer.hpp"
#include "bridge/parse_private_origin.hpp"
#include "window/main_view_navigation.hpp"
#include "window/platform.hpp"

namespace nuvro {
namespace {

struct OriginRule {
  PrivateOrigin origin;
  std::string origin_text;
  std::string page_address;
};

void report_refusal(const OriginRule& rule, const char* address) {
  write_stderr_line(refused_navigation_line(address ? address : "", rule.origin_text));
}

// The engine's navigation decision does not say which frame navigates, but its answer
// decision does: the main frame's document from elsewhere is not taken. Its load then
// fails, and that failure writes the line.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer data) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
  if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) return FALSE;
  const char* address =
      webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
  if (address && stays_on_private_origin(address, static_cast<OriginRule*>(data)->origin))
    return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// Emitted for the main frame only. A failed load elsewhere (a refused answer, a scheme
// that the engine cannot show such as mailto:, an unreachable host) leaves the page as it
// was instead of showing the engine's error page.
gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, const char* failing_address, GError*,
                        gpointer data) {
  const auto* rule = static_cast<OriginRule*>(data);
  if (failing_address && stays_on_private_origin(failing_address, rule->origin)) return FALSE;
  report_refusal(*rule, failing_address);
  return TRUE;
}

// about:blank is committed without an answer to decide on; the page is opened again
// (unless it is not on the origin itself, which would never end).
void on_load_changed(WebKitWebView* webview, WebKitLoadEvent event, gpointer data) {
  if (event != WEBKIT_LOAD_COMMITTED) return;
  const auto* rule = static_cast<OriginRule*>(data);
  const char* address = webkit_web_view_get_uri(webview);
  if (address && stays_on_private_origin(address, rule->origin)) return;
  report_refusal(*rule, address);
  if (stays_on_private_origin(rule->page_address, rule->origin))
    webkit_web_view_load_uri(webview, rule->page_address.c_str());
}

}  // namespace

Result<void> keep_on_private_origin(WebKitWebView* webview, std::string page_address) {
  auto origin = parse_private_origin(platform().private_origin);
  if (!origin) return std::unexpected(origin.error());
  auto* rule = new OriginRule{std::move(*origin), std::string(platform().private_origin),
                              std::move(page_address)};
  g_object_set_data_full(G_OBJECT(webview), "nuvro-origin-rule", rule,
                         [](gpointer data) { delete static_cast<OriginRule*>(data); });
  g_signal_connect(webview, "decide-policy", G_CALLBACK(on_decide_policy), rule);
  g_signal_connect(webview, "load-failed", G_CALLBACK(on_load_failed), rule);
  g_signal_connect(webview, "load-changed", G_CALLBACK(on_load_changed), rule);
  return {};
}

}  // namespace nuvro
