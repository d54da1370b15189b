#include "TestEnv.h"

#include "core/Export.h"
#include "core/PageMarkup.h"
#include "core/Session.h"
#include "platform/FileSystem.h"

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

#include <unistd.h>

namespace {
const QString Sentence = QStringLiteral("کتاب خوب دوست همیشگی انسان است");

// A headless browser engine run on one page; its standard output. Empty when it failed.
QByteArray runBrowser(const QString& browser, const QStringList& task, const QString& page)
{
    QTemporaryDir profile;
    QStringList args { QStringLiteral("--headless"), QStringLiteral("--disable-gpu"),
        QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
        QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
        QStringLiteral("--user-data-dir=") + profile.path() };
    if (::geteuid() == 0)
        args << QStringLiteral("--no-sandbox");
    args << task << QUrl::fromLocalFile(page).toString();
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(browser, args);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return p.readAllStandardOutput();
}
}

// Printable pages that the export made from the shipped template, opened in a real browser engine.
class PrintedPageInBrowserTest : public DarvenkTest {
protected:
    void SetUp() override
    {
        DarvenkTest::SetUp();
        for (const char* name : { "chromium", "chromium-browser" })
            if (browser.isEmpty())
                browser = QStandardPaths::findExecutable(QString::fromUtf8(name));
        if (browser.isEmpty())
            GTEST_SKIP() << "no Chromium on this machine (Debian package chromium): the printable page is "
                            "not opened in a browser engine";
        session.Fso = std::make_unique<platform::FileSystem>();
        for (const char* sub : { "TXT", "_xml", "IMG", "FlashIMG" })
            makeFolder(QStringLiteral("C:\\out\\") + QString::fromUtf8(sub));
        makeFolder(QStringLiteral("C:\\pics"));
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(host(QStringLiteral("C:\\pics\\red.png"))));
        makeFolder(QStringLiteral("C:\\soft"));
    }

    // A text page as the collection writer makes it, its inline picture 0 the red one.
    void writeTextPage(const QString& name, const QString& title, const QString& text)
    {
        const core::TextResult page = core::textPage(
            title, text, false, core::PageTags {},
            [](int slot) { return slot == 0 ? QStringLiteral("C:\\pics\\red.png") : QString(); },
            QStringLiteral("C:\\out"), *session.Fso);
        ASSERT_FALSE(page.failed()) << page.error.toStdString();
        session.Fso->writeText(QStringLiteral("C:\\out\\TXT\\") + name + QStringLiteral(".htm"), page.text,
            platform::TextFormat::Unicode);
    }

    // Output with the print option on; the printable page of each text page is then in
    // C:\soft\Export 1\Data\TXT.
    void exportWithPrintablePages()
    {
        core::exportAll(session, { QStringLiteral("C:\\soft"), QStringLiteral("C:\\out"), true });
        ASSERT_EQ(boxes.size(), 1u);
        ASSERT_EQ(boxes[0].text, core::payamText(29));
    }

    static QString printed(const QString& name)
    {
        return QStringLiteral("C:\\soft\\Export 1\\Data\\TXT\\") + name + QStringLiteral(".html");
    }

    QString browser;
    core::Session session;
};

