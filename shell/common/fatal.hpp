#pragma once

#include <cstddef>
#include <source_location>
#include <string>
#include <string_view>

namespace nuvro {

// The report written before a fatal end: where, on which thread, and why.
std::string fatal_report(std::string_view message, std::string_view thread_name,
                         unsigned long thread_id, const std::source_location& where);

// Writes the report for the calling thread to standard error and ends the process at
// once, without unwinding or clean-up.
[[noreturn]] void fatal(std::string_view message,
                        const std::source_location& where = std::source_location::current());

// Writes "memory allocation of N bytes failed" and ends the process at once.
[[noreturn]] void fatal_allocation(std::size_t bytes);

}  // namespace nuvro
