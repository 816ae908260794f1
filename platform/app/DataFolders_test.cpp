/*
 * Runs EnsurePersistentDataPath over a table of folders built under a fresh temporary directory,
 * comparing both the verdict and the start of the error text.
 */
#include "platform/app/DataFolders.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

TEST(DataFoldersTest, APersistentFolderTheGameCannotKeepAnythingInIsRefusedWithWhy) {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string,
    // not a literal.
    std::string pattern = (fs::temp_directory_path() / "data-folders-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    std::ofstream(root / "a-file") << "x";

    struct Case {
        fs::path folder;
        std::string error;  // empty: usable
    };
    const std::vector<Case> cases = {
        {root / "a-file", "the persistent folder " + (root / "a-file").string() + " is a file, not a folder"},
        {root / "a-file" / "saves", "the persistent folder " + (root / "a-file" / "saves").string() +
                                        " lies under a file (" + (root / "a-file").string() + ")"},
        // Not even an administrator writes there.
        {"/sys", "the persistent folder /sys cannot be written: "},
        {root / "new" / "saves", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        DataFolders::SetPersistentDataPath(c.folder);
        std::string error;
        const bool usable = DataFolders::EnsurePersistentDataPath(&error);
        EXPECT_EQ(usable, c.error.empty());
        // The /sys entry leaves the text after the colon open, so only the beginning is compared.
        // For the usable folder the expected text is empty, which every string starts with.
        EXPECT_TRUE(error.starts_with(c.error)) << error;
        if (usable) {
            EXPECT_TRUE(fs::is_directory(c.folder));
        }
    }
    // Nothing was left behind by the write check.
    EXPECT_TRUE(fs::is_empty(root / "new" / "saves"));
    // The chosen path is static state: without this, later tests in the same process would inherit
    // a folder that is deleted next.
    DataFolders::Reset();
    fs::remove_all(root);
}

}  // namespace
}  // namespace Engine
