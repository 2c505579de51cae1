#pragma once

#include <webkit2/webkit2.h>

#include "assets/scheme_answer.hpp"

namespace nuvro::gtk {

// The answer slot of one scheme request. It may be moved to and answered
// from any thread; the answer is always set on the main thread. A request
// must get exactly one answer, so a responder dropped unanswered answers 500.
class SchemeResponder {
 public:
  explicit SchemeResponder(WebKitURISchemeRequest* request);
  SchemeResponder(SchemeResponder&& other) noexcept;
  SchemeResponder& operator=(SchemeResponder&& other) noexcept;
  SchemeResponder(const SchemeResponder&) = delete;
  SchemeResponder& operator=(const SchemeResponder&) = delete;
  ~SchemeResponder();

  void respond(SchemeAnswer answer) &&;

 private:
  void release(SchemeAnswer answer);

  WebKitURISchemeRequest* request_;  // holds a reference until answered
};

}  // namespace nuvro::gtk
