/*
 * Returns a wrapper that answers at once on the main thread and otherwise posts the answer there,
 * keeping main_thread alive inside the closure.
 */
#include "bridge/carry_to_main_thread.hpp"

#include <utility>

namespace nuvro {

AnswerFunction carry_to_main_thread(AnswerFunction answer, std::shared_ptr<const MainThread> main_thread) {
  return [answer = std::move(answer), main_thread = std::move(main_thread)](BridgeAnswer reply) {
    if (main_thread->is_current()) {
      answer(std::move(reply));
      return;
    }
    main_thread->post([answer, reply = std::move(reply)]() mutable { answer(std::move(reply)); });
  };
}

}  // namespace nuvro