// The Persian text runs right to left and the inline picture is shown.
TEST_F(PrintedPageInBrowserTest, PersianRunsRightToLeftAndThePictureIsShown)
{
    const QString name = QStringLiteral("K4JD8S2LQ0A1BX");
    ASSERT_NO_FATAL_FAILURE(
        writeTextPage(name, QStringLiteral("عنوان صفحه"), Sentence + QStringLiteral("\r\n {0}\r\nپایان")));
    ASSERT_NO_FATAL_FAILURE(exportWithPrintablePages());
    const platform::FileSystem& fso = *session.Fso;
    const QString printed = PrintedPageInBrowserTest::printed(name);
    ASSERT_TRUE(exists(printed));

    // What the reader sees: the picture at its size, at the right of the page.
    const QString shot = tmp.filePath(QStringLiteral("shot.png"));
    runBrowser(browser,
        { QStringLiteral("--hide-scrollbars"), QStringLiteral("--window-size=800,600"),
            QStringLiteral("--screenshot=") + shot },
        host(printed));
    const QImage image(shot);
    ASSERT_FALSE(image.isNull()) << "the browser engine made no screenshot";
    int red = 0;
    int left = image.width();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) {
                ++red;
                left = std::min(left, x);
            } else if (c.lightness() < 100) {
                ++ink;
            }
        }
    EXPECT_NEAR(red, 120 * 80, 120 * 80 / 10) << "the inline picture is not shown at its size";
    EXPECT_GT(left, image.width() / 2) << "the picture does not stand at the right";
    EXPECT_GT(ink, 200) << "no text on the page";

    // How the page is laid out: the same page with a measuring script, in the same folder.
    const QString measured = QStringLiteral("C:\\soft\\Export 1\\Data\\TXT\\measured.html");
    const QString script = QStringLiteral(R"(<script>
window.addEventListener('load', () => {
  const p = Array.from(document.querySelectorAll('p')).find(e => e.textContent.includes('%1'));
  const t = p.firstChild;
  const r = document.createRange();
  const word = (s, e) => { r.setStart(t, s); r.setEnd(t, e); return r.getBoundingClientRect(); };
  const a = word(0, 4), b = word(t.length - 3, t.length);
  const img = document.images[0];
  document.body.setAttribute('data-layout', JSON.stringify({
    direction: getComputedStyle(p).direction, firstLeft: a.left, lastLeft: b.left, firstTop: a.top,
    lastTop: b.top, right: p.getBoundingClientRect().right, width: document.documentElement.clientWidth,
    picture: img.complete ? img.naturalWidth : 0, title: document.querySelector('h1').textContent }));
});
</script>)")
                               .arg(Sentence);
    QString text = fso.readAll(printed, platform::TextFormat::Unicode);
    text.replace(QStringLiteral("</body>"), script + QStringLiteral("</body>"));
    fso.writeText(measured, text, platform::TextFormat::Unicode);
    const QString dom
        = QString::fromUtf8(runBrowser(browser, { QStringLiteral("--dump-dom") }, host(measured)));
    const QRegularExpressionMatch m
        = QRegularExpression(QStringLiteral("data-layout=\"([^\"]*)\"")).match(dom);
    ASSERT_TRUE(m.hasMatch()) << "the browser engine gave no layout: " << dom.toStdString();
    const QJsonObject layout = QJsonDocument::fromJson(
        m.captured(1).replace(QStringLiteral("&quot;"), QStringLiteral("\"")).toUtf8())
                                   .object();
    EXPECT_EQ(layout[QStringLiteral("direction")].toString(), QStringLiteral("rtl"));
    EXPECT_EQ(layout[QStringLiteral("firstTop")].toDouble(), layout[QStringLiteral("lastTop")].toDouble());
    EXPECT_GT(layout[QStringLiteral("firstLeft")].toDouble(), layout[QStringLiteral("lastLeft")].toDouble())
        << "the sentence's first word does not stand at its right";
    EXPECT_GT(layout[QStringLiteral("right")].toDouble(), layout[QStringLiteral("width")].toDouble() * 0.8);
    EXPECT_EQ(layout[QStringLiteral("picture")].toInt(), 120);
    EXPECT_EQ(layout[QStringLiteral("title")].toString(), QStringLiteral("عنوان صفحه"));
}

// Printed to PDF, a page takes the A4 sheets its text and picture fill: the empty paragraphs that
// end a text page with an inline picture (50 of them, about two sheets) are not printed.
TEST_F(PrintedPageInBrowserTest, PrintsOnTheSheetsItsTextAndPictureFill)
{
    const struct {
        const char* name;
        int lines; // of the sentence, each a line of its own, before the picture and a last line
        int sheets;
    } cases[] = {
        { "ONELINE0000000", 1, 1 },
        // About a sheet and a half of text.
        { "MANYLINES00000", 36, 2 },
    };
    for (const auto& c : cases) {
        QStringList lines;
        for (int i = 0; i < c.lines; ++i)
            lines << Sentence;
        lines << QStringLiteral(" {0}") << QStringLiteral("پایان");
        ASSERT_NO_FATAL_FAILURE(writeTextPage(
            QString::fromLatin1(c.name), QStringLiteral("عنوان صفحه"), lines.join(QStringLiteral("\r\n"))));
    }
    ASSERT_NO_FATAL_FAILURE(exportWithPrintablePages());

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = tmp.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        runBrowser(
            browser, { QStringLiteral("--print-to-pdf=") + pdf }, host(printed(QString::fromLatin1(c.name))));
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the browser engine printed no PDF";
        // Each sheet is a page object of its own.
        const QString text = QString::fromLatin1(file.readAll());
        int sheets = 0;
        for (auto m = QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)")).globalMatch(text);
             m.hasNext(); m.next())
            ++sheets;
        EXPECT_EQ(sheets, c.sheets);
    }
}
