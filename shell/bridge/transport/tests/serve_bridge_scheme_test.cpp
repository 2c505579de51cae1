/*
 * Tests for serve_bridge_scheme, the HTTP path of the bridge. Each test starts from good_post, a
 * well-formed `ipc` POST, changes one part of it, and runs it through `serve`. The dispatcher in
 * `serve` records the call and answers at once, so both the call handed on and the HTTP answer are
 * known when `serve` returns. Refusals are checked for status, text and the order of checks,
 * accepted requests for the fields of the call, and every answer for its CORS headers.
 */
#include "bridge/transport/serve_bridge_scheme.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "bridge/header_lookup.hpp"

namespace nuvro {
namespace {

using Headers = std::vector<std::pair<std::string, std::string>>;

// 4294967295 is the largest 32-bit value and must still be accepted as an error callback number.
BridgeHttpRequest good_post() {
  return {"POST",
          "ipc://localhost/greet",
          {{"Content-Type", "application/json"},
           {"Nuvro-Invoke-Key", "HelloWorldHelloWorld"},
           {"Origin", "nuvro://localhost"},
           {"Nuvro-Callback", "17"},
           {"Nuvro-Error", "4294967295"},
           {"Referer", "nuvro://localhost/"}},
          R"({"name":"Ada"})"};
}

void set_header(BridgeHttpRequest& request, std::string_view name, std::optional<std::string> value) {
  // Names match exactly, case included, so this removes a header only when it is spelled as in
  // good_post. A null value leaves the header out.
  std::erase_if(request.headers, [&](const auto& header) { return header.first == name; });
  if (value) request.headers.emplace_back(name, *value);
}

// Serves one request against a route whose dispatcher records the call and answers
// with `answer`.
struct Served {
  std::optional<BridgeHttpAnswer> answer;
  std::optional<BridgeCall> call;
};

Served serve(const BridgeHttpRequest& request, BridgeAnswer answer = BridgeAnswer::json("\"hi\""),
             bool webview_alive = true) {
  Served served;
  // The route gets no large-answer store; only its dispatcher is exercised here.
  const BridgeRoute route{"main", "main",
                          [&](BridgeCall call, AnswerFunction respond) {
                            served.call = std::move(call);
                            respond(answer);
                          },
                          nullptr};
  // A web view that is gone is modeled by a null route.
  serve_bridge_scheme(request, webview_alive ? &route : nullptr,
                      [&](BridgeHttpAnswer http) { served.answer = std::move(http); });
  return served;
}

std::string header(const BridgeHttpAnswer& answer, std::string_view name) {
  const std::string* value = find_header(answer.headers, name);
  return value == nullptr ? "<none>" : *value;
}

void expect_cors(const BridgeHttpAnswer& answer) {
  EXPECT_EQ(header(answer, "access-control-allow-origin"), "*");
  EXPECT_EQ(header(answer, "access-control-expose-headers"), "Nuvro-Response");
}

// Each case breaks one part of good_post. The request must not be dispatched and must get 500 with
// its reason as plain text, still carrying the CORS headers so the page can read it.
TEST(ServeBridgeScheme, RefusesMalformedPostsWithTheirReason) {
  struct Case {
    std::string_view name;
    std::function<void(BridgeHttpRequest&)> change;
    std::string_view reason;
  };
  const std::vector<Case> cases{
      {"missing key", [](auto& r) { set_header(r, "Nuvro-Invoke-Key", std::nullopt); },
       "missing Nuvro-Invoke-Key header"},
      {"key not text", [](auto& r) { set_header(r, "Nuvro-Invoke-Key", "k\xC3\xA9y"); },
       "Nuvro-Invoke-Key header value must be a string"},
      {"missing origin", [](auto& r) { set_header(r, "Origin", std::nullopt); }, "missing Origin header"},
      {"origin not text", [](auto& r) { set_header(r, "Origin", "nuvro://l\x01ocalhost"); },
       "Origin header value must be a string"},
      {"opaque origin", [](auto& r) { set_header(r, "Origin", "null"); }, "Origin header is not a valid URL"},
      {"missing callback", [](auto& r) { set_header(r, "Nuvro-Callback", std::nullopt); },
       "missing Nuvro-Callback header"},
      {"negative callback", [](auto& r) { set_header(r, "Nuvro-Callback", "-1"); },
       "Nuvro-Callback header value must be a numeric string"},
      {"callback above 32 bits", [](auto& r) { set_header(r, "Nuvro-Callback", "4294967296"); },
       "Nuvro-Callback header value must be a numeric string"},
      {"callback with blank", [](auto& r) { set_header(r, "Nuvro-Callback", " 5"); },
       "Nuvro-Callback header value must be a numeric string"},
      {"missing error", [](auto& r) { set_header(r, "Nuvro-Error", std::nullopt); }, "missing Nuvro-Error header"},
      {"error not a number", [](auto& r) { set_header(r, "Nuvro-Error", "x1"); },
       "Nuvro-Error header value must be a numeric string"},
      {"no media type", [](auto& r) { set_header(r, "Content-Type", "json"); }, "unknown content type"},
      {"text/html", [](auto& r) { set_header(r, "Content-Type", "text/html"); },
       "content type text/html is not implemented"},
      // The media type is checked for validity first, for support only after the headers.
      {"unknown type before missing key",
       [](auto& r) {
         set_header(r, "Content-Type", "no type");
         set_header(r, "Nuvro-Invoke-Key", std::nullopt);
       },
       "unknown content type"},
      {"missing key before unsupported type",
       [](auto& r) {
         set_header(r, "Content-Type", "text/html");
         set_header(r, "Nuvro-Invoke-Key", std::nullopt);
       },
       "missing Nuvro-Invoke-Key header"},
      {"key before origin",
       [](auto& r) {
         // With both headers removed, only the first failing check, the key, is named.
         set_header(r, "Origin", std::nullopt);
         set_header(r, "Nuvro-Invoke-Key", std::nullopt);
       },
       "missing Nuvro-Invoke-Key header"},
  };
  for (const Case& c : cases) {
    BridgeHttpRequest request = good_post();
    c.change(request);
    const Served served = serve(request);
    ASSERT_TRUE(served.answer) << c.name;
    EXPECT_FALSE(served.call) << c.name;
    EXPECT_EQ(served.answer->status, 500) << c.name;
    EXPECT_EQ(served.answer->body, c.reason) << c.name;
    EXPECT_EQ(header(*served.answer, "content-type"), "text/plain") << c.name;
    expect_cors(*served.answer);
  }
}

// The parse error gives the position where parsing stopped, counting lines and columns from 1: the
// `}` is the sixth byte of the second line "  tru}".
TEST(ServeBridgeScheme, ReportsWhereJsonStopsParsing) {
  BridgeHttpRequest request = good_post();
  request.body = "{\"name\":\n  tru}";
  const Served served = serve(request);
  ASSERT_TRUE(served.answer);
  EXPECT_EQ(served.answer->status, 500);
  EXPECT_TRUE(served.answer->body.starts_with("syntax error while parsing value")) << served.answer->body;
  EXPECT_TRUE(served.answer->body.ends_with(" at line 2 column 6")) << served.answer->body;
}

// The method is checked before the route, so OPTIONS and other methods are answered even for a web
// view that is gone. Only the OPTIONS answer allows any request header.
TEST(ServeBridgeScheme, AnswersOtherMethodsWithoutDispatching) {
  struct Case {
    std::string_view method;
    int status;
    std::string_view body;
    std::string_view allow_headers;
  };
  for (const Case& c : {Case{"OPTIONS", 200, "", "*"},
                        Case{"GET", 405, "only POST and OPTIONS are allowed", "<none>"},
                        Case{"PUT", 405, "only POST and OPTIONS are allowed", "<none>"}}) {
    BridgeHttpRequest request = good_post();
    request.method = c.method;
    const Served served = serve(request, BridgeAnswer::json("1"), /*webview_alive=*/false);
    ASSERT_TRUE(served.answer) << c.method;
    EXPECT_FALSE(served.call) << c.method;
    EXPECT_EQ(served.answer->status, c.status) << c.method;
    EXPECT_EQ(served.answer->body, c.body) << c.method;
    EXPECT_EQ(header(*served.answer, "access-control-allow-headers"), c.allow_headers) << c.method;
    expect_cors(*served.answer);
  }
}

// A POST needs the route, and without one it fails before its headers are read.
TEST(ServeBridgeScheme, PostForAGoneWebviewFails) {
  const Served served = serve(good_post(), BridgeAnswer::json("1"), /*webview_alive=*/false);
  ASSERT_TRUE(served.answer);
  EXPECT_EQ(served.answer->status, 500);
  EXPECT_EQ(served.answer->body, "failed to acquire webview reference");
  expect_cors(*served.answer);
}

TEST(ServeBridgeScheme, HandsAWellFormedPostToTheDispatcher) {
  BridgeHttpRequest request = good_post();
  // The path is percent-decoded into the command and the query and fragment are dropped; the
  // callback "+17" reads as 17.
  request.uri = "ipc://localhost/plugin%3A__NUVRO_CHANNEL__%7Cfetch?x=1#y";
  set_header(request, "Nuvro-Callback", "+17");
  const Served served = serve(request);
  ASSERT_TRUE(served.call);
  EXPECT_EQ(served.call->cmd, "plugin:__NUVRO_CHANNEL__|fetch");
  EXPECT_EQ(served.call->callback, 17u);
  EXPECT_EQ(served.call->error, 4294967295u);
  EXPECT_EQ(served.call->invoke_key, "HelloWorldHelloWorld");
  // origin_url and caller_origin both come from the Origin header. Every request header is passed
  // on, including ones the bridge does not read, such as Referer.
  EXPECT_EQ(served.call->origin_url, "nuvro://localhost");
  EXPECT_EQ(served.call->caller_origin, "nuvro://localhost");
  EXPECT_EQ(served.call->payload, BridgePayload(nlohmann::json{{"name", "Ada"}}));
  EXPECT_EQ(served.call->headers.at("Referer"), "nuvro://localhost/");
  EXPECT_EQ(served.call->window_label, "main");
  EXPECT_EQ(served.call->webview_label, "main");
}

TEST(ServeBridgeScheme, HeaderNamesMatchInAnyCase) {
  BridgeHttpRequest request = good_post();
  // Every header name is lowercased, yet each must still be found.
  for (auto& [name, value] : request.headers)
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const Served served = serve(request);
  ASSERT_TRUE(served.call) << served.answer->body;
  EXPECT_EQ(served.call->invoke_key, "HelloWorldHelloWorld");
  EXPECT_EQ(served.call->callback, 17u);
}

TEST(ServeBridgeScheme, ReadsThePayloadByContentType) {
  struct Case {
    std::string_view name;
    std::optional<std::string> content_type;
    std::string body;
    BridgePayload payload;
  };
  // An empty JSON body becomes an empty object and a charset parameter is ignored. Without a
  // usable content type, including one with a control byte, the body is kept as bytes rather than
  // refused.
  const std::vector<Case> cases{
      {"empty json", "application/json", "", nlohmann::json::object()},
      {"json with charset", "application/json; charset=utf-8", "[1]", nlohmann::json::array({1})},
      {"bytes", "application/octet-stream", std::string("\0\xff", 2), BytesPayload{std::string("\0\xff", 2)}},
      {"no content type", std::nullopt, "{}", BytesPayload{"{}"}},
      {"content type not text", "application/json\x01", "{}", BytesPayload{"{}"}},
  };
  for (const Case& c : cases) {
    BridgeHttpRequest request = good_post();
    set_header(request, "Content-Type", c.content_type);
    request.body = c.body;
    const Served served = serve(request);
    ASSERT_TRUE(served.call) << c.name << ": " << served.answer->body;
    EXPECT_EQ(served.call->payload, c.payload) << c.name;
  }
}

TEST(ServeBridgeScheme, CommandIsTheDecodedPath) {
  struct Case {
    std::string_view uri;
    std::string_view cmd;
  };
  // "/" and no path both give an empty command. %FF is not valid UTF-8 and becomes the replacement
  // character U+FFFD (bytes EF BF BD). A "%" with no hex digits after it stays as it is.
  for (const Case& c : {Case{"ipc://localhost/", ""}, Case{"ipc://localhost", ""},
                        Case{"ipc://localhost/a%20b/c", "a b/c"}, Case{"ipc://localhost/%FFok", "\xEF\xBF\xBDok"},
                        Case{"ipc://localhost/100%", "100%"}}) {
    BridgeHttpRequest request = good_post();
    request.uri = c.uri;
    const Served served = serve(request);
    ASSERT_TRUE(served.call) << c.uri;
    EXPECT_EQ(served.call->cmd, c.cmd) << c.uri;
  }
}

// Errors are also sent with status 200; only the Nuvro-Response header, which CORS exposes, tells
// the page the outcome. The body passes through unchanged.
TEST(ServeBridgeScheme, WritesTheAnswerWithItsOutcome) {
  struct Case {
    BridgeAnswer answer;
    std::string_view outcome;
    std::string_view content_type;
  };
  for (const Case& c : {Case{BridgeAnswer::json(R"({"a":1})"), "ok", "application/json"},
                        Case{BridgeAnswer::bytes("\x01\x02"), "ok", "application/octet-stream"},
                        Case{BridgeAnswer::error("Command x not found"), "error", "application/json"}}) {
    const Served served = serve(good_post(), c.answer);
    ASSERT_TRUE(served.answer);
    EXPECT_EQ(served.answer->status, 200);
    EXPECT_EQ(served.answer->body, c.answer.body);
    EXPECT_EQ(header(*served.answer, "Nuvro-Response"), c.outcome);
    EXPECT_EQ(header(*served.answer, "content-type"), c.content_type);
    expect_cors(*served.answer);
  }
}

}  // namespace
}  // namespace nuvro
