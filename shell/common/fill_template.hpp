#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace nuvro {

// A placeholder of a page-script template and the text that takes its place.
using TemplateValue = std::pair<std::string_view, std::string_view>;

// Replaces the placeholders one after the other, each at every occurrence in the whole
// text as the replacements before it left it.
std::string fill_template(std::string_view text, std::initializer_list<TemplateValue> values);

}  // namespace nuvro
