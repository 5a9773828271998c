/*
 * Tests that decompteDateText writes Unix seconds as a UTC "dd/mm/yyyy" text, adding " hh:mm:ss"
 * except at midnight, and that decompteDateTexts gives that text plus its date part alone.
 */
#include "DecompteDate.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

TEST(DecompteDate, WritesAMomentInUtcAsTheWindowDoesWithFrenchSettings)
{
    struct Case {
        std::int64_t seconds;
        const char *text;
    } const table[] = {
        {890229922, "18/03/1998 14:05:22"},
        {946684800, "01/01/2000"}, // midnight: the date alone
        {946684801, "01/01/2000 00:00:01"},
        {0, "01/01/1970"},
        {951782400, "29/02/2000"},
        {253402300799, "31/12/9999 23:59:59"},
    };
    for (const Case &c : table) {
        EXPECT_EQ(decompteDateText(c.seconds), c.text) << c.seconds;
        // "Fait le": the same day, without its time.
        const DecompteDateTexts texts = decompteDateTexts(c.seconds);
        EXPECT_EQ(texts.dateTime, c.text) << c.seconds;
        // The date part is always the first ten characters, "dd/mm/yyyy", whether or not a time
        // follows.
        EXPECT_EQ(texts.date, std::string(c.text).substr(0, 10)) << c.seconds;
    }
}

TEST(DecompteDate, WritesTheLocalTimeWhenGivenNone)
{
    const std::string text = decompteDateText(std::nullopt);
    // Ten characters means midnight, the date alone; nineteen adds " hh:mm:ss".
    ASSERT_TRUE(text.size() == 10 || text.size() == 19) << text;
    EXPECT_EQ(text[2], '/');
    EXPECT_EQ(text[5], '/');
    // The four-digit year compares as text, so "2031" >= "2024".
    EXPECT_GE(text.substr(6, 4), "2024");
}

} // namespace
} // namespace tarvel
