/*
 * Turns an entry's plain text into page markup and copies the pictures it names into the build
 * folder. textPage lets setShenas or setMatn make the body, sends it through toImg, and puts the
 * title line in front only afterwards, so a title is not searched for placeholders. A placeholder
 * is matched with its paragraph tags around it, so toImg has to run after the text has been cut
 * into paragraphs. Failures travel in the TextResult beside the text made so far.
 */
#include "core/PageMarkup.h"

#include "core/Collection.h"
#include "core/Marks.h"
#include "core/PathJoin.h"
#include "core/TextRoutines.h"
#include "core/XmlText.h"
#include "platform/Conversions.h"
#include "platform/DocumentText.h"
#include "platform/FileSystem.h"
#include "platform/PlatformError.h"

#include <QHash>

namespace core {

namespace {
    // "<tag>" line "</tag>" for every line of the text, CRLF between them.
    QString paragraphs(const QString& text, const QString& tag)
    {
        const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
        const QString close = QStringLiteral("</") + tag + QLatin1Char('>');
        // Escaping comes before the tags go in, or the tags would be escaped too. An empty text
        // still gives one empty paragraph, and no CRLF follows the last one.
        return open + text::replaceAll(markupEscaped(text), CRLF, close + CRLF + open) + close;
    }

    // The part of a path after its last "\", the whole path when it holds none.
    QString fileName(const QString& path)
    {
        return path.mid(path.lastIndexOf(QChar('\\')) + 1);
    }

    // "cat.jpg" as its n-th copy: "cat (n).jpg".
    QString numbered(const QString& name, int n)
    {
        const qsizetype dot = name.lastIndexOf(QChar('.'));
        const QString mark = QStringLiteral(" (%1)").arg(n);
        return dot < 0 ? name + mark : name.left(dot) + mark + name.mid(dot);
    }

    bool sameContent(const platform::FileSystem& fso, const QString& a, const QString& b)
    {
        // A picture that already lies in the IMG folder is its own target; sameFile settles that
        // without reading the bytes.
        return fso.sameFile(a, b) || fso.readBytes(a) == fso.readBytes(b);
    }

