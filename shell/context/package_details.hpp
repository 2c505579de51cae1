/*
 * Plain record that describes the program's package, with its version held as a parsed SemVer.
 */
#pragma once

#include <string>
#include <vector>

#include "context/semver.hpp"

namespace nuvro {

struct PackageDetails {
  std::string name;
  SemVer version;
  std::vector<std::string> authors;
  std::string description;
  std::string build_package_name;
};

}  // namespace nuvro
