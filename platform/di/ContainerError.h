#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A wiring mistake: a missing, ambiguous, duplicate, null or circular binding. These are
// programming errors of the installers or of a class's declared dependencies, so they
// are thrown; the message names the type, the id and who needed it, e.g.
//   Container: no binding for 'IFoo' under id "HpConfig", needed by Bar <- Baz
//   Container: circular dependency: 'A' is needed while it is being made (B <- A)
// A per-request cycle stops at depth 64.
class ContainerError : public std::logic_error {
public:
    explicit ContainerError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace Engine
