/*
 * Tests for the message path of the bridge, where the page posts a JSON text instead of calling
 * the `ipc` scheme. `deliver` runs one text through accept_bridge_message with a fixed frame and a
 * route whose dispatcher records the call and answers at once, and whose large-answer store
 * records what it keeps. Every script written back to the page is collected, so each test checks
 * the call, the store and the scripts together. The last test checks script_value, which turns
 * JSON text into a script expression.
 */
#include "bridge/transport/accept_bridge_message.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "bridge/transport/message_answer_script.hpp"

namespace nuvro {
namespace {

using nlohmann::json;

// A well-formed message with callback 11 and error callback 22; the tests parse it and then drop
// or change one field to make each bad case. `blocked` sets customProtocolIpcBlocked, which the
// cases below show keeps large answers inline.
std::string message_text(std::string_view cmd, bool blocked = false) {
  return json{{"cmd", cmd},
              {"callback", 11},
              {"error", 22},
              {"options", {{"headers", {{"X-One", "1"}}}, {"customProtocolIpcBlocked", blocked}}},
              {"payload", {{"name", "Ada"}}},
              {"__NUVRO_INVOKE_KEY__", "key"}}
      .dump();
}

// Delivers one message to a dispatcher that answers with `answer`, keeping what
// reached the dispatcher, the large-answer queue and the page.
struct Delivered {
  std::optional<BridgeCall> call;
  std::vector<BridgeAnswer> stored;
  std::vector<std::string> stored_for;
  std::vector<std::string> scripts;
};

// The default answer is the JSON null; passing nullopt makes the dispatcher never respond. The
// store returns 41 plus the number of answers kept, so the first kept answer gets channel id 42,
// the id the fetch scripts below expect.
Delivered deliver(std::string_view text, std::optional<BridgeAnswer> answer = BridgeAnswer::json("null")) {
  Delivered delivered;
  const BridgeRoute route{"main", "side",
                          [&](BridgeCall call, AnswerFunction respond) {
                            delivered.call = std::move(call);
                            if (answer) respond(*answer);
                          },
                          [&](BridgeAnswer large, std::string origin) {
                            delivered.stored.push_back(std::move(large));
                            delivered.stored_for.push_back(std::move(origin));
                            return std::uint32_t{41} + static_cast<std::uint32_t>(delivered.stored.size());
                          }};
  // The frame's own URL and origin are passed here, and any origin the message claims for itself
  // must not override them.
  accept_bridge_message(text, {.url = "nuvro://localhost/frame.html", .origin = "nuvro://localhost"}, route,
                        [&](std::string script) { delivered.scripts.push_back(std::move(script)); });
  return delivered;
}

// The script that hands `value` to page callback `id`: run_callback(11, "null") gives
// runCallback(11, null).
std::string run_callback(std::uint32_t id, std::string_view value) {
  return "window.__NUVRO_INTERNALS__.runCallback(" + std::to_string(id) + ", " + std::string(value) + ")";
}

// The script written in place of a kept answer: the page fetches channel `channel_id` through the
// channel fetch command and passes what comes back to `callback`.
std::string fetch_script(std::uint32_t callback, std::uint32_t channel_id) {
  return "window.__NUVRO_INTERNALS__.invoke(\"plugin:__NUVRO_CHANNEL__|fetch\", null, { headers: { "
         "'Nuvro-Channel-Id': '" +
         std::to_string(channel_id) +
         "' } }).then((response) => window.__NUVRO_INTERNALS__.runCallback(" + std::to_string(callback) +
         ", response)).catch(console.error)";
}

// A JSON object whose text is exactly `size` bytes.
std::string object_of_size(std::size_t size) {
  // `{"a":""}` is 8 bytes, so the result pads with size minus 8 x's: object_of_size(8191) holds
  // 8183 of them. `size` must be at least 8.
  const std::string text = R"({"a":""})";
  return R"({"a":")" + std::string(size - text.size(), 'x') + R"("})";
}

// Comma-separated 7s, one per byte 0x07 of a bytes answer: byte_list(3) is "7,7,7".
std::string byte_list(std::size_t count) {
  std::string list;
  for (std::size_t i = 0; i < count; ++i) list += (i == 0 ? "" : ",") + std::string("7");
  return list;
}

// Both a top-level "origin" field and an Origin header inside options name another site; the call
// must still carry the posting frame's URL and origin, while the header itself still passes
// through among the call's headers.
TEST(AcceptBridgeMessage, TakesOriginFromThePostingDocument) {
  json claims = json::parse(message_text("greet"));
  claims["origin"] = "https://elsewhere.example";
  claims["options"]["headers"]["Origin"] = "https://elsewhere.example";
  const Delivered delivered = deliver(claims.dump());
  ASSERT_TRUE(delivered.call);
  EXPECT_EQ(delivered.call->cmd, "greet");
  EXPECT_EQ(delivered.call->callback, 11u);
  EXPECT_EQ(delivered.call->error, 22u);
  EXPECT_EQ(delivered.call->origin_url, "nuvro://localhost/frame.html");
  EXPECT_EQ(delivered.call->caller_origin, "nuvro://localhost");
  EXPECT_EQ(delivered.call->invoke_key, "key");
  EXPECT_EQ(delivered.call->payload, BridgePayload(json{{"name", "Ada"}}));
  // Headers from options keep their names and reach the dispatcher in a map ordered by name,
  // Origin before X-One.
  EXPECT_EQ(delivered.call->headers,
            (std::map<std::string, std::string>{{"Origin", "https://elsewhere.example"}, {"X-One", "1"}}));
  EXPECT_EQ(delivered.call->window_label, "main");
  EXPECT_EQ(delivered.call->webview_label, "side");
}

// Cases on each side of the size thresholds. JSON text of 8192 bytes or more and bytes answers of
// 1024 or more are kept and fetched by the page; smaller ones are written inline. A JSON string
// stays inline at 20002 bytes. A blocked page gets everything inline, with bytes as a plain number
// array. The answer to the channel fetch command itself is never kept again.
TEST(AcceptBridgeMessage, ChoosesInlineOrFetchBySize) {
  struct Case {
    std::string_view name;
    std::string cmd;
    bool blocked;
    BridgeAnswer answer;
    std::string script;
    std::size_t stored;
  };
  const std::string small = object_of_size(8191);
  const std::string large = object_of_size(8192);
  const std::string huge = object_of_size(20000);
  const std::string long_string = json(std::string(20000, 'y')).dump();
  // `huge` is above the 10240 bytes script_value writes as a literal, so inline it arrives wrapped
  // in JSON.parse.
  const std::string huge_parsed = "JSON.parse('" + huge + "')";
  // The array case is "[" plus 8190 blanks plus "]", 8192 bytes, so arrays count like objects. The
  // error case goes to callback 22 as a JSON string, with nothing kept.
  const std::vector<Case> cases{
      {"json 8191 inline", "greet", false, BridgeAnswer::json(small), run_callback(11, small), 0},
      {"json 8192 fetched", "greet", false, BridgeAnswer::json(large), fetch_script(11, 42), 1},
      {"array 8192 fetched", "greet", false, BridgeAnswer::json("[" + std::string(8190, ' ') + "]"),
       fetch_script(11, 42), 1},
      {"bytes 1023 inline", "greet", false, BridgeAnswer::bytes(std::string(1023, '\x07')),
       run_callback(11, "new Uint8Array([" + byte_list(1023) + "]).buffer"), 0},
      {"bytes 1024 fetched", "greet", false, BridgeAnswer::bytes(std::string(1024, '\x07')),
       fetch_script(11, 42), 1},
      {"long string inline", "greet", false, BridgeAnswer::json(long_string), run_callback(11, long_string), 0},
      {"blocked: large json inline", "greet", true, BridgeAnswer::json(huge), run_callback(11, huge_parsed), 0},
      {"blocked: bytes as numbers", "greet", true, BridgeAnswer::bytes(std::string(2000, '\x07')),
       run_callback(11, "[" + byte_list(2000) + "]"), 0},
      {"fetch command never refetched", "plugin:__NUVRO_CHANNEL__|fetch", false, BridgeAnswer::json(huge),
       run_callback(11, huge_parsed), 0},
      {"error", "greet", false, BridgeAnswer::error("Command x not found"),
       run_callback(22, R"("Command x not found")"), 0},
  };
  for (const Case& c : cases) {
    const Delivered delivered = deliver(message_text(c.cmd, c.blocked), c.answer);
    ASSERT_EQ(delivered.scripts.size(), 1u) << c.name;
    EXPECT_EQ(delivered.scripts[0], c.script) << c.name;
    ASSERT_EQ(delivered.stored.size(), c.stored) << c.name;
    // A kept answer must be stored unchanged, and kept for the frame's origin rather than its full
    // URL.
    if (c.stored == 1) {
      EXPECT_EQ(delivered.stored[0], c.answer) << c.name;
      EXPECT_EQ(delivered.stored_for[0], "nuvro://localhost") << c.name << ": kept for the caller's origin";
    }
  }
}

// A message that cannot be read never reaches the dispatcher. Its reason is written as a single
// console.error call on the page, not to any callback.
TEST(AcceptBridgeMessage, ReportsAnUnreadableMessageOnTheConsoleOnly) {
  struct Case {
    std::string text;
    std::string_view error;
  };
  json no_cmd = json::parse(message_text("greet"));
  no_cmd.erase("cmd");
  json negative = json::parse(message_text("greet"));
  negative["callback"] = -1;
  json too_big = json::parse(message_text("greet"));
  // 4294967296 is 2^32, one above the largest accepted callback number.
  too_big["error"] = 4294967296LL;
  json fraction = json::parse(message_text("greet"));
  // A fraction is refused with the same message as a number out of range.
  fraction["callback"] = 1.5;
  json bad_header = json::parse(message_text("greet"));
  bad_header["options"]["headers"]["X-Two"] = 2;
  json bad_flag = json::parse(message_text("greet"));
  bad_flag["options"]["customProtocolIpcBlocked"] = "yes";
  json no_key = json::parse(message_text("greet"));
  no_key.erase("__NUVRO_INVOKE_KEY__");
  json no_payload = json::parse(message_text("greet"));
  no_payload.erase("payload");
  // The parse error quotes the JSON library's position: the 7-byte text `{"cmd":` ends before
  // column 8.
  const std::vector<Case> cases{
      {"{\"cmd\":", "console.error(\"syntax error while parsing value - unexpected end of input; expected '[', "
                    "'{', or a literal at line 1 column 8\")"},
      {"[]", R"(console.error("a bridge message must be a JSON object"))"},
      {no_cmd.dump(), R"(console.error("missing field `cmd`"))"},
      {negative.dump(), R"(console.error("field `callback` must be an integer from 0 to 4294967295"))"},
      {too_big.dump(), R"(console.error("field `error` must be an integer from 0 to 4294967295"))"},
      {fraction.dump(), R"(console.error("field `callback` must be an integer from 0 to 4294967295"))"},
      {bad_header.dump(), R"(console.error("field `headers` must be an object of strings"))"},
      {bad_flag.dump(), R"(console.error("field `customProtocolIpcBlocked` must be a boolean"))"},
      {no_key.dump(), R"(console.error("missing field `__NUVRO_INVOKE_KEY__`"))"},
      {no_payload.dump(), R"(console.error("missing field `payload`"))"},
  };
  for (const Case& c : cases) {
    const Delivered delivered = deliver(c.text);
    EXPECT_FALSE(delivered.call) << c.text;
    ASSERT_EQ(delivered.scripts.size(), 1u) << c.text;
    EXPECT_EQ(delivered.scripts[0], c.error) << c.text;
  }
}

// Without options the call has no headers and the page counts as not blocked, so a 9000-byte
// answer is still kept for fetching.
TEST(AcceptBridgeMessage, OptionsMayBeLeftOut) {
  json message = json::parse(message_text("greet"));
  message.erase("options");
  const Delivered delivered = deliver(message.dump(), BridgeAnswer::json(object_of_size(9000)));
  ASSERT_TRUE(delivered.call);
  EXPECT_TRUE(delivered.call->headers.empty());
  EXPECT_EQ(delivered.stored.size(), 1u) << "not blocked unless the page says so";
}

// The payload is 200000 nested arrays. The call must still arrive whole with an array payload, so
// the message must be taken in without recursing once per level.
TEST(AcceptBridgeMessage, TakesAPayloadNestedDeeperThanTheStackAllowsARecursiveCopy) {
  constexpr std::size_t depth = 200000;
  json message = json::parse(message_text("greet"));
  message.erase("payload");
  std::string text = message.dump();
  // text.size() - 1 is the position of the final `}` of the dumped object, so the payload becomes
  // its last member.
  text.insert(text.size() - 1, R"(,"payload":)" + std::string(depth, '[') + std::string(depth, ']'));
  const Delivered delivered = deliver(text);
  ASSERT_TRUE(delivered.call);
  EXPECT_TRUE(std::get<json>(delivered.call->payload).is_array());
}

// If the dispatcher never calls its responder, no script at all is written to the page, not even
// an error.
TEST(AcceptBridgeMessage, AnUnansweredCallWritesNothing) {
  const Delivered delivered = deliver(message_text("greet"), std::nullopt);
  EXPECT_TRUE(delivered.call);
  EXPECT_TRUE(delivered.scripts.empty());
}

// script_value writes JSON of up to 10240 bytes as it stands, and longer objects or arrays as
// JSON.parse of a single-quoted literal. In that literal a single quote becomes \', each backslash
// is doubled and a newline becomes \n, while double quotes stay. Strings stay literal at any
// length, as the 10242-byte case shows.
TEST(ScriptValue, HandsLongObjectsToJsonParseAsALiteral) {
  struct Case {
    std::string json_text;
    std::string script;
  };
  const std::string pad(10240, ' ');
  const std::string tricky = "{\"a\":\"it's \\\\ \\\"q\\\"\"," + pad + "\n}";
  const std::vector<Case> cases{
      {"[" + std::string(10238, ' ') + "]", "[" + std::string(10238, ' ') + "]"},  // 10,240 bytes: literal
      {"[" + std::string(10239, ' ') + "]", "JSON.parse('[" + std::string(10239, ' ') + "]')"},
      {tricky, "JSON.parse('{\"a\":\"it\\'s \\\\\\\\ \\\\\"q\\\\\"\"," + pad + "\\n}')"},
      {"\"" + std::string(10240, 's') + "\"", "\"" + std::string(10240, 's') + "\""},
  };
  for (const Case& c : cases) EXPECT_EQ(script_value(c.json_text), c.script) << c.json_text.substr(0, 40);
}

}  // namespace
}  // namespace nuvro
