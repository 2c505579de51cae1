#pragma once

#include <functional>
#include <string_view>

namespace nuvro {

// Writes one diagnostic line; the line break is the writer's.
using LineWriter = std::function<void(std::string_view line)>;

// Writes the line and a line break to standard error in one write.
void write_stderr_line(std::string_view line);

}  // namespace nuvro
