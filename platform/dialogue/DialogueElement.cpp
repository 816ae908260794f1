/*
 * Defines the virtual destructors of two polymorphic dialogue base classes and registers the actor
 * type.
 */
#include "platform/dialogue/DialogueElement.h"

#include "platform/dialogue/DialogueActor.h"

namespace Engine::Dialogue {

DialogueElement::~DialogueElement() = default;
DialogueActor::~DialogueActor() = default;

ENGINE_REGISTER_TYPE(DialogueActor);

}  // namespace Engine::Dialogue
