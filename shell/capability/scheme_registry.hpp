#pragma once

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace nuvro {

// URI schemes registered by the application or its plug-ins; the asset and
// bridge schemes are attached to each web view on their own and are not listed.
// Its lock is never held together with the capability lock.
class SchemeRegistry {
 public:
  void add(std::string scheme);
  bool contains(std::string_view scheme) const;

 private:
  mutable std::mutex mutex_;
  std::set<std::string, std::less<>> schemes_;
};

}  // namespace nuvro
