/*
 * Reports an unrecoverable failure on standard error and aborts the process. fatal builds its
 * report through fatal_report from the calling thread's name and OS id and the caller's source
 * location. It writes the report with raw write calls, then adds either a backtrace of up to 64
 * frames or a note on how to ask for one. fatal_allocation formats its single line into a stack
 * buffer without allocating.
 */
#include "common/fatal.hpp"

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/thread_name.hpp"

namespace nuvro {
namespace {

constexpr const char* backtrace_switch = "NUVRO_BACKTRACE";

// A write may take fewer bytes than asked, so the loop goes on from where it stopped; on an error
// or a zero-byte write it gives up, since a failing process has no better place to report to.
void write_all(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(STDERR_FILENO, data, size);
    if (written <= 0) return;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

bool backtrace_requested() {
  const char* value = std::getenv(backtrace_switch);
  // Any value other than unset, empty or "0" turns the backtrace on, so "1" and "yes" both do.
  return value != nullptr && std::strcmp(value, "0") != 0 && value[0] != '\0';
}

}  // namespace

std::string fatal_report(std::string_view message, std::string_view thread_name,
                         unsigned long thread_id, const std::source_location& where) {
  // The result looks like "\nthread 'main' (4242) panicked at file.cpp:12:5:\nit broke\n".
  std::string report = "\nthread '";
  report += thread_name;
  report += "' (";
  report += std::to_string(thread_id);
  report += ") panicked at ";
  report += where.file_name();
  report += ':';
  report += std::to_string(where.line());
  report += ':';
  report += std::to_string(where.column());
  report += ":\n";
  report += message;
  report += '\n';
  return report;
}

void fatal(std::string_view message, const std::source_location& where) {
  const std::string report =
      fatal_report(message, current_thread_name(), current_thread_os_id(), where);
  write_all(report.data(), report.size());
  if (backtrace_requested()) {
    void* frames[64];
    // backtrace_symbols_fd writes the symbol lines straight to the descriptor instead of building
    // them in allocated memory.
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, STDERR_FILENO);
  } else {
    const std::string note = std::string("note: run with `") + backtrace_switch +
                             "=1` environment variable to display a backtrace\n";
    write_all(note.data(), note.size());
  }
  std::abort();
}

void fatal_allocation(std::size_t bytes) {
  // No allocation here: memory is what ran out.
  char line[80];
  // The longest possible line, with a 20-digit size, stays well within 80 bytes; snprintf would
  // cut it there otherwise.
  const int length =
      std::snprintf(line, sizeof line, "memory allocation of %zu bytes failed\n", bytes);
  if (length > 0) write_all(line, static_cast<std::size_t>(length));
  std::abort();
}

}  // namespace nuvro
