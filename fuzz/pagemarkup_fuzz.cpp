// The text page markup over a scratch drive: for any title, text and body, the page routines give
// what their steps give when done one after the other, the pictures land in the build folder's IMG
// folder under the same names as the steps put them there, and no other file is touched.
#include "FuzzCommon.h"

#include "core/Collection.h"
#include "core/Marks.h"
#include "core/PageMarkup.h"
#include "platform/Conversions.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/PlatformError.h"
#include "support/TextSteps.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string contentOf(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void put(const fs::path& p, const std::string& content)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

// Drive C: is a scratch folder holding the pictures a slot may name: two of the same name with
// other content, one whose name is the first free name of another, one without ext, a folder.
struct Scratch : fuzz::ScratchDrive {
    std::map<fs::path, std::string> sources;
    Scratch()
        : ScratchDrive("pagemarkup")
    {
        sources = {
            { root / "pics" / "cat.jpg", "cat one" },
            { root / "other" / "cat.jpg", "cat two" },
            { root / "pics" / "cat (2).jpg", "cat three" },
            { root / "pics" / "dog", "dog" },
            { root / "pics" / "Cat.JPG", "cat four" },
            { root / "cat.jpg", "cat one" },
            { root / "pics" / "a}<" / "pgMain>b.jpg", "odd name" },
            { root / "pics" / "a\" onerror=\"x&amp;.jpg", "quoted name" },
        };
        for (const auto& [path, content] : sources)
            put(path, content);
        platform::Paths::setCurrentFolder(QStringLiteral("C:\\"));
    }
};

Scratch* scratch = nullptr;

// What a slot may hold. A picture name holding the placeholder's opening text is left out: the
// steps, which search the whole page again after each replacement, would find it inside the tag
// made for it and never end.
const QString slotPaths[] = {
    QString(),
    QStringLiteral("C:\\pics\\cat.jpg"),
    QStringLiteral("C:\\other\\cat.jpg"),
    QStringLiteral("C:\\pics\\cat (2).jpg"),
    QStringLiteral("C:\\pics\\dog"),
    QStringLiteral("C:\\pics\\Cat.JPG"),
    QStringLiteral("C:\\pics\\missing.jpg"),
    QStringLiteral("cat.jpg"),
    QStringLiteral("C:\\pics"),
    QStringLiteral("C:\\pics\\a}</pgMain>b.jpg"),
    QStringLiteral("C:\\pics\\a\" onerror=\"x&amp;.jpg"),
    QStringLiteral("D:\\no drive\\cat.jpg"),
    QStringLiteral("C:/pics/cat.jpg"),
};

// ---- the steps ----

using support::addEntrStepByStep;
using support::escapedStepByStep;
using support::setMatnStepByStep;
using support::setShenasStepByStep;

std::optional<fs::path> host(const QString& pathText)
{
    try {
        return platform::Paths::toHost(pathText);
    } catch (const platform::PlatformError&) {
        return std::nullopt;
    }
}

bool isFile(const QString& pathText)
{
    const auto h = host(pathText);
    std::error_code ec;
    return h && fs::is_regular_file(*h, ec);
}

// The picture's place in the IMG folder: its own name, or the first of "N (2)", "N (3)" ... (before
// N's ext) that is free or holds the same content; copied there when it is free. A missing picture
// keeps its name and is not copied. Throws when the copy fails.
QString placedStepByStep(const QString& source, const QString& imgFolder)
{
    const QString name = source.mid(source.lastIndexOf(QChar('\\')) + 1);
    if (!isFile(source))
        return name;
    for (int n = 1;; ++n) {
        QString candidate = name;
        if (n > 1) {
            const qsizetype dot = name.lastIndexOf(QChar('.'));
            const QString mark = QStringLiteral(" (") + QString::number(n) + QStringLiteral(")");
            candidate = dot < 0 ? name + mark : name.left(dot) + mark + name.mid(dot);
        }
        const QString target = imgFolder + candidate;
        if (!isFile(target)) {
            const auto from = host(source);
            const auto to = host(target);
            std::error_code ec;
            if (!to || !fs::copy_file(*from, *to, ec))
                throw platform::PlatformError(QStringLiteral("the copy to ") + target
                    + QStringLiteral(" failed: ") + QString::fromStdString(ec.message()));
            return candidate;
        }
        if (contentOf(*host(source)) == contentOf(*host(target)))
            return candidate;
    }
}

