/*
 * Turns a request on the `ipc` scheme into a BridgeCall. The command comes from the URI path. The
 * invoke key, the origin and the callback and error numbers come from headers. The payload comes
 * from the body according to the content type. Checks run in a fixed order and the first failure
 * is returned. Here origin_url is the request's Origin header.
 */
#include "bridge/transport/read_bridge_request.hpp"

#include "bridge/header_lookup.hpp"
#include "bridge/parse_decimal_u32.hpp"
#include "bridge/transport/json_error_text.hpp"
#include "bridge/transport/media_type.hpp"
#include "capability/page_url.hpp"
#include "common/percent_decode.hpp"
#include "common/utf8_lossy.hpp"

namespace nuvro {
namespace {

constexpr std::string_view octet_stream = "application/octet-stream";
constexpr std::string_view json_type = "application/json";

// The path of "scheme://host/path?query#fragment", still percent-encoded.
std::string_view uri_path(std::string_view uri) {
  const std::size_t scheme_end = uri.find("://");
  if (scheme_end != std::string_view::npos) {
    const std::size_t path_start = uri.find_first_of("/?#", scheme_end + 3);
    uri = path_start == std::string_view::npos ? std::string_view{} : uri.substr(path_start);
  }
  return uri.substr(0, uri.find_first_of("?#"));
}

std::string command_from(std::string_view uri) {
  std::string_view path = uri_path(uri);
  // Decoding comes after the cut, so an encoded "?" stays part of the command. The UTF-8 pass
  // turns any decoded bytes into valid UTF-8.
  if (path.starts_with('/')) path.remove_prefix(1);
  return to_valid_utf8(percent_decode(path));
}

Result<std::string> text_header(const BridgeHttpRequest& request, std::string_view name) {
  const std::string* value = find_header(request.headers, name);
  if (value == nullptr) return fail("missing " + std::string(name) + " header");
  // A value that fails is_visible_ascii is refused with this message.
  if (!is_visible_ascii(*value)) return fail(std::string(name) + " header value must be a string");
  return *value;
}

Result<std::uint32_t> number_header(const BridgeHttpRequest& request, std::string_view name) {
  auto text = text_header(request, name);
  if (!text) return std::unexpected(text.error());
  // "+17" reads as 17; "-1" and " 1" fail.
  const auto number = parse_decimal_u32(*text);
  if (!number) return fail(std::string(name) + " header value must be a numeric string");
  return *number;
}

}  // namespace

Result<BridgeCall> read_bridge_request(const BridgeHttpRequest& request) {
  BridgeCall call;
  call.cmd = command_from(request.uri);

  // Without a Content-Type header, or with one that fails is_visible_ascii, the body is raw bytes.
  // Only a present, visible value must parse.
  std::string content_type(octet_stream);
  if (const std::string* value = find_header(request.headers, "Content-Type");
      value != nullptr && is_visible_ascii(*value)) {
    auto essence = media_type_essence(*value);
    if (!essence) return fail("unknown content type");
    content_type = std::move(*essence);
  }

  // When a request lacks several headers, the error names only the first in this order.
  auto key = text_header(request, "Nuvro-Invoke-Key");
  if (!key) return std::unexpected(key.error());
  call.invoke_key = std::move(*key);

  const std::string* origin = find_header(request.headers, "Origin");
  if (origin == nullptr) return fail("missing Origin header");
  if (!is_visible_ascii(*origin)) return fail("Origin header value must be a string");
  // The Origin must parse as a page URL, and it is stored as sent.
  if (!parse_page_url(*origin)) return fail("Origin header is not a valid URL");
  call.origin_url = *origin;

  auto callback = number_header(request, "Nuvro-Callback");
  if (!callback) return std::unexpected(callback.error());
  call.callback = *callback;
  auto error = number_header(request, "Nuvro-Error");
  if (!error) return std::unexpected(error.error());
  call.error = *error;

  // The comparison uses the lowered essence, so "Application/JSON; charset=utf-8" counts as JSON.
  if (content_type == octet_stream) {
    call.payload = BytesPayload{request.body};
  } else if (content_type == json_type) {
    // An empty JSON body stands for an empty object, not a parse error.
    if (request.body.empty()) {
      call.payload = nlohmann::json::object();
    } else {
      try {
        call.payload = nlohmann::json::parse(request.body);
      } catch (const nlohmann::json::exception& failure) {
        return fail(json_error_text(failure));
      }
    }
  } else {
    // Any other valid media type, such as text/plain, is refused.
    return fail("content type " + content_type + " is not implemented");
  }

  // try_emplace leaves an existing entry in place, so the first of repeated header names wins.
  for (const auto& [name, value] : request.headers) call.headers.try_emplace(name, value);
  return call;
}

}  // namespace nuvro
