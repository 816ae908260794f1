#include "platform/device/ShareSheet.h"

#include <gtest/gtest.h>

#include "platform/core/testing/LogCapture.h"
#include "platform/device/testing/TempFolder.h"

namespace Engine {
namespace {

using Testing::TempFolder;

TEST(ShareSheet, CopiesEachSharedFileIntoTheOutboxAndRecordsIt) {
    TempFolder folder;
    Testing::LogCapture log;
    TempFolder::WriteBytes(folder / "20250101_120000_Error.txt", "report");
    ShareSheet sheet(folder / ShareSheet::kOutboxFolderName);

    Result<std::filesystem::path> first = sheet.ShareFile(folder / "20250101_120000_Error.txt");
    Result<std::filesystem::path> second = sheet.ShareFile(folder / "20250101_120000_Error.txt");
    ASSERT_TRUE(first) << first.ErrorText();
    ASSERT_TRUE(second) << second.ErrorText();
    EXPECT_EQ(first->filename(), "20250101_120000_Error.txt");
    EXPECT_EQ(second->filename(), "20250101_120000_Error (2).txt");
    EXPECT_EQ(TempFolder::ReadBytes(*second), "report");
    ASSERT_EQ(sheet.SharedFiles().size(), 2u);
    EXPECT_EQ(sheet.SharedFiles()[1].copy, *second);

    EXPECT_FALSE(sheet.ShareFile(folder / "missing.png"));
    EXPECT_FALSE(sheet.ShareFile(folder.Path()));  // a folder is not a file
    EXPECT_EQ(sheet.SharedFiles().size(), 2u);
}

}  // namespace
}  // namespace Engine
