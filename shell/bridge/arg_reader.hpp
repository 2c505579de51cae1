#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/json_type_message.hpp"

namespace nuvro {

// A command argument read from its JSON value, or the reason it cannot be.
template <class T>
using ArgResult = std::expected<T, std::string>;

// Reads one argument type from its JSON value. Specialise it for a type of your own
// to read that type with `read_arg`.
template <class T>
struct ArgReader;

// Borrowed from the call's payload: valid while the call lives unchanged.
template <>
struct ArgReader<std::string_view> {
  static ArgResult<std::string_view> read(const nlohmann::json& value) {
    if (!value.is_string()) return std::unexpected(invalid_type(value, "a borrowed string"));
    return std::string_view(value.get_ref<const std::string&>());
  }
};

template <>
struct ArgReader<std::string> {
  static ArgResult<std::string> read(const nlohmann::json& value) {
    if (!value.is_string()) return std::unexpected(invalid_type(value, "a string"));
    return value.get<std::string>();
  }
};

template <>
struct ArgReader<std::filesystem::path> {
  static ArgResult<std::filesystem::path> read(const nlohmann::json& value) {
    if (!value.is_string()) return std::unexpected(invalid_type(value, "a path string"));
    return std::filesystem::path(value.get_ref<const std::string&>());
  }
};

template <>
struct ArgReader<std::uint32_t> {
  static ArgResult<std::uint32_t> read(const nlohmann::json& value) {
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= UINT32_MAX) return value.get<std::uint32_t>();
    if (value.is_number_integer()) return std::unexpected(invalid_value(value, "u32"));
    return std::unexpected(invalid_type(value, "u32"));
  }
};

// Any JSON value, as it came.
template <>
struct ArgReader<nlohmann::json> {
  static ArgResult<nlohmann::json> read(const nlohmann::json& value) { return value; }
};

template <class T>
struct ArgReader<std::vector<T>> {
  static ArgResult<std::vector<T>> read(const nlohmann::json& value) {
    if (!value.is_array()) return std::unexpected(invalid_type(value, "a sequence"));
    std::vector<T> items;
    items.reserve(value.size());
    for (const nlohmann::json& element : value) {
      ArgResult<T> item = ArgReader<T>::read(element);
      if (!item) return std::unexpected(std::move(item.error()));
      items.push_back(std::move(*item));
    }
    return items;
  }
};

// Null reads as none; `read_arg` also gives none for a missing key.
template <class T>
struct ArgReader<std::optional<T>> {
  static ArgResult<std::optional<T>> read(const nlohmann::json& value) {
    if (value.is_null()) return std::optional<T>();
    ArgResult<T> inner = ArgReader<T>::read(value);
    if (!inner) return std::unexpected(std::move(inner.error()));
    return std::optional<T>(std::move(*inner));
  }
};

}  // namespace nuvro
