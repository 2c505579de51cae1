// The `ipc` scheme's request handler in front of the real dispatcher, gate and
// plug-ins. An input reads like an HTTP request: "METHOD URI", header lines
// "Name: value", an empty line, then the body.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/transport/read_bridge_request.hpp"
#include "bridge/transport/serve_bridge_scheme.hpp"
#include "fuzz/bridge_fixture.hpp"

namespace {

using halvik::fuzz::require;

nuvro::BridgeHttpRequest read_input(std::string_view input) {
  nuvro::BridgeHttpRequest request;
  const std::string_view request_line = halvik::fuzz::take_line(input);
  const std::size_t blank = request_line.find(' ');
  request.method = request_line.substr(0, blank);
  if (blank != std::string_view::npos) request.uri = request_line.substr(blank + 1);
  while (!input.empty()) {
    const std::string_view line = halvik::fuzz::take_line(input);
    if (line.empty()) break;
    const std::size_t colon = line.find(':');
    std::string_view value = colon == std::string_view::npos ? std::string_view{} : line.substr(colon + 1);
    if (value.starts_with(' ')) value.remove_prefix(1);
    request.headers.emplace_back(line.substr(0, colon), value);
  }
  request.body = input;
  return request;
}

bool carries_the_right_key(const nuvro::BridgeHttpRequest& request) {
  const auto call = nuvro::read_bridge_request(request);
  return !call || call->invoke_key == halvik::fuzz::run_key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const nuvro::BridgeHttpRequest request = read_input({reinterpret_cast<const char*>(data), size});
  halvik::fuzz::BridgeFixture fixture;
  halvik::fuzz::AnswerCounter counter;
  std::optional<nuvro::BridgeHttpAnswer> answer;
  nuvro::serve_bridge_scheme(request, &fixture.route(), [&](nuvro::BridgeHttpAnswer given) {
    counter.count("ipc scheme");
    answer = std::move(given);
  });
  fixture.settle();

  // A request that is not a call, or that does not read as one, gets its refusal;
  // a call gets its one answer exactly when its key is right.
  const bool answer_due = request.method != "POST" || carries_the_right_key(request);
  require(counter.answers() == (answer_due ? 1 : 0), "a call with the right key is answered exactly once",
          answer_due ? "no answer" : "answered a call with a wrong key");
  if (answer) {
    require(answer->status == 200 || answer->status == 405 || answer->status == 500, "a known status");
    bool readable = false;
    for (const auto& [name, value] : answer->headers)
      readable = readable || (name == "access-control-allow-origin" && value == "*");
    require(readable, "every answer is readable by the page");
  }
  if (request.method != "POST") require(fixture.dispatched().empty(), "only POST reaches the dispatcher");
  fixture.check_opener_requests();
  return 0;
}
