/*
 * Builds the path plug-in's page script once, at construction.
 */
#include "bridge/plugins/path_plugin.hpp"

#include <nlohmann/json.hpp>

namespace nuvro {

// Separator and delimiter are written as JSON strings, so a backslash or quote stays literal in
// the script. The frozen object is then defined as a property of `plugins`.
PathPlugin::PathPlugin(std::string_view separator, std::string_view delimiter)
    : page_script_("Object.defineProperty(window.__NUVRO_INTERNALS__.plugins, 'path', { value: Object.freeze({ sep: " +
                   nlohmann::json(separator).dump() + ", delimiter: " + nlohmann::json(delimiter).dump() +
                   " }) });") {}

}  // namespace nuvro
