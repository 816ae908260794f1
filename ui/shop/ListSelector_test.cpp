// The single selection of a list: what each sequence of taps leaves selected and announces.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/shop/ListSelector.h"

namespace Brevant::UI::Shop {
namespace {

struct Cloth {
    std::string name;
};

using Lines = std::vector<std::string>;

// A listener with methods, so that it can be added and removed by its object-and-method pair. It
// writes into the test's own lines, which must outlive it.
class Row {
public:
    explicit Row(Lines& heard) : heard_(heard) {}
    void OnSelect(const Cloth* c) { heard_.push_back("row select " + (c ? c->name : std::string("none"))); }
    void OnUnSelect() { heard_.push_back("row unselect"); }

private:
    Lines& heard_;
};

// The third-tap case shows the toggle: red is stored, red again equals the stored item and clears
// it, and red a third time differs from null and is stored anew.
TEST(ListSelectorTest, EachSequenceBySelectionAndCallbacks) {
    const Cloth red{"red"}, blue{"blue"};
    struct Case {
        const char* what;
        std::vector<const Cloth*> taps;  // null: UnSelect
        const Cloth* selected;
        Lines heard;
    };
    const std::vector<Case> cases = {
        {"one item", {&red}, &red, {"select red"}},
        {"the same item twice clears", {&red, &red}, nullptr, {"select red", "unselect"}},
        {"another item replaces", {&red, &blue}, &blue, {"select red", "select blue"}},
        {"a third tap selects again", {&red, &red, &red}, &red, {"select red", "unselect", "select red"}},
        {"unselect with nothing selected", {nullptr}, nullptr, {"unselect"}},
        {"unselect then another", {&red, nullptr, &blue}, &blue, {"select red", "unselect", "select blue"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListSelector<Cloth> selector;
        Lines heard;
        selector.AddSelectListener([&heard](const Cloth* item) { heard.push_back("select " + item->name); });
        selector.AddUnSelectListener([&heard] { heard.push_back("unselect"); });
        for (const Cloth* tap : c.taps) {
            // Null goes to UnSelect, so the select handler above, which dereferences its item, is
            // given real cloths here.
            if (tap) {
                selector.Select(tap);
            } else {
                selector.UnSelect();
            }
        }
        EXPECT_EQ(selector.SelectedItem(), c.selected);
        EXPECT_EQ(heard, c.heard);
    }
}

TEST(ListSelectorTest, ARemovedListenerHearsNothingMore) {
    const Cloth red{"red"}, blue{"blue"};
    ListSelector<Cloth> selector;
    Lines heard;
    Row row(heard);
    selector.AddSelectListener(&row, &Row::OnSelect);
    selector.AddUnSelectListener(&row, &Row::OnUnSelect);
    // A lambda has no object-and-method pair to be found by, so its token is kept for the removal.
    const auto token = selector.AddSelectListener([&heard](const Cloth* item) { heard.push_back("lambda " + item->name); });
    selector.Select(&red);
    EXPECT_TRUE(selector.RemoveSelectListener(&row, &Row::OnSelect));
    EXPECT_TRUE(selector.RemoveUnSelectListener(&row, &Row::OnUnSelect));
    EXPECT_TRUE(selector.RemoveSelectListener(token));
    EXPECT_FALSE(selector.RemoveSelectListener(&row, &Row::OnSelect)) << "removed once";
    selector.Select(&blue);
    // The second tap on blue clears the selection and so raises the unselect event as well; "row
    // unselect" missing from the lines proves that removal worked too.
    selector.Select(&blue);
    EXPECT_EQ(heard, (Lines{"row select red", "lambda red"}));
    EXPECT_EQ(selector.SelectedItem(), nullptr);
}

}  // namespace
}  // namespace Brevant::UI::Shop
