/*
 * Checks the session code's text handling on literal input: a collection line is read into a row
 * letter and a number, such a pair is turned into a caption, and a list split at bars fills named
 * constants. Bad codes and numbers must throw platform::PlatformError, while a short list of
 * constants is accepted and only counted.
 */
#include "core/Session.h"

#include "platform/PlatformError.h"

#include <gtest/gtest.h>

using core::collectionCaption;
using core::CollectionCode;
using core::collectionCode;
using core::OutputConstants;

TEST(CollectionCode, BetweenTheFirstBrackets)
{
    // The first character inside the brackets is the row letter and the rest, unchecked, is the
    // number: "(a10)" gives "a" and "10".
    const struct {
        const char* line;
        const char* row;
        const char* number;
    } cases[] = {
        { "رديف دوم -> مجموعه سوم  (b3)", "b", "3" }, { "(a10) (c2)", "a", "10" }, { "x ()", "", "" },
        { "no opening a1)", "n", "o opening a1" }, // from the start when "(" is missing
    };
    for (const auto& c : cases) {
        const CollectionCode code = collectionCode(QString::fromUtf8(c.line));
        EXPECT_EQ(code.rowLetter, QString::fromUtf8(c.row)) << c.line;
        EXPECT_EQ(code.number, QString::fromUtf8(c.number)) << c.line;
    }
    // A closing bracket has to come after the opening one; the last text has both, but in the
    // wrong order.
    for (const char* line : { "no brackets", "(a1", "a1) (" })
        EXPECT_THROW(collectionCode(QString::fromUtf8(line)), platform::PlatformError) << line;
}

TEST(CollectionCode, CaptionNamesTheCollectionAndItsRow)
{
    EXPECT_EQ(collectionCaption(QStringLiteral("b"), QStringLiteral("3")),
        QStringLiteral("عنوان مجموعه سوم در رديف دوم:"));
    EXPECT_EQ(collectionCaption(QStringLiteral("c"), QStringLiteral("10")),
        QStringLiteral("عنوان مجموعه دهم در رديف سوم:"));
    // The row letter is valid, so the number causes the throw: 0 and 11 lie just outside the
    // range.
    for (const char* number : { "0", "11", "", "x" })
        EXPECT_THROW(
            collectionCaption(QStringLiteral("a"), QString::fromUtf8(number)), platform::PlatformError)
            << number;
}

TEST(OutputConstants, SplitInOrderAndCounted)
{
    const OutputConstants all = OutputConstants::parse(
        QStringLiteral("TXT|_xml|Index.xml|pgTitle|pgMain|pgMain|<credit/>|htm|more"));
    EXPECT_EQ(all.fields, OutputConstants::Fields);
    EXPECT_EQ(all.TextFolderName, QStringLiteral("TXT"));
    EXPECT_EQ(all.IdentityTextTag, QStringLiteral("pgMain"));
    EXPECT_EQ(all.CreditElement, QStringLiteral("<credit/>"));
    EXPECT_EQ(all.PageExtension, QStringLiteral("htm"));

    const OutputConstants shortList = OutputConstants::parse(QStringLiteral("TXT|_xml"));
    EXPECT_EQ(shortList.fields, 2);
    EXPECT_EQ(shortList.XmlFolderName, QStringLiteral("_xml"));
    EXPECT_TRUE(shortList.IndexFileName.isEmpty());
    // Splitting an empty text still gives one empty piece, hence 1 and not 0.
    EXPECT_EQ(OutputConstants::parse(QString()).fields, 1);
}
