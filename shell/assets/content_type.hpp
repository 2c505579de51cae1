#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace nuvro {

// The type from the text after the last "." of the path (the whole path
// when it has none); unknown extensions count as HTML.
std::string_view content_type_from_extension(std::string_view path);

// The content type of an answer: a path ending in ".svg" decides by its
// extension; otherwise the content's signature, unless it tells nothing or
// only plain text, in which case the extension decides.
std::string_view content_type(std::string_view requested_path, std::span<const std::uint8_t> bytes);

}  // namespace nuvro
