#include "core/XmlText.h"

namespace core {

namespace {
    QString escaped(QStringView text, bool quote)
    {
        QString out;
        out.reserve(text.size() + text.size() / 16);
        for (const QChar c : text) {
            switch (c.unicode()) {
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
                if (quote) {
                    out += QLatin1String("&quot;");
                    break;
                }
                out += c;
                break;
            default:
                out += c;
                break;
            }
        }
        return out;
    }
}

QString xmlEscaped(QStringView text)
{
    return escaped(text, true);
}

QString markupEscaped(QStringView text)
{
    return escaped(text, false);
}

}
