#pragma once

// Checks over the whole content beyond what loading a record checks: every dialogue tree and
// node graph read by the runtime's own loader (as the game reads them, with every node class
// this build registers), the records graph nodes name, unique tree names, every dialogue tree
// a record or sub-tree node names exists, every contact property type used in records has its
// property record, and record-keyed maps pair each key once. The content checker tool runs
// these after the loader, prints each problem and exits 1 on an error. Broken copies of each
// refused tree and graph case live in content/testdata/broken/ (the checker's test runs there).

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "definitions/content/ContentProblem.h"
#include "framework/config/ConfigContainer.h"

namespace Engine::Dialogue {
class DialogueTree;
}
namespace Engine {
class AssetCatalogue;
}

namespace Brevant::Config {
class ProjectInstallerSetting;
class ScheduleConfig;
}

namespace Brevant::Content {

class ContentChecker {
public:
    // The names of the trees in `<root>/dialogue`, each read by the tree loader, with a problem
    // for each file it refuses, each duplicate name and each sub-tree naming no tree.
    static std::set<std::string> CheckDialogueTrees(const std::filesystem::path& root, ContentReport& report);
    // Records that name a tree no file defines.
    static void CheckDialogueReferences(const TK::GameBase::ConfigContainer& container,
                                        const std::set<std::string>& trees, ContentReport& report);
    // `<root>/graphs/*.json` through the graph loader, and the records nodes name. A graph of
    // node kinds this build does not register yet is checked by its shape (ids, connections,
    // cycles) with a warning.
    static void CheckGraphs(const std::filesystem::path& root, const TK::GameBase::ConfigContainer& container,
                            ContentReport& report);
    // Every value of a ContactPropertyType field has a ContactPropertyConfig of that type.
    static void CheckContactProperties(const TK::GameBase::ConfigContainer& container, ContentReport& report);
    // Every memory's OccurrenceTime is a date written "yyyy/MM/dd": the memoir places a memory by
    // its year and leaves out one it cannot read.
    static void CheckMemories(const TK::GameBase::ConfigContainer& container, ContentReport& report);
    // A quiz answer is written "name|age|answer": one with fewer than two parts is warned (its
    // card shows it as a name alone).
    static void CheckQuizOptions(const std::filesystem::path& root, ContentReport& report);
    static void CheckQuizOptionText(std::string_view text, std::string_view file, ContentReport& report);

    // The messenger's content: in a tree that a chat, special chat or anonymous chat names, the
    // only node with more than one way on is MultipleChoiceWithNode (a chat walks its saved
    // position along connection 0 or the stored option, so any other branch would make the saved
    // position drift from the played path); no clue id is used by two clues of the records (the
    // id keys the found flag); "MessagePreviewLength" is at least 2.
    static void CheckMessengerContent(const std::map<std::string, std::shared_ptr<Engine::Dialogue::DialogueTree>>& trees,
                                      const TK::GameBase::ConfigContainer& container, int messagePreviewLength,
                                      ContentReport& report);

    // Record-keyed maps ({"keys": [...], "values": [...]}) in `<root>/settings` and `<root>/records`:
    // as many values as keys, and no key twice (look-ups take the first pair, so a second one is dead).
    static void CheckKeyedMaps(const std::filesystem::path& root, ContentReport& report);
    static void CheckKeyedMapText(std::string_view text, std::string_view file, ContentReport& report);

    // The posts: the reply tree a post names, read as a document: every "TimelineReply" node
    // names a reply record; a player's reply is a ReplyChoiceConfig (any other reaches the screen
    // without options and stalls the post) and never sits on a chain from a root other than the
    // start (filler chains are delivered without the player). CommandsOnSessionFinished run again
    // at every start of a finished post: UpdateNpcProperty or AcquireItem above 0 there is warned.
    static void CheckTimelines(const std::filesystem::path& root, const TK::GameBase::ConfigContainer& container,
                               ContentReport& report);
    static void CheckReplyTreeText(std::string_view text, std::string_view file,
                                   const TK::GameBase::ConfigContainer& container, ContentReport& report);

    // The final tip (ProjectInstallerSetting's finalScheduleConfig): its chat's contact is taken
    // away with the tip when new schedules arrive, unless another owned chat names it; a contact
    // that another chat, special chat or anonymous chat names is warned about (it is kept then,
    // but the tip was meant to have a contact of its own).
    static void CheckFinalTip(const Config::ScheduleConfig* tip, const TK::GameBase::ConfigContainer& container,
                              ContentReport& report);

    // The project installer's values: the day's detective count range must not be reversed
    // (x > y fails every draw: an empty market), and the refunded share lies in [0, 1].
    static void CheckInstallerSetting(const Config::ProjectInstallerSetting& setting, ContentReport& report);

    // The dialog mappings (`<root>/ui/shell/UiDialogMappings.json`): every row names a dialog and a
    // template that the catalogue (`<root>/catalogue.json`) lists as a Template, and no name has
    // two rows (the launcher takes the first, so a second one is dead). A missing file is an error.
    static void CheckDialogMappings(const std::filesystem::path& root, ContentReport& report);
    static void CheckDialogMappingsText(std::string_view text, std::string_view file,
                                        const Engine::AssetCatalogue& catalogue, ContentReport& report);

    // One graph document (text), for tests.
    static void CheckGraphText(std::string_view text, std::string_view file,
                               const TK::GameBase::ConfigContainer& container, ContentReport& report);

    // The loader over `root`, then every check above.
    static ContentReport CheckAll(const std::filesystem::path& root);
};

}  // namespace Brevant::Content
