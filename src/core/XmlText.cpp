#include "core/XmlText.h"

#include <algorithm>

namespace core {

namespace {
    // Whether XML holds the character at i: tab, the line breaks, every character from the blank up
    // but U+FFFE and U+FFFF, and a surrogate only as half of a pair.
    bool xmlHolds(QStringView text, qsizetype i)
    {
        const char16_t u = text[i].unicode();
        if (u < 0x20)
            return u == '\t' || u == '\r' || u == '\n';
        if (QChar::isHighSurrogate(u))
            return i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (QChar::isLowSurrogate(u))
            return i > 0 && text[i - 1].isHighSurrogate();
        return u != 0xFFFE && u != 0xFFFF;
    }

    // What the escaping changes beside "&", "<" and ">".
    enum class Also { Nothing, Quote, QuoteAndUnheld };

    // Unheld: the characters XML cannot hold (which would leave the whole file unreadable), left
    // out.
    QString escaped(QStringView text, Also also)
    {
        const auto mustChange = [text, also](qsizetype i) {
            const char16_t u = text[i].unicode();
            return u == '&' || u == '<' || u == '>' || (also != Also::Nothing && u == '"')
                || (also == Also::QuoteAndUnheld && !xmlHolds(text, i));
        };
        // Most texts hold nothing to escape: they are taken whole, and the others copied run by run.
        qsizetype first = 0;
        while (first < text.size() && !mustChange(first))
            ++first;
        if (first == text.size())
            return text.toString();
        QString out;
        out.reserve(text.size() + text.size() / 16 + 8);
        qsizetype from = 0;
        for (qsizetype i = first; i < text.size(); ++i) {
            if (!mustChange(i))
                continue;
            out.append(text.mid(from, i - from));
            switch (text[i].unicode()) {
            case '&':
                out += QLatin1String("&amp;");
                break;
            case '<':
                out += QLatin1String("&lt;");
                break;
            case '>':
                out += QLatin1String("&gt;");
                break;
            case '"':
                out += QLatin1String("&quot;");
                break;
            default:
                break; // not held by XML: left out
            }
            from = i + 1;
        }
        out.append(text.mid(from));
        return out;
    }
}

QString xmlEscaped(QStringView text)
{
    return escaped(text, Also::QuoteAndUnheld);
}

QString markupEscaped(QStringView text)
{
    return escaped(text, Also::Nothing);
}

QString markupAttributeEscaped(QStringView text)
{
    return escaped(text, Also::Quote);
}

}
