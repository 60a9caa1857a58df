// The browser engine's JSON interface exported to JavaScript as
// `handle(requestJson: string): string`.
#include <emscripten/bind.h>

#include <string>

#include "handle.hpp"

namespace {

std::string HandleText(const std::string& request_json) { return tolven::web::Handle(request_json); }

}  // namespace

EMSCRIPTEN_BINDINGS(tolven_engine) { emscripten::function("handle", &HandleText); }
