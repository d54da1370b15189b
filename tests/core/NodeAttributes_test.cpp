/*
 * Checks the attribute texts made from file paths, and the labels made from titles, against exact
 * strings. ext takes everything from the last dot of the whole path, and pasBin and sndBin follow
 * the same rule, so a path without a dot fails in all three. An empty path is no failure for
 * pasBin and sndBin: it gives no attribute.
 */
#include "core/NodeAttributes.h"

#include <gtest/gtest.h>

TEST(NodeAttributes, ExtAndTheMediaAttributes)
{
    const struct {
        const char* name;
        core::TextResult got;
        QString text;
        // An empty text stands both for "nothing attached" and for a failure, so only this flag
        // tells the two apart and both have to be compared.
        bool failed;
    } cases[] = {
        { "ext from the last dot, case kept", core::ext(QStringLiteral("C:\\a.b\\Setup.Tar.EXE")),
            QStringLiteral(".EXE"), false },
        { "ext of a dot in a folder name", core::ext(QStringLiteral("C:\\a.b\\file")),
            QStringLiteral(".b\\file"), false },
        { "ext of a path ending in a dot", core::ext(QStringLiteral("C:\\a\\b.")), QStringLiteral("."),
            false },
        { "ext without a dot fails", core::ext(QStringLiteral("C:\\a\\b")), QString(), true },
        { "no background", core::pasBin(QString(), QStringLiteral("K3V0Q8XA21MB7D")), QString(), false },
        { "background", core::pasBin(QStringLiteral("C:\\pics\\Back.JPG"), QStringLiteral("K3V0Q8XA21MB7D")),
            QStringLiteral(" bgBackground=\"Data/TXT/K3V0Q8XA21MB7D.JPG\""), false },
        { "background without ext", core::pasBin(QStringLiteral("C:\\pics\\Back"), QStringLiteral("K")),
            QString(), true },
        { "no attached file", core::sndBin(QString()), QString(), false },
        { "an attached program", core::sndBin(QStringLiteral("C:\\x\\Setup.EXE")),
            QStringLiteral(" snd=\"1\" pas=\".EXE\""), false },
        { "another attached file", core::sndBin(QStringLiteral("C:\\x\\song.mp3")),
            QStringLiteral(" snd=\"0\" pas=\".mp3\""), false },
        { "\".exe\" only at the end counts", core::sndBin(QStringLiteral("C:\\x\\a.exe.txt")),
            QStringLiteral(" snd=\"0\" pas=\".txt\""), false },
        { "attached file without ext", core::sndBin(QStringLiteral("C:\\x\\README")), QString(), true },
        { "values escaped for XML", core::sndBin(QStringLiteral("C:\\x\\a.m&p\"3")),
            QStringLiteral(" snd=\"0\" pas=\".m&amp;p&quot;3\""), false },
        { "background escaped", core::pasBin(QStringLiteral("C:\\x\\b.<j>"), QStringLiteral("K")),
            QStringLiteral(" bgBackground=\"Data/TXT/K.&lt;j&gt;\""), false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got.text, c.text) << c.name;
        EXPECT_EQ(c.got.failed(), c.failed) << c.name;
    }
}

TEST(NodeAttributes, MainTitleLabels)
{
    // The two escaped bytes are read in code page 1256 and give two Arabic letters. The paragraph
    // end between them and B becomes a blank, and the blanks around it shrink to one.
    EXPECT_EQ(core::mainTitleLabel(QStringLiteral("{\\rtf1\\ansi\\ansicpg1256 \\'d3\\'e1\\par  B  \\par}")),
        QStringLiteral("\u0633\u0644 B"));
    // Two CRLFs in a row come out as a single blank and the outer blanks go, but a lone LF is not
    // taken for a line end and stays in the label.
    EXPECT_EQ(core::mainTitleLabel(QStringLiteral(" A\r\n\r\nB\nC ")), QStringLiteral("A B\nC"));
}
