#include "faults/FaultRoad.h"

#include "core/CollectionWriter.h"
#include "core/RandomNames.h"
#include "platform/FileSystem.h"
#include "support/FakeMainWindow.h"

#include <QRegularExpression>

using core::Collection;
using core::Entry;
using core::MainWindowFields;
using core::payamText;
using core::Session;

using platform::FileOperation;

namespace {
const QString kOut = QStringLiteral("C:\\out\\");
const QString kMain = QStringLiteral(">>> تيتر اصلي");
const QString kEnd = QStringLiteral(">>> پايان تيتر");

// The drawn names, which a second try draws anew.
const QRegularExpression kDrawn(QStringLiteral("P\\d{13}"));

QString undrawn(QString text)
{
    return text.replace(kDrawn, QStringLiteral("P#"));
}

QString unicodeText(const std::optional<QByteArray>& bytes)
{
    return bytes ? platform::decodeUnicode(*bytes) : QString();
}

// The collection as its files tell it: the collection file, then every file it names (and those
// that the files it names name), in the order named, each with its drawn names taken out.
QStringList told(const DriveState& drive)
{
    QStringList out;
    const QRegularExpression named(QStringLiteral("(?i)data/(txt|_xml|img)/(P\\d{13}\\.\\w+)"));
    QStringList queue { QStringLiteral("out/_xml/aTitle1.xml") };
    for (qsizetype i = 0; i < queue.size() && i < 100; ++i) {
        const auto it = drive.entries.find(queue[i].toStdString());
        if (it == drive.entries.end() || !it->second) {
            out << undrawn(queue[i]) + QStringLiteral(": missing");
            continue;
        }
        const bool text
            = !queue[i].endsWith(QStringLiteral(".jpg")) && !queue[i].endsWith(QStringLiteral(".mp3"));
        const QString content = text ? unicodeText(it->second) : QString::fromLatin1(*it->second);
        out << undrawn(queue[i]) + QStringLiteral(": ") + undrawn(content);
        if (!text)
            continue;
        for (auto m = named.globalMatch(content); m.hasNext();) {
            const auto match = m.next();
            const QString folder = match.captured(1).toLower() == QStringLiteral("img")
                ? QStringLiteral("IMG")
                : match.captured(1).toLower() == QStringLiteral("txt") ? QStringLiteral("TXT")
                                                                       : QStringLiteral("_xml");
            queue << QStringLiteral("out/") + folder + QStringLiteral("/") + match.captured(2);
        }
    }
    return out;
}
}

// Make file over a small text collection: the identity page, a main title group with a text, an
// entry with an inline picture, and an entry gallery of two pictures with a sound.
class WriterFaultsTest : public FaultRoadTest, public ::testing::WithParamInterface<KindCase> {
protected:
    void SetUp() override
    {
        FaultRoadTest::SetUp();
        for (const char* sub : { "TXT", "_xml", "IMG" })
            makeFolder(kOut + QString::fromLatin1(sub));
        writeBytes(QStringLiteral("C:\\m\\song.mp3"), "song");
        writeBytes(QStringLiteral("C:\\pics\\a.jpg"), "picture a");
        writeBytes(QStringLiteral("C:\\pics\\b.jpg"), "picture b");
        onQuestion = [](const QString&) { return true; }; // a collection file left by a fault goes
        useRoad([this] { prepare(); }, [this] { written = makeFile(); }, [this] { return written; });
        // An inline picture that cannot be copied: its page keeps the text the routine built (68)
        // and the writing goes on.
        mayDiffer([](const std::string& target, const std::string& relative) {
            return target == "out/IMG/a.jpg" && relative == "out/TXT/P0000000000003.htm";
        });
        secondTryChecked([this](const DriveState&, const DriveState& second) {
            EXPECT_EQ(told(second).join(QStringLiteral("\n")).toStdString(),
                told(clean().drive).join(QStringLiteral("\n")).toStdString());
            // A replaced collection's index line leaves its line end behind.
            const auto index = [](const DriveState& d) {
                return unicodeText(d.entries.at("out/_xml/Index.xml"))
                    .replace(QRegularExpression(QStringLiteral("(\r\n)+")), QStringLiteral("\r\n"))
                    .toStdString();
            };
            EXPECT_EQ(index(second), index(clean().drive));
        });
    }
    void TearDown() override
    {
        core::setNameSource(nullptr);
        FaultRoadTest::TearDown();
    }

