#pragma once

#include "capability/capability_grant.hpp"
#include "capability/capability_set.hpp"
#include "common/result.hpp"

namespace nuvro {

// The program's one grant: local pages of window `main` get the default sets of
// the window layer's core plug-ins and of the link opener.
CapabilityGrant main_window_grant();

// The manifests and what that grant expands to through them. Built once, on the
// thread that builds the application context.
Result<CapabilitySet> build_capability_set();

}  // namespace nuvro
