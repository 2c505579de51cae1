#include "bridge/transport/serve_bridge_scheme.hpp"

#include "bridge/transport/read_bridge_request.hpp"

namespace nuvro {
namespace {

// The page lives on another origin than the scheme, so it may read an answer
// and its outcome header only when these say so.
BridgeHttpAnswer with_cors(BridgeHttpAnswer answer) {
  answer.headers.emplace_back("access-control-allow-origin", "*");
  answer.headers.emplace_back("access-control-expose-headers", "Nuvro-Response");
  return answer;
}

BridgeHttpAnswer plain_text(int status, std::string text) {
  return {status, {{"content-type", "text/plain"}}, std::move(text)};
}

// The HTTP form of a dispatcher answer.
BridgeHttpAnswer http_answer_for(const BridgeAnswer& answer) {
  switch (answer.kind) {
    case BridgeAnswer::Kind::ok_json:
      return with_cors({200, {{"Nuvro-Response", "ok"}, {"content-type", "application/json"}}, answer.body});
    case BridgeAnswer::Kind::ok_bytes:
      return with_cors(
          {200, {{"Nuvro-Response", "ok"}, {"content-type", "application/octet-stream"}}, answer.body});
    case BridgeAnswer::Kind::error:
      break;
  }
  return with_cors({200, {{"Nuvro-Response", "error"}, {"content-type", "application/json"}}, answer.body});
}

}  // namespace

void serve_bridge_scheme(const BridgeHttpRequest& request, const BridgeRoute* route,
                         BridgeHttpResponder respond) {
  if (request.method == "OPTIONS") {
    respond(with_cors({200, {{"access-control-allow-headers", "*"}}, {}}));
    return;
  }
  if (request.method != "POST") {
    respond(with_cors(plain_text(405, "only POST and OPTIONS are allowed")));
    return;
  }
  if (route == nullptr) {
    respond(with_cors(plain_text(500, "failed to acquire webview reference")));
    return;
  }
  auto call = read_bridge_request(request);
  if (!call) {
    respond(with_cors(plain_text(500, std::move(call.error().message))));
    return;
  }
  // The engine writes the Origin header itself: page script cannot set it.
  call->caller_origin = call->origin_url;
  call->window_label = route->window_label;
  call->webview_label = route->webview_label;
  route->dispatch(std::move(*call),
                  [respond = std::move(respond)](BridgeAnswer answer) { respond(http_answer_for(answer)); });
}

}  // namespace nuvro
