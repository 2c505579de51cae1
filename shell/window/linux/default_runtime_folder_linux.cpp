#include "window/runtime_check.hpp"

namespace nuvro {

std::filesystem::path default_runtime_folder() {
  // The engine library looks for its helpers in the folder it was built for; the build
  // takes that folder from the installed library's package information.
  return NUVRO_WEBKIT_HELPER_FOLDER;
}

}  // namespace nuvro
