#include "bridge/line_writer.hpp"

#include <cstdio>
#include <string>

namespace nuvro {

void write_stderr_line(std::string_view line) {
  // One write of the whole line, so that lines from several threads do not interleave.
  std::string text(line);
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace nuvro
