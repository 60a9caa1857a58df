// The engine behind one function for the browser: a request as JSON text in,
// the response as JSON text out (analyse, read, write, check, schema,
// version), so that a Web Worker passes messages to it unchanged. The
// requests and responses are described in web/engine/README.md and typed
// in web/src/engine/protocol.ts.
#pragma once

#include <string>
#include <string_view>

namespace tolven::web {

// Never throws for a malformed request: the response says why
// (status "bad_request").
std::string Handle(std::string_view request_json);

}  // namespace tolven::web
