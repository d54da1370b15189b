/*
 * Checks the escaping of text for XML data files and for page markup, first against literal
 * results and then by a round trip through Qt's XML reader. The three escapers share the handling
 * of "&", "<" and ">" and differ in whether they escape the double quote and whether they drop
 * characters XML forbids.
 */
#include "core/XmlText.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

TEST(XmlText, EscapesTheMarkupCharacters)
{
    // Escaping is not idempotent: "&amp;" is taken as plain text and becomes "&amp;amp;". In the
    // last case the emoji is a valid surrogate pair and stays in every form, while the lone halves
    // D83D and DE00 and the null character are dropped from the xml form only.
    const struct {
        QString in;
        QString xml;
        QString markup;
        QString attribute; // a page tag's value: the markup's escaping and the double quote
    } cases[] = {
        { QStringLiteral("a<b & c>d \"e\" 'f'"), QStringLiteral("a&lt;b &amp; c&gt;d &quot;e&quot; 'f'"),
            QStringLiteral("a&lt;b &amp; c&gt;d \"e\" 'f'"),
            QStringLiteral("a&lt;b &amp; c&gt;d &quot;e&quot; 'f'") },
        { QStringLiteral("&amp;"), QStringLiteral("&amp;amp;"), QStringLiteral("&amp;amp;"),
            QStringLiteral("&amp;amp;") },
        { QStringLiteral("فصل\u200Cها"), QStringLiteral("فصل\u200Cها"), QStringLiteral("فصل\u200Cها"),
            QStringLiteral("فصل\u200Cها") },
        { QString(), QString(), QString(), QString() },
        // What XML cannot hold is left out of the data files' texts; tab, the breaks and pairs stay.
        { QStringLiteral("a\u0001b\u001F<\uFFFE\uFFFF\"") + QChar(0xD83D)
                + QStringLiteral("c\t\r\n\U0001F600") + QChar(0xDE00) + QChar(0),
            QStringLiteral("ab&lt;&quot;c\t\r\n\U0001F600"),
            QStringLiteral("a\u0001b\u001F&lt;\uFFFE\uFFFF\"") + QChar(0xD83D)
                + QStringLiteral("c\t\r\n\U0001F600") + QChar(0xDE00) + QChar(0),
            QStringLiteral("a\u0001b\u001F&lt;\uFFFE\uFFFF&quot;") + QChar(0xD83D)
                + QStringLiteral("c\t\r\n\U0001F600") + QChar(0xDE00) + QChar(0) },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::xmlEscaped(c.in), c.xml) << c.in.toStdString();
        EXPECT_EQ(core::markupEscaped(c.in), c.markup) << c.in.toStdString();
        EXPECT_EQ(core::markupAttributeEscaped(c.in), c.attribute) << c.in.toStdString();
    }
}

TEST(XmlText, AStrictReaderGivesTheTextsBack)
{
    // Neither text holds a tab or a line break, because an XML reader normalises those and the
    // comparison would fail even with correct escaping.
    const QString name = QStringLiteral("کتاب \"اول\" & <دوم> \u200F: a<b>&c");
    const QString title = QStringLiteral("\"\" & << >> عنوان");
    const QString xml = QStringLiteral("<?xml version=\"1.0\"?>\r\n<gallery>\r\n\t<img dtl=\"")
        + core::xmlEscaped(title) + QStringLiteral("\">Data/IMG/X.jpg</img>\r\n\t<aTitle1 vol=\"txt\">")
        + core::xmlEscaped(name) + QStringLiteral("</aTitle1>\r\n</gallery>\r\n");
    QXmlStreamReader r(xml);
    ASSERT_TRUE(r.readNextStartElement()); // gallery
    ASSERT_TRUE(r.readNextStartElement());
    // The attribute has to be read before readElementText, which moves the reader on to the end
    // tag.
    EXPECT_EQ(r.attributes().value(QStringLiteral("dtl")).toString(), title);
    EXPECT_EQ(r.readElementText(), QStringLiteral("Data/IMG/X.jpg"));
    // The reader now stands on the end of img, so the next start element is its sibling aTitle1.
    ASSERT_TRUE(r.readNextStartElement());
    EXPECT_EQ(r.readElementText(), name);
    // Reading on to the end lets an error after the last text, such as a mismatched end tag, show
    // up in hasError.
    while (!r.atEnd())
        r.readNext();
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
}
