#include "TestEnv.h"

#include "core/Export.h"
#include "core/PageMarkup.h"
#include "core/Session.h"
#include "platform/FileSystem.h"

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

// A printable page that the export made from the shipped template, opened in a real browser
// engine: the Persian text runs right to left and the inline picture is shown.
class PrintedPageInBrowserTest : public DarvenkTest {
protected:
    Session session;
};

TEST_F(PrintedPageInBrowserTest, PersianRunsRightToLeftAndThePictureIsShown)
{
    QString browser;
    for (const char* name : { "chromium", "chromium-browser" })
        if (browser.isEmpty())
            browser = QStandardPaths::findExecutable(QString::fromUtf8(name));
    if (browser.isEmpty())
        GTEST_SKIP()
            << "no Chromium on this machine (Debian package chromium): the printable page is not opened "
               "in a browser engine";

    session.Fso = std::make_unique<platform::FileSystem>();
    const platform::FileSystem& fso = *session.Fso;
    for (const char* sub : { "TXT", "_xml", "IMG", "FlashIMG" })
        makeFolder(QStringLiteral("C:\\out\\") + QString::fromUtf8(sub));
    makeFolder(QStringLiteral("C:\\pics"));
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(host(QStringLiteral("C:\\pics\\red.png"))));

    // The page as the collection writer makes it: a title, a paragraph and an inline picture.
    const core::TextResult page = core::textPage(
        QStringLiteral("عنوان صفحه"), Sentence + QStringLiteral("\r\n {0}\r\nپایان"), false,
        core::PageTags {},
        [](int slot) { return slot == 0 ? QStringLiteral("C:\\pics\\red.png") : QString(); },
        QStringLiteral("C:\\out"), fso);
    ASSERT_FALSE(page.failed()) << page.error.toStdString();
    fso.writeText(
        QStringLiteral("C:\\out\\TXT\\K4JD8S2LQ0A1BX.htm"), page.text, platform::TextFormat::Unicode);
    makeFolder(QStringLiteral("C:\\soft"));
    core::exportAll(session, { QStringLiteral("C:\\soft"), QStringLiteral("C:\\out"), true });
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_EQ(boxes[0].text, payamText(29));
    const QString printed = QStringLiteral("C:\\soft\\Export 1\\Data\\TXT\\K4JD8S2LQ0A1BX.html");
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
