// What the user of the collection gallery panel waits for on the shown Format data window:
// choosing a folder of 10,000 files in the folder picker (the listing, then its first page
// painted), and paging through a folder of 4,000 x 3,000 photographs, five new ones a page.
#include "BenchMain.h"
#include "Forms.h"
#include "app/Form1.h"
#include "app/Form2.h"
#include "format/Form3.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/widgets/FileLists.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {
QTemporaryDir* tmp = nullptr;

QString hostOf(const QString& folder)
{
    return tmp->path() + QStringLiteral("/c/") + folder;
}

// A photograph-like picture: soft shapes of colour with grain, as a camera gives them.
QByteArray photograph(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator grain(quint32(seed + 1));
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double u = x / 300.0 + seed;
            const double v = y / 240.0;
            const int n = int(grain.bounded(24));
            line[x]
                = qRgb(int(110 + 80 * std::sin(u + v)) + n, int(120 + 70 * std::sin(u * 0.7 - v * 1.3)) + n,
                    int(100 + 90 * std::cos(v * 0.9 + u * 0.4)) + n);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The Format data window shown with its collection gallery on, over C:\prog.
Form3& galleryWindow()
{
    static bool ready = false;
    if (!ready) {
        QDir().mkpath(hostOf(QStringLiteral("prog")));
        platform::Paths::clearDrives();
        platform::Paths::setDrive(QChar('C'), (tmp->path() + QStringLiteral("/c")).toStdString());
        platform::Application::setFolder(QStringLiteral("C:\\prog"));
        platform::Paths::setCurrentFolder(QStringLiteral("C:\\prog"));
        platform::Dialogs::setMessageBox([](const QString&, const QString&) {});
        Forms::form1().Text1->setText(QStringLiteral("C:\\prog"));
        Form3& f = Forms::form3();
        f.show();
        if (!QTest::qWaitForWindowExposed(&f))
            qFatal("The Format data window was not exposed");
        f.Com[12]->click();
        ready = true;
    }
    return Forms::form3();
}

// The panel as the user sees it: the events the step left handled, the panel painted.
void painted(Form3& f)
{
    QApplication::processEvents();
    f.Frame4->repaint();
}

// The folder button, answered in the folder picker by opening folder and pressing OK.
void choose(Form3& f, const QString& folder)
{
    platform::Dialogs::setShowModal([folder](QWidget* w, QWidget*) {
        auto* p = qobject_cast<Form2*>(w);
        p->show();
        p->Dir1->setPath(folder);
        p->btn[0]->click();
    });
    f.Command1->click();
}

void BM_ChooseAFolderOf10000Files(benchmark::State& state)
{
    Form3& f = galleryWindow();
    const QString folder = QStringLiteral("many");
    if (!QFileInfo::exists(hostOf(folder))) {
        QDir().mkpath(hostOf(folder));
        const QByteArray small = photograph(120, 90, 0);
        // Nine pictures in ten, as a camera's folder holds them beside its side files.
        for (int i = 0; i < 10000; ++i) {
            const QString name = QStringLiteral("/IMG_%1.").arg(i, 5, 10, QChar('0'));
            if (i % 10)
                writeFile(hostOf(folder) + name + QStringLiteral("JPG"), small);
            else
                writeFile(hostOf(folder) + name + QStringLiteral("THM"), "x");
        }
    }
    for (auto _ : state) {
        choose(f, QStringLiteral("C:\\many"));
        painted(f);
    }
    if (f.model.FolderPictureCount != 9000)
        state.SkipWithError("the folder was not listed");
}
BENCHMARK(BM_ChooseAFolderOf10000Files)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_PageOfFiveLargePhotographs(benchmark::State& state)
{
    Form3& f = galleryWindow();
    const QString folder = QStringLiteral("photos");
    if (!QFileInfo::exists(hostOf(folder))) {
        QDir().mkpath(hostOf(folder));
        for (int i = 0; i < 10; ++i)
            writeFile(hostOf(folder) + QStringLiteral("/photo%1.jpg").arg(i), photograph(4000, 3000, i));
    }
    choose(f, QStringLiteral("C:\\photos"));
    painted(f);
    if (f.model.FolderPictureCount != 10 || f.IMG[0]->pixmap().isNull()) {
        state.SkipWithError("the photographs were not shown");
        return;
    }
    // A click in the bar's track below its thumb and then above it: five new photographs a page.
    bool down = true;
    for (auto _ : state) {
        f.VSC->triggerAction(down ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
        painted(f);
        down = !down;
    }
}
BENCHMARK(BM_PageOfFiveLargePhotographs)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}

int main(int argc, char** argv)
{
    return bench::runWindowBenchmarks(argc, argv, tmp);
}
