/*
 * Checks the conversions from text and floating point to numbers and the one-based substring,
 * including the inputs that end in a PlatformError.
 */
#include "platform/Conversions.h"
#include "platform/PlatformError.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Conversions, NumbersAndTheirFailures)
{
    EXPECT_EQ(toNumber(QStringLiteral(" 22 ")), 22.0);
    EXPECT_EQ(toNumber(QStringLiteral("30.6")), 30.6);
    for (const char* bad : { "", "ten", "12a", "inf", "nan", "x1" })
        EXPECT_THROW(toNumber(QString::fromLatin1(bad)), PlatformError) << bad;
    const struct {
        double in, out;
    } rounds[] = { { 10.5, 10 }, { 11.5, 12 }, { 30.6, 31 }, { 10.4, 10 }, { -2.5, -2 }, { 22, 22 } };
    for (const auto& r : rounds)
        EXPECT_EQ(roundHalfEven(r.in), r.out) << r.in;
    EXPECT_EQ(toInteger16(QStringLiteral(" 10 ")), 10);
    // The fraction is rounded half to even here too, so 2.5 gives 2 and not 3.
    EXPECT_EQ(toInteger16(QStringLiteral("2.5")), 2);
    // A 16-bit integer ends at 32767.
    EXPECT_THROW(toInteger16(QStringLiteral("40000")), PlatformError);
    EXPECT_THROW(checkedInt32(1e300), PlatformError);
    EXPECT_EQ(checkedInt32(-5), -5);
}

TEST(Conversions, MidCountsFromOne)
{
    EXPECT_EQ(midText(QStringLiteral("(b3)"), 2, 2), QStringLiteral("b3"));
    // A start past the end gives an empty text, whereas a start of 0 or a negative length throws.
    EXPECT_EQ(midText(QStringLiteral("ab"), 5, 1), QString());
    EXPECT_THROW(midText(QStringLiteral("ab"), 1, -1), PlatformError);
    EXPECT_THROW(midText(QStringLiteral("ab"), 0, 1), PlatformError);
}
