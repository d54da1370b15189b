/*
 * Carries messages, logging and error reports for the program, and keeps the output constants and
 * the hand-backs registered by tag. A failure caught by trapErrors or passed to reportedText
 * leaves its text in wErr, and its number goes to bepayam, which decides between log and message
 * box. wErr must be set before that call, because LogErr puts it into the log line. All log lines
 * end in DoLog, which writes through Fso and does nothing without it.
 */
#include "core/Session.h"

#include "core/ErrorTrap.h"
#include "core/Marks.h"
#include "core/PathJoin.h"
#include "core/TextResult.h"
#include "platform/Application.h"
#include "platform/Conversions.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"

#include <exception>

namespace core {

namespace {
    QString withRlm(const QString& s)
    {
        // An exclamation mark has no direction of its own. The mark after it keeps it with the
        // right-to-left text, where a left-to-right setting would show it at the other end.
        return s + RLM;
    }
}

// Zero and negative numbers share one general text; a positive number without a case gives an
// empty string.
QString payamText(int n)
{
    const QString m = QString(RLM);
    // clang-format off
    switch (n) {
    case 1: return QStringLiteral("فايل") + m + QStringLiteral("هاي ورودي پيدا نشد!") + m;
    case 2: return withRlm(QStringLiteral("همه مشخصات بايد تكميل شود!"));
    case 3: return withRlm(QStringLiteral("شاخه انتخابي يافت نشد!"));
    case 4: return withRlm(QStringLiteral("فايل ساخته شد!"));
    case 5: return withRlm(QStringLiteral("پاراگرافي براي ويرايش وجود ندارد!"));
    case 6: return withRlm(QStringLiteral("تصوير انتخابي يافت نشد!"));
    case 7: return withRlm(QStringLiteral("صوت انتخابي يافت نشد!"));
    case 8: return withRlm(QStringLiteral("فيلم انتخابي يافت نشد!"));
    case 9: return withRlm(QStringLiteral("مسير متون ورودي يافت نشد!"));
    case 10: return withRlm(QStringLiteral("مسير ساخت خروجي يافت نشد!"));
    case 11: return withRlm(QStringLiteral("تصوير مجموعه يافت نشد!"));
    case 12: return withRlm(QStringLiteral("موزيك اول يافت نشد!"));
    case 13: return withRlm(QStringLiteral("موزيك دوم يافت نشد!"));
    case 14: return QStringLiteral("تصوير پيش") + m + QStringLiteral("زمينه يافت نشد!") + m;
    case 15:
        return QStringLiteral("بر اساس تعداد مجموعه انتخاب شده در رديف") + m
            + QStringLiteral("ها، متني براي تبديل وجود ندارد!") + m;
    case 16: return withRlm(QStringLiteral("مسير متون ورودي تعيين نشده است!"));
    case 17: return withRlm(QStringLiteral("تعداد مجموعه در رديف اول معين نشده است!"));
    case 18: return withRlm(QStringLiteral("تعداد مجموعه در رديف دوم معين نشده است!"));
    case 19: return withRlm(QStringLiteral("تعداد مجموعه در رديف سوم معين نشده است!"));
    case 20: return withRlm(QStringLiteral("مسير موزيك اول وارد نشده است!"));
    case 21: return withRlm(QStringLiteral("مسير موزيك دوم وارد نشده است!"));
    case 22: return withRlm(QStringLiteral("مسير تصوير مجموعه وارد نشده است!"));
    case 23: return withRlm(QStringLiteral("مسير ساخت خروجي وارد نشده است!"));
    case 24: return QStringLiteral("مسير تصوير پيش") + m + QStringLiteral("زمينه وارد نشده است!") + m;
    case 25: return withRlm(QStringLiteral("امكان درج تصوير وجود ندارد!"));
    case 26: return withRlm(QStringLiteral("شاخه مورد نظر براي گرفتن خروجي وجود ندارد!"));
    case 27: return QStringLiteral("شيوه") + m + QStringLiteral("نامه گرفتن خروجي يافت نشد!") + m;
    case 28: return withRlm(QStringLiteral("بروز اشكال در گرفتن خروجي!"));
    case 29:
        return QStringLiteral("خروجي گرفته شده آماده رايت بر روي سي") + ZWNJ + QStringLiteral("دي است!") + m;
    case 101:
    case 102:
        return withRlm(QStringLiteral("امكان گرفتن خروجي در مسير انتخاب شده وجود ندارد!")) + CRLF
            + withRlm(QStringLiteral("مسير ديگري را انتخاب كنيد!"));
    default: break;
    }
    // clang-format on
    if (n <= 0)
        return withRlm(QStringLiteral("بروز اشكال غير قابل كنترل!"));
    return QString();
}

// Out of line, where the file system object is complete.
Session::Session() = default;
Session::~Session() = default;

void Session::LogMe(const QString& arg1)
{
    // Each line goes to two files, in separate tries, so that a failure with the program folder
    // does not keep the line out of the second log.
    try {
        DoLog(arg1, slashLoose(platform::Application::folder()) + QStringLiteral("DVL.txt"));
    } catch (const std::exception&) {
    }
    try {
        DoLog(arg1, QStringLiteral("C:\\DVL.log"));
    } catch (const std::exception&) {
    }
}

void Session::DoLog(const QString& arg1, const QString& arg2)
{
    if (!Fso)
        return;
    // Read once, so a new file's heading and its first line show the same time. It stands outside
    // the tries here; what it throws is caught in LogMe.
    const QString now = platform::Application::nowText();
    try {
        if (!Fso->fileExists(arg2)) {
            Fso->writeText(arg2,
                QStringLiteral("In the Name of Allah") + CRLF + CRLF
                    + QStringLiteral("This is a log file for Darvenk software") + CRLF
                    + QStringLiteral("Created in ") + now + CRLF + QString(22, QChar('=')) + CRLF + CRLF);
        }
    } catch (const std::exception&) {
    }
    // Tried even when writing the heading failed.
    try {
        Fso->appendText(arg2, now + QStringLiteral(": ") + arg1 + CRLF);
    } catch (const std::exception&) {
    }
}

void Session::LogErr(int arg1)
{
    try {
        LogMe(QStringLiteral("Error occurred => Error number is ") + QString::number(arg1)
            + QStringLiteral(" (") + wErr + QStringLiteral(")"));
    } catch (const std::exception&) {
    }
}

void Session::bepayam(qint16 paynum)
{
    const int n = paynum;
    // Numbers 31 to 99 are only logged, with wErr. 101 and 102 are logged that way and also shown.
    // 1 to 29 and anything below 1 are shown, and the display is noted in the log. For 30, 100 and
    // numbers above 102 nothing happens.
    if (n >= 31 && n <= 99) {
        LogErr(n);
        return;
    }
    if (n == 101 || n == 102)
        LogErr(n);
    const bool shown = (n >= 1 && n <= 29) || n == 101 || n == 102 || n <= 0;
    if (!shown)
        return;
    platform::Dialogs::messageBox(payamText(n), platform::Application::title());
    LogMe(QStringLiteral("Payam number ") + QString::number(n) + QStringLiteral(" displayed."));
}

bool Session::trapErrors(int errorNumber, const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        // Stored before bepayam so the log line names this failure. It is not cleared on success,
        // so wErr keeps the last failure's text.
        wErr = QString::fromStdString(e.what());
        bepayam(qint16(errorNumber));
        return false;
    }
}

