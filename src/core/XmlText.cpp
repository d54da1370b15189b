#include "core/XmlText.h"

#include <algorithm>

namespace core {

namespace {
    QString escaped(QStringView text, bool quote)
    {
        const auto special = [quote](QChar c) {
            const char16_t u = c.unicode();
            return u == '&' || u == '<' || u == '>' || (quote && u == '"');
        };
        // Most texts hold nothing to escape: they are taken whole, and the others copied run by run.
        const auto first = std::find_if(text.begin(), text.end(), special);
        if (first == text.end())
            return text.toString();
        QString out;
        out.reserve(text.size() + text.size() / 16 + 8);
        auto from = text.begin();
        for (auto it = first; it != text.end(); ++it) {
            if (!special(*it))
                continue;
            out.append(QStringView(from, it));
            switch (it->unicode()) {
            case '&':
                out += QLatin1String("&amp;");
                break;
            case '<':
                out += QLatin1String("&lt;");
                break;
            case '>':
                out += QLatin1String("&gt;");
                break;
            default:
                out += QLatin1String("&quot;");
                break;
            }
            from = it + 1;
        }
        out.append(QStringView(from, text.end()));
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
