/*
 * Tests the form check from two sides: through IdCardVerify for the yes or no answer, and through
 * CheckIdCardForm and AgeOn for the birth date and the age drawn from it. The tests share no state
 * and need no service.
 */
#include "online/idcard/IdCardVerify.h"

#include <string>

#include <gtest/gtest.h>

#include "online/idcard/IdCardForm.h"

namespace Brevant::Support::IdCard {
namespace {

TEST(IdCardVerifyTest, FormTable) {
    struct Case {
        const char* Text;
        bool Valid;
        const char* Why;
    };
    // The rows with a bad province or date in 18 characters carry a matching check character, so
    // only the rule named in the row can refuse them. The first row's weighted sum is 167, and 167
    // % 11 = 2 picks 'x' from VerifyCodes; the ordinary number's sum is 142, remainder 10, which
    // picks '2'.
    const Case cases[] = {
        {"11010519491231002X", true, "check value 10 as X"},
        {"11010519491231002x", true, "check value 10 as x"},
        {"110105194912310020", false, "wrong check character"},
        {"110105194912310029", false, "wrong check character"},
        {"11010519491231002Y", false, "letter other than x"},
        {"110105199001011232", true, "ordinary number"},
        {"110105199001011233", false, "check off by one"},
        {"100105199001011230", false, "province 10"},
        {"990105199001011236", false, "province 99"},
        {"110105199002301231", false, "30 February"},
        {"110105199004311230", false, "31 April"},
        {"110105202313011236", false, "month 13"},
        {"440300200002291230", true, "29 February 2000"},
        {"110105190002291239", false, "29 February 1900"},
        {"1101051990010112x2", false, "x before the end"},
        {"x10105199001011232", false, "x at the start"},
        {"11010519900101123", false, "17 characters"},
        {"1101051990010112321", false, "19 characters"},
        {"", false, "empty"},
        {"110105900101001", true, "15 characters, 1990"},
        {"110105000229001", true, "15 characters, 29 February 2000"},
        {"110105290101001", true, "15 characters, 2029"},
        {"11010590010100X", false, "15 characters with a letter"},
        {"1101a5900101001", false, "15 characters with a letter inside"},
        {"110105901301001", false, "15 characters, month 13"},
        {"100105900101001", false, "15 characters, province 10"},
    };
    IdCardVerify verify;
    for (const Case& c : cases) EXPECT_EQ(verify.Verify(c.Text), c.Valid) << c.Text << " (" << c.Why << ")";
}

// Exactly the 35 codes of the table are provinces; every other two-digit prefix is refused.
TEST(IdCardVerifyTest, EveryProvinceCode) {
    const std::string codes =
        "11x22x35x44x53x12x23x36x45x54x13x31x37x46x61x14x32x41x50x62x15x33x42x51x63x21x34x43x52x64x65x71x81x82x91";
    IdCardVerify verify;
    int accepted = 0;
    for (int code = 0; code < 100; ++code) {
        // Builds two digits with a leading zero, so 7 becomes "07". The x between codes keeps find
        // from matching a digit pair that spans two neighbours.
        const std::string prefix = std::string(1, char('0' + code / 10)) + char('0' + code % 10);
        const bool listed = codes.find(prefix) != std::string::npos;
        // The prefix and these 13 digits make 15 characters with the birth date 1 January 1990.
        // That form has no check character, so the province alone decides.
        EXPECT_EQ(verify.Verify(prefix + "0105900101001"), listed) << prefix;
        accepted += listed ? 1 : 0;
    }
    // Counts the entries found in the test's own list, which guards that list against a lost or
    // added code.
    EXPECT_EQ(accepted, 35);
}

TEST(IdCardVerifyTest, BirthDateAndAge) {
    const auto birth = CheckIdCardForm("440300200002291230");
    ASSERT_TRUE(birth);
    EXPECT_EQ(birth->Year, 2000);
    // 2018 has no 29 February: on the 28th the birthday is still ahead, so 2018 - 2000 is lowered
    // to 17, and 1 March gives 18.
    EXPECT_EQ(AgeOn(*birth, 2018, 2, 28), 17);
    EXPECT_EQ(AgeOn(*birth, 2018, 3, 1), 18);
    // The two-digit year 30 is the first one read as 19xx.
    const auto old = CheckIdCardForm("110105300101001");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->Year, 1930);
}

}  // namespace
}  // namespace Brevant::Support::IdCard