    // The name under which the picture stands in the IMG folder, copied there when needed.
    QString placePicture(const platform::FileSystem& fso, const QString& source, const QString& imgFolder)
    {
        const QString name = fileName(source);
        if (!fso.fileExists(source))
            return name;
        // Ends at the first name that is free or already holds this content, so a picture placed
        // twice is copied once. If "cat.jpg" and "cat (2).jpg" hold other pictures, the copy
        // becomes "cat (3).jpg".
        for (int n = 1;; ++n) {
            const QString candidate = n == 1 ? name : numbered(name, n);
            const QString target = imgFolder + candidate;
            if (!fso.fileExists(target)) {
                fso.copyToNewFile(source, target);
                return candidate;
            }
            if (sameContent(fso, source, target))
                return candidate;
        }
    }
}

QString addEntr(int n, const QString& M)
{
    const QString empty = QLatin1Char('<') + M + QStringLiteral(">&nbsp;</") + M + QLatin1Char('>') + CRLF;
    QString s = CRLF;
    s.reserve(CRLF.size() + std::max(n, 0) * empty.size());
    for (int i = 1; i <= n; ++i)
        s += empty;
    return s;
}

QString setMatn(const QString& text, const QString& M)
{
    return addEntr(1, M) + paragraphs(text, M);
}

QString setShenas(const QString& text, const QString& I)
{
    const QString empty = QLatin1Char('<') + I + QStringLiteral("></") + I + QLatin1Char('>') + CRLF;
    return empty + empty + paragraphs(text, I);
}

QString remCrLf(const QString& text)
{
    const QString blank(QChar(' '));
    // Line breaks go first so that the blanks they leave are halved as well: two CRLFs in a row
    // end as one blank. Being one pass, four blanks in a row still leave two.
    return text::trimBlanks(
        text::replaceAll(text::replaceAll(text, CRLF, blank), QStringLiteral("  "), blank));
}

QString rtfToPlainText(const QString& rtf)
{
    return platform::loadedText(rtf);
}

TextResult toImg(const QString& body, const QString& M, const InlinePictures& pictures,
    const QString& buildPath, const platform::FileSystem& fso)
{
    // Fixed texts, whatever the page text tag is.
    static const QString open = QStringLiteral("<pgMain> {");
    static const QString close = QStringLiteral("}</pgMain>");

    // One pass from left to right: a placeholder met again takes the tag made for it, and text
    // that a tag brings in is never searched.
    QHash<QString, QString> tags;
    QString error;
    QString out;
    out.reserve(body.size());
    // Everything before from is already in out; p is the placeholder start being looked at.
    qsizetype from = 0;
    qsizetype p = body.indexOf(open);
    while (p >= 0) {
        // An opening without a closing ends the scan, and the rest of the body goes out unchanged
        // below. An earlier error is kept, so the first failure is the one reported.
        const qsizetype q = body.indexOf(close, p);
        if (q < 0) {
            if (error.isEmpty())
                error = QStringLiteral("Invalid procedure call or argument");
            break;
        }
        const QString placeholder = body.mid(p, q + close.size() - p);
        auto tag = tags.constFind(placeholder);
        // After a failure, only the placeholders already replaced are replaced further on.
        if (tag == tags.constEnd() && error.isEmpty()) {
            try {
                // The opening is 10 characters long: with p = 0 and the number "12", q is 12 and
                // 12 - 0 - 10 = 2 characters are read.
                const int k = platform::toInteger16(placeholder.mid(open.size(), q - p - open.size()));
                // Checked before pictures is called, so the callback is asked only for slots in
                // range.
                if (k < 0 || k >= Collection::MaxInlinePictures)
                    throw platform::PlatformError(QStringLiteral("Subscript out of range"));
                const QString source = pictures(k);
                const QString imgFolder = slashStrict(buildPath) + QStringLiteral("IMG\\");
                // The tag is stored only once placePicture has returned. A placeholder whose copy
                // failed is therefore not in tags and stays in the text as it was.
                tag = tags.insert(placeholder,
                    QStringLiteral("<IMG src=\"Data/IMG/")
                        + markupAttributeEscaped(placePicture(fso, source, imgFolder))
                        + QStringLiteral("\">"));
            } catch (const platform::PlatformError& e) {
                error = QString::fromStdString(e.what());
            }
        }
        // Steps over the opening alone, so a later opening before the same closing is still tried.
        // from stays put, and the skipped text goes out with the next copied stretch.
        if (tag == tags.constEnd()) {
            p = body.indexOf(open, p + open.size());
            continue;
        }
        out += QStringView(body).mid(from, p - from);
        out += *tag;
        from = q + close.size();
        p = body.indexOf(open, from);
    }
    out += QStringView(body).mid(from);
    if (error.isEmpty())
        out += addEntr(tags.isEmpty() ? 7 : 50, M);
    return { out, error };
}

QString titleLine(const QString& title, const QString& T)
{
    return QLatin1Char('<') + T + QLatin1Char('>') + markupEscaped(title) + QStringLiteral("</") + T
        + QLatin1Char('>') + CRLF;
}

TextResult textPage(const QString& title, const QString& plainText, bool identity, const PageTags& tags,
    const InlinePictures& pictures, const QString& buildPath, const platform::FileSystem& fso)
{
    const QString body = identity ? setShenas(plainText, tags.identity) : setMatn(plainText, tags.text);
    TextResult page = toImg(body, tags.text, pictures, buildPath, fso);
    // Done on failure too, so a partly converted page still carries its title.
    page.text.prepend(titleLine(title, tags.title));
    return page;
}

}