QString Session::reportedText(int errorNumber, const core::TextResult& result)
{
    if (result.failed()) {
        wErr = result.error;
        bepayam(qint16(errorNumber));
    }
    // The text comes back after a failure too, such as a page converted in part; the caller cannot
    // tell from it that something was reported.
    return result.text;
}

OutputConstants OutputConstants::parse(const QString& list)
{
    OutputConstants c;
    QString* const fieldsInOrder[] = { &c.TextFolderName, &c.XmlFolderName, &c.IndexFileName, &c.PageTitleTag,
        &c.PageTextTag, &c.IdentityTextTag, &c.CreditElement, &c.PageExtension };
    const QStringList parts = list.split(QChar('|'));
    for (const QString& part : parts) {
        // Parts beyond Fields are ignored, and missing ones leave their members as constructed.
        // "a|b" sets TextFolderName to "a" and XmlFolderName to "b", and fields ends at 2. An
        // empty part between two bars still takes its place.
        if (c.fields == Fields)
            break;
        *fieldsInOrder[c.fields++] = part;
    }
    return c;
}

void Session::setVintra(const QString& list)
{
    vintra_ = list;
    // Parsed here so that the raw list and the constants stay in step.
    constants_ = OutputConstants::parse(list);
}

void Session::registerHandBack(const QString& tag, Picker picker, HandBack target)
{
    handBacks_.insert(tag, Target { picker, std::move(target) });
}

bool Session::handBack(const QString& tag, const std::function<QString()>& folderValue,
    const std::function<QString()>& fileValue) const
{
    const auto it = handBacks_.constFind(tag);
    if (it == handBacks_.constEnd())
        return false;
    // The copy keeps the function alive during its own call, since registering can move the stored
    // entry.
    const Target target = *it; // a hand-back may register more
    // The value is not fetched here: the target receives the function that matches its picker and
    // calls it itself.
    target.handBack(target.picker == Picker::Folder ? folderValue : fileValue);
    return true;
}

const QStringList& ordinalWords()
{
    static const QStringList words
        = QStringLiteral("اول:دوم:سوم:چهارم:پنجم:ششم:هفتم:هشتم:نهم:دهم").split(QChar(':'));
    return words;
}

CollectionCode collectionCode(const QString& line)
{
    const qsizetype p = line.indexOf(QChar('(')) + 1; // 1-based, 0 when absent
    const qsizetype q = line.indexOf(QChar(')')) + 1;
    // For "x (a3)" p is 3 and q is 6, so two characters from position 4 are taken: "a3", split
    // into row letter "a" and number "3".
    const QString code = platform::midText(line, p + 1, q - p - 1);
    return { code.left(1), code.mid(1) };
}

QString collectionCaption(const QString& rowLetter, const QString& number)
{
    QString row = rowLetter;
    // The words put in hold no Latin letters, so the later replacements cannot touch them.
    row.replace(QStringLiteral("a"), ordinalWords()[0]);
    row.replace(QStringLiteral("b"), ordinalWords()[1]);
    row.replace(QStringLiteral("c"), ordinalWords()[2]);
    // Numbers count from 1 and the words from 0: "1" to "10" are accepted, and "3" picks index 2.
    const int k = platform::toInteger16(number) - 1;
    if (k < 0 || k >= ordinalWords().size())
        raiseError("Subscript out of range");
    return QStringLiteral("عنوان مجموعه ") + ordinalWords()[k] + QStringLiteral(" در رديف ") + row
        + QStringLiteral(":");
}

}
