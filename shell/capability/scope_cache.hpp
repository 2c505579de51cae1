#pragma once

#include <map>
#include <memory>
#include <typeindex>

#include "capability/scope_lists.hpp"

namespace nuvro {

// Scope lists already converted to plug-in entry types, keyed by that type.
// Entries are added once and never removed; readers share them.
class ScopeCache {
 public:
  template <class Entry>
  std::shared_ptr<const ScopeLists<Entry>> find() const {
    const auto found = lists_.find(std::type_index(typeid(Entry)));
    if (found == lists_.end()) return nullptr;
    return std::static_pointer_cast<const ScopeLists<Entry>>(found->second);
  }

  template <class Entry>
  void store(std::shared_ptr<const ScopeLists<Entry>> lists) {
    lists_.emplace(std::type_index(typeid(Entry)), std::move(lists));
  }

 private:
  std::map<std::type_index, std::shared_ptr<const void>> lists_;
};

}  // namespace nuvro