    void prepare()
    {
        session = std::make_unique<Session>();
        session->Fso = std::make_unique<platform::FileSystem>();
        session->setVintra(QStringLiteral(
            "TXT|_xml|Index.xml|pgTitle|pgMain|pgMain|<credit>www.darvenk.example</credit>|htm"));
        session->setMainWindow([this]() -> MainWindowFields& { return main; });
        session->LogMe(QStringLiteral("Ready to make file.")); // the logs exist, as after the start-up
        c = Collection();
        c.MainTitleMarker = kMain;
        c.EndTitleMarker = kEnd;
        c.IdentityTitle = QStringLiteral("شناسنامه");
        c.RowLetter = QStringLiteral("a");
        c.CollectionNumber = QStringLiteral("1");
        int next = 0;
        const auto add = [&](const QString& title, const QString& text) -> Entry& {
            Entry& e = c.entry(next++);
            e.title = title;
            e.text = text;
            return e;
        };
        add(QStringLiteral("شناسنامه"), QStringLiteral("کتاب"));
        add(kMain, QStringLiteral("فصل"));
        add(QStringLiteral("عنوان"), QStringLiteral("متن\r\nدوم"));
        add(kEnd, QString());
        c.inlinePicturePath(0) = QStringLiteral("C:\\pics\\a.jpg");
        add(QStringLiteral("تصوير"), QStringLiteral("پيش\r\n {0}"));
        Entry& g = add(QStringLiteral("نگارخانه"), QString());
        g.isGallery = true;
        g.sound = QStringLiteral("C:\\m\\song.mp3");
        c.gallerySlot(next - 1, 0) = { QStringLiteral("C:\\pics\\a.jpg"), QStringLiteral("الف") };
        c.gallerySlot(next - 1, 1) = { QStringLiteral("C:\\pics\\b.jpg"), QStringLiteral("ب") };
        drawn = 0;
        core::setNameSource([this] { return QStringLiteral("P%1").arg(++drawn, 13, 10, QChar('0')); });
        written = false;
    }
    bool makeFile()
    {
        return core::makeTitle(c, *session, session->Fso,
            { QStringLiteral("کتاب من"), QStringLiteral("عنوان مجموعه اول در رديف اول:"), {}, {}, {}, {} });
    }

    void runMakeFile(const char* road);

    std::unique_ptr<Session> session;
    support::FakeMainWindow main;
    Collection c;
    int drawn = 0;
    bool written = false;
};

void WriterFaultsTest::runMakeFile(const char* road)
{
    const KindCase& k = GetParam();
    ASSERT_TRUE(
        cleanCount(k.kind) >= 0 && clean().boxes == QStringList { payamText(4) } && clean().errors.isEmpty());
    const QString description = QString::fromUtf8(k.description);
    runEveryCase(road, k, [&](const FaultOutcome& out) {
        QStringList errors;
        if (out.target == "out/IMG/a.jpg")
            errors << QStringLiteral("68 (") + description + QStringLiteral(")"); // the page goes on
        else if (!isLog(out.target))
            errors << QStringLiteral("57 (") + description + QStringLiteral(")"); // the run ends
        // A failure that ends the run is only logged: no message 4, the window stays for another try.
        const bool ends = errors.value(0).startsWith(QStringLiteral("57 "));
        EXPECT_EQ(out.errors, errors) << out.target;
        EXPECT_EQ(out.boxes, ends ? QStringList {} : QStringList { payamText(4) }) << out.target;
        EXPECT_EQ(out.finished, !ends) << out.target;
        return errors.isEmpty() ? std::string("- (4)") : errors.join(QStringLiteral(", ")).toStdString();
    });
}

TEST_P(WriterFaultsTest, MakeFile)
{
    runMakeFile("Make file");
}

// The same collection written a second time, the user answering Yes to its replacement.
TEST_P(WriterFaultsTest, MakeFileAgain)
{
    useRoad(
        [this] {
            prepare();
            ASSERT_TRUE(makeFile());
            written = false;
            boxes.clear();
        },
        [this] { written = makeFile(); }, [this] { return written; });
    // The collection file the user agreed to replace may be gone, or begun again, whatever fails.
    mayDiffer(
        [](const std::string&, const std::string& relative) { return relative == "out/_xml/aTitle1.xml"; });
    runMakeFile("Make file again, Yes");
}

INSTANTIATE_TEST_SUITE_P(Kinds, WriterFaultsTest, ::testing::ValuesIn(kFaultKinds),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });
