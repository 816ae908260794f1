/*
 * Names the dialogue types without defining them, so headers can use pointers and references to
 * them without including one another.
 */
#pragma once

namespace Engine::Dialogue {

class ActionNode;
class ActionTask;
class Blackboard;
class ConditionNode;
class ConditionTask;
class DialogueActor;
class DialogueElement;
class DialogueNode;
class DialogueRun;
class DialogueTree;
class DialogueTreeLibrary;
class DialogueTreeLoader;
class FinishNode;
class MultipleChoiceNode;
class StatementNode;
class SubTreeNode;
class Task;
struct MultipleChoiceRequestInfo;
struct Statement;
struct StartOptions;
struct SubtitlesRequestInfo;
struct TaskContext;
// The underlying type must match the one in the enum's definition.
enum class CompareMethod : int;
enum class Status : unsigned char;

}  // namespace Engine::Dialogue