// The markup's loop: the first placeholder, every occurrence of it replaced, then the page searched
// again from its start.
core::TextResult toImgStepByStep(
    const QString& body, const QString& M, const QString (&inlines)[4], const QString& buildPath)
{
    const QString open = QStringLiteral("<pgMain> {");
    const QString close = QStringLiteral("}</pgMain>");
    QString s = body;
    bool replaced = false;
    try {
        while (s.contains(open)) {
            const qsizetype p = s.indexOf(open);
            const qsizetype q = s.indexOf(close, p);
            if (q < 0)
                throw platform::PlatformError(QStringLiteral("Invalid procedure call or argument"));
            const QString placeholder = s.mid(p, q - p + close.size());
            const int k = platform::toInteger16(placeholder.mid(open.size(), placeholder.size() - 20));
            if (k < 0 || k >= core::Collection::MaxInlinePictures)
                throw platform::PlatformError(QStringLiteral("Subscript out of range"));
            const QString source = k < 4 ? inlines[k] : QString();
            if (buildPath.isEmpty())
                throw platform::PlatformError(QStringLiteral("Invalid procedure call or argument"));
            const QString imgFolder = buildPath
                + (buildPath.endsWith(QChar('\\')) ? QString() : QStringLiteral("\\"))
                + QStringLiteral("IMG\\");
            // The name as an attribute value: the double quote as an entity too.
            const QString name = escapedStepByStep(placedStepByStep(source, imgFolder))
                                     .replace(QStringLiteral("\""), QStringLiteral("&quot;"));
            s.replace(placeholder, QStringLiteral("<IMG src=\"Data/IMG/") + name + QStringLiteral("\">"));
            replaced = true;
        }
    } catch (const platform::PlatformError& e) {
        return { s, QString::fromStdString(e.what()) };
    }
    return { s + addEntrStepByStep(replaced ? 50 : 7, M), QString() };
}

// The files under a folder with their content.
std::map<fs::path, std::string> filesUnder(const fs::path& folder)
{
    std::map<fs::path, std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file())
            out[fs::relative(it->path(), folder)] = contentOf(it->path());
    }
    return out;
}

// A build folder as the page finds it: its IMG folder empty, missing, or holding a picture of the
// same name and other content.
void prepareBuild(const fs::path& build, int state)
{
    fs::remove_all(build);
    fs::create_directories(build);
    if (state == 1)
        return;
    fs::create_directories(build / "IMG");
    if (state == 2)
        put(build / "IMG" / "cat.jpg", "an older cat");
    if (state == 3)
        put(build / "IMG" / "cat (2).jpg", "cat one");
}

const std::initializer_list<QStringView> bodyPieces
    = { u"<pgMain> {", u"}</pgMain>", u"0", u"1", u"2", u"3", u"4", u"-1", u"0.5", u"1.5", u"2.5", u" ", u"x",
          u"\r\n", u"<pgMain>", u"</pgMain>", u"{", u"}", u"32767", u"32768", u"1e1", u"9999", u"10000",
          u"&H1", u"<pgMain> {0}</pgMain>", u"<pgMain> {1}</pgMain>", u"<IMG", u"\u0663", u"+", u"," };

const std::initializer_list<QStringView> textPieces = { u"a", u" ", u"\r\n", u"\r", u"\n", u" {0}", u" {1}",
    u" {2}", u" {3}", u"{0}", u"  {1}", u" {x}", u" {0} ", u"<", u">", u"&", u"&nbsp;", u"\"", u"</pgMain>",
    u"<pgMain> {", u"}</pgMain>", u"\u0633", u"{", u"}", u"7" };

