#pragma once

#include "platform/reflection/Type.h"

namespace Engine::Dialogue {

// What the injection hook of a run receives: every node of the tree and every task (action or
// condition) the nodes hold. Its dynamic class is the node's or task's own, so a container can
// inject by it.
class DialogueElement {
    ENGINE_TYPE(DialogueElement)
public:
    virtual ~DialogueElement();

protected:
    DialogueElement() = default;
    DialogueElement(const DialogueElement&) = default;
    DialogueElement& operator=(const DialogueElement&) = default;
};

}  // namespace Engine::Dialogue
