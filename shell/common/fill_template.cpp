#include "common/fill_template.hpp"

namespace nuvro {
namespace {

std::string replace_all(const std::string& text, std::string_view placeholder, std::string_view value) {
  // An empty placeholder names no place; searching for it would never move on.
  if (placeholder.empty()) return text;
  std::string out;
  out.reserve(text.size() + value.size());
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(placeholder, from)) != std::string::npos; from = at + placeholder.size()) {
    out.append(text, from, at - from);
    out.append(value);
  }
  out.append(text, from);
  return out;
}

}  // namespace

std::string fill_template(std::string_view text, std::initializer_list<TemplateValue> values) {
  std::string filled(text);
  for (const auto& [placeholder, value] : values) filled = replace_all(filled, placeholder, value);
  return filled;
}

}  // namespace nuvro