const QString tags[] = { QStringLiteral("pgMain"), QStringLiteral("pgTitle"), QStringLiteral("p"), QString(),
    QStringLiteral("a&b") };

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    scratch = fuzz::keptForTheRun<Scratch>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const int kind = in.ConsumeIntegralInRange(0, 2);
    const QString M = tags[in.ConsumeIntegralInRange<size_t>(0, std::size(tags) - 1)];

    if (kind == 0) {
        const int n = in.ConsumeIntegralInRange(-3, 60);
        fuzz::expectEqual("AddEntr gives its empty paragraphs", addEntrStepByStep(n, M), core::addEntr(n, M));
        const QString text = fuzz::someText(in, textPieces, 512);
        fuzz::expectEqual("SetMatn wraps every line", setMatnStepByStep(text, M), core::setMatn(text, M));
        fuzz::expectEqual(
            "SetShenas wraps every line", setShenasStepByStep(text, M), core::setShenas(text, M));
        return 0;
    }

    QString inlines[4];
    for (QString& slot : inlines)
        slot = slotPaths[in.ConsumeIntegralInRange<size_t>(0, std::size(slotPaths) - 1)];
    const int buildState = in.ConsumeIntegralInRange(0, 3);
    const int buildText = in.ConsumeIntegralInRange(0, 7);
    const core::InlinePictures pictures = [&inlines](int k) { return k < 4 ? inlines[k] : QString(); };
    prepareBuild(scratch->root / "house", buildState);
    prepareBuild(scratch->root / "steps", buildState);
    const auto buildPath = [buildText](const char* folder) {
        const QString f = QStringLiteral("C:\\") + QLatin1String(folder);
        return buildText == 0 ? QString() : buildText == 1 ? f + QStringLiteral("\\") : f;
    };

    core::TextResult house;
    core::TextResult steps;
    const platform::FileSystem fso;
    if (kind == 1) {
        // Any body, placeholders and their broken halves among its text.
        const QString body = fuzz::someText(in, bodyPieces, 512);
        house = core::toImg(body, M, pictures, buildPath("house"), fso);
        steps = toImgStepByStep(body, M, inlines, buildPath("steps"));
    } else {
        // A whole page from its title and its entry's plain text, as the collection writer makes it.
        const bool identity = in.ConsumeBool();
        const core::PageTags pageTags { tags[in.ConsumeIntegralInRange<size_t>(0, std::size(tags) - 1)], M,
            tags[in.ConsumeIntegralInRange<size_t>(0, std::size(tags) - 1)] };
        const QString title = fuzz::piecesText(in, textPieces, in.ConsumeIntegralInRange(0, 8));
        const QString text = fuzz::someText(in, textPieces, 512);
        house = core::textPage(title, text, identity, pageTags, pictures, buildPath("house"), fso);
        const QString body
            = identity ? setShenasStepByStep(text, pageTags.identity) : setMatnStepByStep(text, M);
        steps = toImgStepByStep(body, M, inlines, buildPath("steps"));
        steps.text = QStringLiteral("<") + pageTags.title + QStringLiteral(">") + escapedStepByStep(title)
            + QStringLiteral("</") + pageTags.title + QStringLiteral(">") + core::CRLF + steps.text;
    }
    if (steps.text != house.text || steps.failed() != house.failed())
        std::fprintf(stderr, "the steps' error: %s\nthe page's error: %s\n",
            fuzz::shown(steps.error).constData(), fuzz::shown(house.error).constData());
    fuzz::expectEqual("the page is what the steps make", steps.text, house.text);
    fuzz::expect("the page fails where the steps fail", steps.failed() == house.failed());
    const auto placed = filesUnder(scratch->root / "house");
    fuzz::expect(
        "the pictures are placed as the steps place them", placed == filesUnder(scratch->root / "steps"));
    // Nothing else is written: the pictures stay as they were, and no file comes beside them.
    std::map<fs::path, std::string> others;
    for (const auto& [path, content] : filesUnder(scratch->root)) {
        if (*path.begin() != "house" && *path.begin() != "steps")
            others[scratch->root / path] = content;
    }
    fuzz::expect("no other file is touched", others == scratch->sources);
    return 0;
}
