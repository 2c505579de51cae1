#pragma once

#include <string>

namespace nuvro {

struct AppIdentity {
  std::string product_name;
  std::string version;
  // Reverse-domain name of three labels; the web view's data folder is named after it.
  std::string identifier;
};

}  // namespace nuvro
