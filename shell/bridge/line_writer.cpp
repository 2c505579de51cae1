#include "bridge/line_writer.hpp"

#include <unistd.h>

#include <string>

namespace nuvro {

void write_stderr_line(std::string_view line) {
  // One write, so that lines from several threads do not interleave.
  std::string text(line);
  text += '\n';
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(STDERR_FILENO, data, left);
    if (written <= 0) return;
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}

}  // namespace nuvro
