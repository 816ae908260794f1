/*
 * Registers the save-data test classes with the reflection system and fills an inventory with
 * predictable items, their values derived from the loop index so a test can work out what it
 * should read back.
 */
#include "platform/io/testing/SaveDataTestTypes.h"

ENGINE_REGISTER_TYPE(SaveDataTest::StoredItem);
ENGINE_REGISTER_TYPE(SaveDataTest::StoredContact);
ENGINE_REGISTER_TYPE(SaveDataTest::StoredSchedule);
ENGINE_REGISTER_TYPE(SaveDataTest::StoredCurrency);
ENGINE_REGISTER_TYPE(SaveDataTest::StoredNote);
ENGINE_REGISTER_TYPE(SaveDataTest::AbstractItem);
ENGINE_REGISTER_TYPE(SaveDataTest::StoredInventory);

namespace SaveDataTest {

void FillInventory(StoredInventory& inventory, int count) {
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<StoredItem> item;
        switch (i % 3) {
            case 0: {
                auto contact = std::make_unique<StoredContact>();
                contact->_itemid = 102001000 + i;
                contact->nick = "联系人" + std::to_string(i);
                contact->grade = Grade::Rare;
                // Item 3 gives {1: 3, 2: -3, 5: 3}, so positive and negative values both occur.
                contact->propertyDeltas = {{1, i}, {2, -i}, {5, 3}};
                item = std::move(contact);
                break;
            }
            case 1: {
                auto schedule = std::make_unique<StoredSchedule>();
                schedule->_itemid = 109001000 + i;
                // Schedules come at i = 1, 4, 7, 10, so state runs 1, 0, 3, 2.
                schedule->state = i % 4;
                schedule->finishedChats = {i, i + 1, i + 2};
                item = std::move(schedule);
                break;
            }
            default: {
                auto currency = std::make_unique<StoredCurrency>();
                currency->_itemid = 108001000 + i;
                currency->rate = 0.1f * static_cast<float>(i);
                item = std::move(currency);
                break;
            }
        }
        item->_num = i * 7;
        item->_isDirty = i % 2 == 0;
        // Values this large lie beyond what a double holds exactly (neighbours there are 128
        // apart), so the stamps of successive items stay distinct only as 64-bit integers.
        item->_pickedTimeStamp = 638'000'000'000'000'000LL + i;
        const int id = item->_itemid;
        inventory.dictItems[id] = std::move(item);
    }
}

}  // namespace SaveDataTest
