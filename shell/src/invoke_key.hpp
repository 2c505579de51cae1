#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace halvik {

// Where the key's bytes come from, called like getrandom(2): the number of bytes
// written, or -1 with errno set.
using KeySource = ssize_t (*)(void* buffer, std::size_t size, unsigned flags);

// This run's invoke key: 16 bytes from the system's generator, as Z85.
std::string draw_invoke_key();

// The same from another source. A call cut short by a signal is repeated; any other
// failure of the source ends the process with the fatal report.
std::string draw_invoke_key(KeySource source);

}  // namespace halvik
