#pragma once

#include <expected>
#include <string>
#include <utility>

namespace nuvro {

// A failure travels as a value until the one place that reports it.
struct Error {
  std::string message;
};

template <class T>
using Result = std::expected<T, Error>;

inline std::unexpected<Error> fail(std::string message) {
  return std::unexpected<Error>(Error{std::move(message)});
}

}  // namespace nuvro
