/*
 * Picks a content type for an asset answer from a table of file extensions and from the signature
 * match over the file's leading bytes. content_type() tries the signature first and falls back to
 * the extension table; content_type_from_extension() also works on its own.
 */
#include "assets/content_type.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "assets/content_signature.hpp"

namespace nuvro {

namespace {

using ExtensionType = std::pair<std::string_view, std::string_view>;

constexpr auto kExtensions = std::to_array<ExtensionType>({
    {"bin", "application/octet-stream"},
    {"css", "text/css"},
    {"less", "text/css"},
    {"sass", "text/css"},
    {"styl", "text/css"},
    {"csv", "text/csv"},
    {"html", "text/html"},
    {"ico", "image/vnd.microsoft.icon"},
    {"js", "text/javascript"},
    {"mjs", "text/javascript"},
    {"json", "application/json"},
    {"jsonld", "application/ld+json"},
    {"mp4", "video/mp4"},
    {"rtf", "application/rtf"},
    {"svg", "image/svg+xml"},
    {"txt", "text/plain"},
});

constexpr std::string_view kUnknownExtension = "text/html";
constexpr std::string_view kPlainText = "text/plain";

}  // namespace

std::string_view content_type_from_extension(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  // With no dot the whole path is looked up, so "README" falls to text/html, while "a.tar.gz" is
  // looked up as "gz" and also gets text/html; the lookup is case-sensitive, so "JS" is unknown
  // too.
  const std::string_view extension = dot == std::string_view::npos ? path : path.substr(dot + 1);
  const auto found = std::ranges::find(kExtensions, extension,
                                       &ExtensionType::first);
  return found == kExtensions.end() ? kUnknownExtension : found->second;
}

std::string_view content_type(std::string_view requested_path, std::span<const std::uint8_t> bytes) {
  if (requested_path.ends_with(".svg")) {
    return content_type_from_extension(requested_path);
  }
  const ContentSignature* signature = match_content_signature(bytes);
  // A plain-text match says too little, so "style.css" whose bytes match only as text still gets
  // text/css from its extension.
  if (signature == nullptr || signature->content_type == kPlainText) {
    return content_type_from_extension(requested_path);
  }
  return signature->content_type;
}

}  // namespace nuvro
