#pragma once
// Shared by the fuzz targets: the application they need and how a broken rule is reported.

#include <QApplication>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

// Fonts, pictures and widgets need an application; it lives for the whole run.
inline void startApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "darvenk_fuzz";
    static char* argv[] = { name, nullptr };
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

inline QByteArray shown(const QString& s, qsizetype limit = 400)
{
    QByteArray out;
    for (qsizetype i = 0; i < s.size() && i < limit; ++i) {
        const char16_t c = s[i].unicode();
        if (c >= 0x20 && c < 0x7F && c != '\\')
            out += char(c);
        else
            out += "\\u{" + QByteArray::number(c, 16) + "}";
    }
    if (s.size() > limit)
        out += "...";
    return out;
}

[[noreturn]] inline void fail(const char* rule, const QString& expected, const QString& actual)
{
    qsizetype at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    std::fprintf(stderr, "\n*** broken rule: %s\n    first difference at %lld (sizes %lld and %lld)\n", rule,
        (long long)at, (long long)expected.size(), (long long)actual.size());
    const qsizetype from = std::max<qsizetype>(0, at - 40);
    std::fprintf(stderr, "    expected: %s\n    actual:   %s\n", shown(expected.mid(from)).constData(),
        shown(actual.mid(from)).constData());
    std::abort();
}

inline void expectEqual(const char* rule, const QString& expected, const QString& actual)
{
    if (expected != actual)
        fail(rule, expected, actual);
}

inline void expect(const char* rule, bool ok)
{
    if (!ok)
        fail(rule, QString(), QString());
}

// The document's text as the rich text control gives it.
inline QString plain(const QTextDocument& doc)
{
    QString t = doc.toRawText();
    t.replace(QChar(QChar::ObjectReplacementCharacter), QChar(' '));
    t.replace(QChar(QChar::ParagraphSeparator), QStringLiteral("\r\n"));
    return t;
}

// Per paragraph: its direction as resolved and its alignment on the page ('-' for none of its own).
inline QString paragraphs(const QTextDocument& doc)
{
    QString s;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        const bool rtl = b.textDirection() == Qt::RightToLeft;
        char a = '-';
        if (f.hasProperty(QTextFormat::BlockAlignment)) {
            const Qt::Alignment al = f.alignment();
            if (al & Qt::AlignHCenter)
                a = 'c';
            else if (al & Qt::AlignJustify)
                a = 'j';
            else {
                const bool right = al & Qt::AlignRight;
                a = (al & Qt::AlignAbsolute) ? (right ? 'r' : 'l') : (right != rtl ? 'r' : 'l');
            }
        }
        s += QLatin1Char(a);
        s += QLatin1Char(rtl ? 'R' : 'L');
    }
    return s;
}

}
