/*
 * Keeps a set of scheme names that any thread may add to or look up, each call taking the
 * registry's own mutex.
 */
#include "capability/scheme_registry.hpp"

#include <utility>

namespace nuvro {

void SchemeRegistry::add(std::string scheme) {
  const std::scoped_lock held(mutex_);
  schemes_.insert(std::move(scheme));
}

bool SchemeRegistry::contains(std::string_view scheme) const {
  const std::scoped_lock held(mutex_);
  return schemes_.contains(scheme);
}

}  // namespace nuvro
