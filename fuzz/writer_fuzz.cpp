// The collection writer over any collection of titles, texts and galleries: it writes, every XML
// file it writes parses with a strict reader, and the reader gives back the collection title, every
// entry's title up to the first empty one and every gallery picture's title, as the writer's steps
// make them and as XML reads a value back.
#include "FuzzCommon.h"

#include "core/CollectionWriter.h"
#include "core/Marks.h"
#include "core/RandomNames.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "support/FakeMainWindow.h"
#include "support/MakeFile.h"
#include "support/TextSteps.h"

#include <QXmlStreamReader>

#include <cstdint>
#include <filesystem>
#include <fstream>

using core::Collection;
using core::CRLF;
using core::Entry;
using core::MainWindowFields;
using core::Session;

namespace fs = std::filesystem;

namespace {

// The writer's output folder as a path text; the test makes and clears the same folder on the host
// as root / "out". The trailing backslash lets names be added directly.
const QString Out = QStringLiteral("C:\\out\\");

// The surroundings the writer needs, built once and used by every input: a drive with its folders,
// the main window's fields and a session. The session refers back to main, which is declared first
// and so outlives it.
struct Scratch : fuzz::ScratchDrive {
    support::FakeMainWindow main;
    Session session;
    Scratch()
        : ScratchDrive("writer")
    {
        fs::create_directories(root / "prog");
        fs::create_directories(root / "pics");
        // The one picture file that every gallery slot points to; the inputs vary the pictures'
        // titles and number, not their content.
        std::ofstream(root / "pics" / "a.jpg", std::ios::binary) << "picture a";
        platform::Application::setFolder(QStringLiteral("C:\\prog"));
        platform::Paths::setCurrentFolder(QStringLiteral("C:\\prog"));
        // Both kinds of dialog are answered at once, questions with yes, as nobody is there to
        // close a window and the run would wait for ever.
        platform::Dialogs::setMessageBox([](const QString&, const QString&) {});
        platform::Dialogs::setQuestion([](const QString&, const QString&) { return true; });
        session.Fso = std::make_unique<platform::FileSystem>();
        session.setVintra(QStringLiteral("TXT|_xml|Index.xml|pgTitle|pgMain|pgMain|<credit>c</credit>|htm"));
        // The lambda keeps this, so the object must stay where it was built for as long as its
        // session is used.
        session.setMainWindow([this]() -> MainWindowFields& { return main; });
    }
};

// Null until LLVMFuzzerInitialize has run, which the fuzzer does before the first input.
Scratch* scratch = nullptr;

// ---- the steps, and XML reading a value back ----

// The characters an XML file can hold: tab, line breaks, from the blank up, pairs of surrogates,
// and neither U+FFFE nor U+FFFF.
QString xmlCharacters(const QString& t)
{
    // Characters are dropped, not replaced: "a", U+0001, "b" gives "ab".
    QString out;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        // A high surrogate counts only with a low one right after it, and then both halves are
        // copied in this round. A half on its own falls through to the test below, which drops it.
        if (QChar::isHighSurrogate(c) && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
            out += t[i];
            out += t[++i];
        } else if ((c >= 0x20 || c == '\t' || c == '\r' || c == '\n') && !QChar::isSurrogate(c) && c != 0xFFFE
            && c != 0xFFFF) {
            out += QChar(c);
        }
    }
    return out;
}

// A reader takes every line break as LF; in an attribute, each LF and tab then reads as a blank.
QString readBack(const QString& written, bool attribute)
{
    // Dropping comes before the breaks are joined, because it can bring a CR and an LF together:
    // CR, U+0001, LF is left as one CRLF and reads back as a single line break.
    QString t = xmlCharacters(written);
    // CRLF goes first; if lone CRs were changed before it, each pair would become two line breaks.
    t.replace(CRLF, QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    if (attribute) {
        // This needs the breaks to be LF already. In an attribute "a\r\n\tb" becomes "a", two
        // blanks and "b": one for the break and one for the tab.
        t.replace(QChar('\n'), QChar(' '));
        t.replace(QChar('\t'), QChar(' '));
    }
    return t;
}

QByteArray fileBytes(const QString& pathText)
{
    return platform::FileSystem().readBytes(pathText);
}

// Call it after the reading loop. The reader's atEnd() is also true once an error has stopped it,
// so a broken file ends the loop quietly and is noticed only here.
void expectWellFormed(const char* file, QXmlStreamReader& xml)
{
    if (xml.hasError()) {
        std::fprintf(stderr, "%s at line %lld: %s\n", file, (long long)xml.lineNumber(),
            xml.errorString().toLocal8Bit().constData());
        fuzz::fail("every XML file parses with a strict reader", QString(), xml.errorString());
    }
}

// Markup, comment and reference openings, characters XML cannot hold, halves of surrogate pairs
// and every kind of break. The null character is given with its length, as it would otherwise end
// its own literal.
const std::initializer_list<QStringView> pieces
    = { u"a", u"B", u" ", u"  ", u"&", u"<", u">", u"\"", u"'", u"\r\n", u"\r", u"\n", u"\t", u"\u0001",
          u"\u001F", u"\uFFFE", u"\uFFFF", QStringView(u"\0", 1), QStringView(u"\xD83D", 1),
          QStringView(u"\xDE00", 1), u"\U0001F600", u"]]>", u"&amp;", u"&#1;", u"--", u"<!--", u"<?",
          u"\u06A9\u062A\u0627\u0628", u"\u200F", u"\u200C", u"=", u"/>", u"\u00A0", u"\u0085", u"\u2028" };

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    scratch = fuzz::keptForTheRun<Scratch>();
    return 0;
}

