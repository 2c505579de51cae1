/*
 * Rewrites a JSON reader exception's text for the page. For a parse error, the position moves
 * after the message. Otherwise only the bracketed exception tag is dropped.
 */
#include "bridge/transport/json_error_text.hpp"

#include <string_view>

namespace nuvro {

std::string json_error_text(const nlohmann::json::exception& error) {
  // The reader writes "[json.exception.…] parse error at line L, column C: message".
  const std::string_view what = error.what();
  constexpr std::string_view at_line = "parse error at line ";
  constexpr std::string_view at_column = ", column ";
  const std::size_t line_at = what.find(at_line);
  if (line_at != std::string_view::npos) {
    const std::size_t line_start = line_at + at_line.size();
    const std::size_t column_at = what.find(at_column, line_start);
    const std::size_t message_at = what.find(": ", line_start);
    // The column must come before the first ": " after the line, or the text does not fit the
    // pattern and goes to the tag strip below.
    if (column_at != std::string_view::npos && message_at != std::string_view::npos && column_at < message_at) {
      const std::string_view line = what.substr(line_start, column_at - line_start);
      const std::size_t column_start = column_at + at_column.size();
      const std::string_view column = what.substr(column_start, message_at - column_start);
      return std::string(what.substr(message_at + 2)) + " at line " + std::string(line) + " column " +
             std::string(column);
    }
  }
  // Other texts lose only their text up to "] "; a text without one is returned whole.
  const std::size_t tag_end = what.find("] ");
  return std::string(tag_end == std::string_view::npos ? what : what.substr(tag_end + 2));
}

}  // namespace nuvro
