// Halvik with one more command of its own for the end-to-end journeys: `big` answers
// a JSON object of more than 20,000 bytes, which the message route hands to the page
// through the large-answer queue. Every other call goes to the program's handler.
#include <nlohmann/json.hpp>

#include <string>

#include "bridge/handle_app_command.hpp"
#include "src/lib.hpp"

int main() {
  halvik::launch_app([](nuvro::BridgeCall& call, const nuvro::BridgeResolver& resolver) {
    if (call.cmd != "big") return halvik::handle_app_command(call, resolver);
    resolver.resolve(nuvro::BridgeAnswer::json(nlohmann::json{{"text", std::string(20000, 'x')}}.dump()));
    return true;
  });
}