// Builds a collection and, beside it, the lists of titles expected back, then writes it and reads
// the files from the top down: the index, the tree of entries, and the gallery files the tree
// names.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    // What an earlier input wrote is removed first, so a file read below can only come from this
    // one.
    fs::remove_all(scratch->root / "out");
    for (const char* sub : { "TXT", "_xml", "IMG" })
        fs::create_directories(scratch->root / "out" / sub);
    int drawn = 0;
    // The names count up from 1 for each input, P0000000000001 first, so they never repeat within
    // it and a found case replays with the same names.
    core::setNameSource([&drawn] { return QStringLiteral("P%1").arg(++drawn, 13, 10, QChar('0')); });

    Collection c = support::firstCollection();
    QString title = fuzz::piecesText(in, pieces, in.ConsumeIntegralInRange(1, 12));
    // The collection title must not be empty once its breaks are taken out; if it would be, a
    // fixed one stands in.
    if (support::remCrLfStepByStep(title).isEmpty())
        title = QStringLiteral("Book");
    // The entries, an empty title now and then ending the body; the galleries' pictures.
    QStringList labels;
    QStringList pictures;
    // Stays set from the first entry with an empty title on. With the titles "A", "" and "B" only
    // "A" is expected back, though all three entries are filled.
    bool ended = false;
    const int count = in.ConsumeIntegralInRange(0, 10);
    for (int i = 0; i < count; ++i) {
        Entry& e = c.entry(i);
        e.title = in.ConsumeIntegralInRange(0, 15) == 0
            ? QString()
            : fuzz::piecesText(in, pieces, in.ConsumeIntegralInRange(1, 10));
        e.text = fuzz::piecesText(in, pieces, in.ConsumeIntegralInRange(0, 10));
        e.isGallery = in.ConsumeIntegralInRange(0, 3) == 0;
        ended = ended || e.title.isEmpty();
        if (!ended)
            labels << readBack(support::remCrLfStepByStep(e.title), true);
        if (e.isGallery) {
            QStringList mine;
            const int taken = in.ConsumeIntegralInRange(0, 3);
            for (int k = 0; k < taken; ++k) {
                const QString t = fuzz::piecesText(in, pieces, in.ConsumeIntegralInRange(0, 6));
                c.gallerySlot(i, k) = { QStringLiteral("C:\\pics\\a.jpg"), t };
                // A picture's title is expected with its breaks read as blanks, whereas an entry's
                // title first goes through remCrLfStepByStep.
                mine << readBack(t, true);
            }
            // The pictures of all galleries form one flat list in entry order, the order in which
            // the gallery files are read below.
            if (!ended)
                pictures << mine;
        }
    }
    // Entries after an empty title are counted too, so the writer has to stop at that title by
    // itself.
    c.EntryCount = count;

    const bool written = core::makeTitle(c, scratch->session, scratch->session.Fso,
        { title, QStringLiteral("caption:"), [](const QString&) {}, [] {}, [] {}, [] {} });
    fuzz::expect("the collection is written", written);

    // The title index, whose root stays open, once its closing tag is added.
    QXmlStreamReader index(fileBytes(Out + QStringLiteral("_xml\\Index.xml"))
        + platform::encodeUnicode(QStringLiteral("</strings>")).mid(2));
    QStringList names;
    while (!index.atEnd())
        if (index.readNext() == QXmlStreamReader::StartElement && index.name() == QLatin1String("aTitle1"))
            names << index.readElementText();
    expectWellFormed("Index.xml", index);
    // The title is read as element text, so its tabs and line breaks stay, unlike in the
    // attributes below. Joining the names makes a second title element show up as a difference.
    fuzz::expectEqual("the index gives back the collection title",
        readBack(support::remCrLfStepByStep(title), false), names.join(u'|'));

    QXmlStreamReader tree(fileBytes(Out + QStringLiteral("_xml\\aTitle1.xml")));
    QStringList read;
    QStringList galleries;
    while (!tree.atEnd())
        if (tree.readNext() == QXmlStreamReader::StartElement && tree.name() == QLatin1String("node")) {
            // Every node is taken in file order, so the labels must match the entries in number
            // and order as well as in wording.
            read << tree.attributes().value(QLatin1String("label")).toString();
            // A node marked this way is a gallery. The first ten characters of its src are cut off
            // and the rest names its file below _xml.
            if (tree.attributes().value(QLatin1String("pic")) == QLatin1String("1"))
                galleries << tree.attributes().value(QLatin1String("src")).toString().mid(10);
        }
    expectWellFormed("aTitle1.xml", tree);
    fuzz::expectEqual("the collection gives back every title", labels.join(u'|'), read.join(u'|'));

    QStringList dtl;
    for (const QString& gallery : galleries) {
        QXmlStreamReader xml(fileBytes(Out + QStringLiteral("_xml\\") + gallery));
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("img"))
                dtl << xml.attributes().value(QLatin1String("dtl")).toString();
        expectWellFormed("a gallery file", xml);
    }
    fuzz::expectEqual("the galleries give back every picture's title", pictures.join(u'|'), dtl.join(u'|'));
    // The name source holds a reference to drawn, which ends with this call, so it must be taken
    // away before returning.
    core::setNameSource(nullptr);
    return 0;
}
