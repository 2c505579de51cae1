// The message channel's parser and acceptor in front of the real dispatcher, gate
// and plug-ins. An input is the posting document's URL and its origin, a line each,
// then the text that the document wrote to the channel.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bridge/transport/accept_bridge_message.hpp"
#include "bridge/transport/parse_bridge_message.hpp"
#include "fuzz/bridge_fixture.hpp"

using halvik::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string document_url(halvik::fuzz::take_line(input));
  const std::string document_origin(halvik::fuzz::take_line(input));
  const std::string_view text = input;

  halvik::fuzz::BridgeFixture fixture;
  halvik::fuzz::AnswerCounter counter;
  nuvro::accept_bridge_message(text, {.url = document_url, .origin = document_origin}, fixture.route(),
                               [&](std::string) { counter.count("message channel"); });
  fixture.settle();

  const auto message = nuvro::parse_bridge_message(text);
  // A text that is not a call gets its console line; a call gets its one answer
  // exactly when its key is right.
  const bool answer_due = !message || message->call.invoke_key == halvik::fuzz::run_key;
  require(counter.answers() == (answer_due ? 1 : 0), "a call with the right key is answered exactly once",
          answer_due ? "no answer" : "answered a call with a wrong key");
  for (const nuvro::BridgeCall& call : fixture.dispatched())
    require(call.origin_url == document_url && call.caller_origin == document_origin,
            "a call is credited to the document that posted it", call.origin_url);
  for (const std::string& origin : fixture.stored_for())
    require(origin == document_origin, "a large answer is kept only for the caller's origin", origin);
  fixture.check_opener_requests();
  return 0;
}
