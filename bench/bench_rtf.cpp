// Reading, writing and converting Persian RTF of 1 MB and 5 MB, and plain text of a large control.
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "platform/widgets/RichTextBox.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <map>

namespace {

// A file as a rich edit control writes it: Windows-1256 bytes, right-to-left right-aligned
// paragraphs of about 400 bytes, a bold word now and then.
const QString& persianRtf(qsizetype bytes)
{
    // One text per size, kept for the run. Inserting into a map does not move its other entries,
    // so references returned earlier stay valid when another size is made.
    static std::map<qsizetype, QString> made;
    auto it = made.find(bytes);
    if (it != made.end())
        return it->second;
    static const char* words[] = { "\\'e3\\'ca\\'e4", "\\'d3\\'e1\\'c7\\'e3", "\\'df\\'ca\\'c7\\'c8",
        "\\'cf\\'d1", "\\'c7\\'ed\\'e4", "\\'e4\\'d1\\'e3\\'9d\\'c7\\'dd\\'d2\\'c7\\'d1", "\\'ed\\'df",
        "\\'e3\\'ed\\'9d\\'df\\'e4\\'cf.\\'fe" };
    // The opening brace is closed only by the last append below. The direction, alignment and font
    // set here are not reset later, so they hold for all the paragraphs.
    QByteArray rtf("{\\rtf1\\ansi\\ansicpg1256\\deff0{\\fonttbl{\\f0\\fnil\\fcharset178 Tahoma;}}\r\n"
                   "\\viewkind4\\uc1\\pard\\rtlpar\\qr\\lang1065\\f0\\rtlch\\fs20 ");
    rtf.reserve(bytes + 1024);
    // A fixed seed gives the same text on every run, and unsigned overflow simply wraps. The first
    // step gives 1103527590: shifted by 16 that is 16838, and modulo 8 it picks words[6]; shifted
    // by 8 it leaves 17 modulo 23, so the word is not bold.
    unsigned n = 1;
    qsizetype para = 0;
    while (rtf.size() < bytes) {
        n = n * 1103515245u + 12345u;
        // The modulus must match the number of entries in words.
        const int w = int((n >> 16) % 8);
        if ((n >> 8) % 23 == 0) {
            rtf += "\\b ";
            rtf += words[w];
            rtf += "\\b0";
        } else {
            rtf += words[w];
        }
        // After a bold word this space ends the \b0 control word, so a reader takes it as the
        // delimiter and not as text.
        rtf += ' ';
        // Counts bytes of RTF source, where an escaped letter takes four, so a paragraph holds far
        // fewer than 400 letters. The header counts towards the first one.
        if (rtf.size() - para > 400) {
            rtf += "\\par\r\n";
            para = rtf.size();
        }
    }
    rtf += "\\par\r\n}\r\n";
    // The source is pure ASCII, its letters being hex escapes, so the string has one character per
    // byte and its size serves as the byte count in the throughput figures.
    return made.emplace(bytes, QString::fromLatin1(rtf)).first->second;
}

void readIntoDocument(benchmark::State& state)
{
    // The shift turns megabytes into bytes: 5 gives 5242880. Fetching the text before the loop
    // keeps its making out of the timing.
    const QString& rtf = persianRtf(state.range(0) << 20);
    for (auto _ : state) {
        QTextDocument doc;
        QTextCursor c(&doc);
        platform::rtf::readRtf(rtf, c, platform::rtf::ReadMode::Document);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(readIntoDocument)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

void setTextRtf(benchmark::State& state)
{
    const QString& rtf = persianRtf(state.range(0) << 20);
    platform::RichTextBox box;
    for (auto _ : state) {
        // The box is reused, so from the second round on the time includes replacing the previous
        // text.
        box.setTextRtf(rtf);
        benchmark::DoNotOptimize(box.document()->characterCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(setTextRtf)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

// The same on a control the user sees: the text must come in without being laid out all at once.
void setTextRtfShown(benchmark::State& state)
{
    const QString& rtf = persianRtf(state.range(0) << 20);
    platform::RichTextBox box;
    box.resize(800, 500);
    box.show();
    // Lets the first showing finish before the timing starts.
    QCoreApplication::processEvents();
    for (auto _ : state) {
        box.setTextRtf(rtf);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(box.document()->characterCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(setTextRtfShown)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

void writeDocument(benchmark::State& state)
{
    const QString& rtf = persianRtf(state.range(0) << 20);
    QTextDocument doc;
    QTextCursor c(&doc);
    platform::rtf::readRtf(rtf, c, platform::rtf::ReadMode::Document);
    qsizetype written = 0;
    for (auto _ : state) {
        const QString out = platform::rtf::writeRtf(doc);
        // Throughput here is measured on the RTF produced, not on the source that was read.
        written = out.size();
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(state.iterations() * written);
}
BENCHMARK(writeDocument)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

// The text page markup's conversion: the whole RTF into the hidden control, its plain text, emptied.
void rtfToPlainText(benchmark::State& state)
{
    const QString& rtf = persianRtf(state.range(0) << 20);
    platform::RichTextBox box;
    for (auto _ : state) {
        box.setTextRtf(rtf);
        const QString text = box.text();
        // Emptying is part of the timed conversion, and it makes each round start from an empty
        // control.
        box.setText(QString());
        benchmark::DoNotOptimize(text.size());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(rtfToPlainText)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

// The editor's opening step on a large text: whole selection as RTF, direction swapped, put back.
void swapDirectionOfAll(benchmark::State& state)
{
    const QString& rtf = persianRtf(state.range(0) << 20);
    platform::RichTextBox box;
    for (auto _ : state) {
        state.PauseTiming();
        // The steps below change the text, so each round needs the original back; loading it is
        // kept out of the timing.
        box.setTextRtf(rtf);
        state.ResumeTiming();
        box.setSelStart(0);
        // The length comes from the control's own text, so it is counted as text() counts line
        // ends.
        box.setSelLength(int(box.text().size()));
        QString sel = box.selRtf();
        sel.replace(QStringLiteral("\\ltrpar"), QStringLiteral("\\rtlpar"));
        box.setSelRtf(sel);
        // Selects everything again, so the alignment does not depend on what setSelRtf leaves
        // selected.
        box.setSelStart(0);
        box.setSelLength(int(box.text().size()));
        box.setSelAlignment(Qt::AlignRight);
        box.setSelLength(0);
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(swapDirectionOfAll)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

// Plain text of a control holding megabytes of short lines.
QString lines(qsizetype megabytes)
{
    QString t;
    t.reserve(megabytes << 20);
    const QString line = QStringLiteral("سطري از متن فارسي با چند كلمه\r\n");
    // A character takes two bytes in a QString, so half as many characters make the size: 2
    // megabytes is 1048576 characters.
    while (t.size() < (megabytes << 20) / 2)
        t += line;
    return t;
}

void plainText(benchmark::State& state)
{
    platform::RichTextBox box;
    box.setText(lines(state.range(0)));
    qsizetype size = 0;
    for (auto _ : state) {
        const QString t = box.text();
        size = t.size();
        benchmark::DoNotOptimize(size);
    }
    // Doubled because size counts two-byte characters.
    state.SetBytesProcessed(state.iterations() * size * 2);
}
BENCHMARK(plainText)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application is constructed, so this must come first;
    // it lets the widgets run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
