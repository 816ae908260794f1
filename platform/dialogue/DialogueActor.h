#pragma once

#include <string>

#include "platform/reflection/Type.h"

namespace Engine::Dialogue {

// A speaker of a tree. The game derives its own (the contact's NpcDialogueActor carries the
// contact record); the tree's actors are authored under "actors" and named by the nodes.
class DialogueActor {
    ENGINE_TYPE(DialogueActor)
public:
    DialogueActor() = default;
    explicit DialogueActor(std::string name) : name_(std::move(name)) {}
    virtual ~DialogueActor();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

}  // namespace Engine::Dialogue
