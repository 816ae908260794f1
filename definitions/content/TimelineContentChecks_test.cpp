// The posts' content checks: reply trees read as documents, and finish commands that repeat.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/TimelineConfigs.h"
#include "definitions/content/ContentChecker.h"

namespace Brevant::Content {
namespace {

namespace Cfg = Brevant::Config;

// Holds a small set of records: a contact, the player, and replies sent by one or the other.
// GoogleTest creates the fixture anew for each test, so records added in one do not reach the
// next.
class TimelineContentChecksTest : public ::testing::Test {
protected:
    // The senders come first, because Reply looks them up in the container at once.
    void SetUp() override {
        Add<Cfg::ContactConfig>(102001001);
        Add<Cfg::PlayerConfig>(102003001);
        Reply<Cfg::ReplyTextConfig>(104003001, 102001001);
        Reply<Cfg::ReplyChoiceConfig>(104002001, 102003001);
        Reply<Cfg::ReplyTextConfig>(104003002, 102003001);  // the player's, but no choice
    }
    template <class T>
    T* Add(std::int32_t id) {
        // The raw pointer is taken before the move, which leaves `config` empty; from then on the
        // container owns the record. The id is set first, as AddConfig receives nothing else that
        // tells it.
        auto config = std::make_unique<T>();
        config->Id = id;
        T* raw = config.get();
        container.AddConfig(std::move(config));
        return raw;
    }
    // No loader runs here, so the sender reference is bound by hand to the record already in the
    // container.
    template <class T>
    void Reply(std::int32_t id, std::int32_t sender) {
        Add<T>(id)->Sender.SetTarget(container.GetBaseConfig(sender));
    }
    // Wraps the node texts in a tree document, checks it, and returns one "part: message" line per
    // problem, whatever its severity. An empty result therefore means no warnings either.
    std::string Problems(const std::string& nodes, int start = 1) {
        ContentReport report;
        ContentChecker::CheckReplyTreeText(R"({"name": "t", "start": )" + std::to_string(start) + R"(, "nodes": [)" +
                                               nodes + "]}",
                                           "content/dialogue/t.json", container, report);
        std::string text;
        for (const auto& p : report.problems) text += p.part + ": " + p.message + "\n";
        return text;
    }
    TK::GameBase::ConfigContainer container;
};

// `next` goes into the array as raw JSON: "2" gives "connections": [2], and the default gives an
// empty list.
std::string Node(int id, int reply, const std::string& next = "") {
    return R"({"id": )" + std::to_string(id) + R"(, "$type": "TimelineReply", "ReplyConfig": )" + std::to_string(reply) +
           R"(, "connections": [)" + next + "]}";
}

TEST_F(TimelineContentChecksTest, ReplyTreesNameRecordsAndThePlayerAnswersOnlyChoicesOnTheMainPath) {
    struct Case {
        const char* name;
        std::string nodes;
        const char* problem;  // a part of the one problem, or null for none
    };
    // The main path is what node 1, the start, leads to. In "sound" node 3 hangs on nothing and
    // still passes, as a contact sends its reply. In the last case 5 leads to 6 and nothing leads
    // to 5, so the player's choice in node 6 is off the main path, although the same record is
    // accepted in node 2 of "sound".
    const Case cases[] = {
        {"sound", Node(1, 104003001, "2") + "," + Node(2, 104002001) + "," + Node(3, 104003001), nullptr},
        {"no record", Node(1, 104003001, "2") + R"(, {"id": 2, "$type": "TimelineReply"})",
         "node 2: a reply node that names no reply record"},
        {"not a reply", Node(1, 102001001), "node 1: names 102001001, which is no reply record"},
        {"the player's text", Node(1, 104003002), "node 1: the player's reply 104003002 is no ReplyChoiceConfig"},
        {"the player on a filler chain", Node(1, 104003001) + "," + Node(5, 104003001, "6") + "," + Node(6, 104002001),
         "node 6: the player's reply 104002001 sits on a filler chain (from root node 5)"},
    };
    for (const Case& c : cases) {
        const std::string problems = Problems(c.nodes);
        if (!c.problem) {
            EXPECT_EQ(problems, "") << c.name;
        } else {
            // The expected text is only a part of the line, so the count of line ends is checked
            // too: it makes sure that the case raises this problem and no second one.
            EXPECT_NE(problems.find(c.problem), std::string::npos) << c.name << "\n" << problems;
            EXPECT_EQ(std::count(problems.begin(), problems.end(), '\n'), 1) << c.name << "\n" << problems;
        }
    }
}

}  // namespace
}  // namespace Brevant::Content
