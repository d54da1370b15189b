// The path texts: whatever the text and the current folder, its host path is its drive's folder with
// plain names below it (none empty, ".", ".." or holding "/" or a null character), so it never
// leaves the drive's folder; and a host path that has a path text maps back to the same host path.
#include "FuzzCommon.h"

#include "platform/Paths.h"
#include "platform/PlatformError.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Two drives, the second inside the first's folder, and one given with a trailing "/".
const fs::path driveC = "/darvenk-paths-fuzz/c";
const fs::path driveD = "/darvenk-paths-fuzz/c/d/";

const char16_t loneSurrogates[] = { 0xD800, 0xDC00 };

const std::initializer_list<QStringView> pieces
    = { u"C:", u"D:", u"c:", u"d:", u"E:", u"\\", u"/", u"..", u".", u"a", u"B", u" ", u":", u"...", u".. ",
          u" ..", u"..\\..", u"\\\\", u"\u0633", QStringView(u"\0", 1), u"~", QStringView(loneSurrogates, 1),
          QStringView(loneSurrogates + 1, 1), u"$HOME", u"*", u"\u00E9", u"\t" };

// A host path as the file system walks it: "." and ".." taken out, no trailing "/".
fs::path walked(const fs::path& p)
{
    fs::path n = p.lexically_normal();
    return n.has_relative_path() && !n.has_filename() ? n.parent_path() : n;
}

void checkHost(const QString& text)
{
    fs::path host;
    try {
        host = platform::Paths::toHost(text);
    } catch (const platform::PlatformError&) {
        return; // no drive or no name: no host path
    }
    const QString abs = platform::Paths::absolute(text);
    fuzz::expect("a host path comes only from a drive", platform::Paths::hasDrive(abs));
    const QChar letter = abs[0].toUpper();
    const fs::path root = letter == QChar('C') ? driveC : letter == QChar('D') ? driveD : fs::path();
    fuzz::expect("only a known drive has a host path", !root.empty());
    // Below the drive's folder, name by name.
    const fs::path rel = walked(host).lexically_relative(walked(root));
    fuzz::expect("the host path is inside its drive's folder", !rel.empty());
    qsizetype names = 0;
    for (const fs::path& name : rel) {
        const std::string& n = name.native();
        if (n == ".")
            continue;
        fuzz::expect(
            "every name is a plain name", !n.empty() && n != ".." && n.find('/') == std::string::npos);
        fuzz::expect("no name holds a null character", n.find('\0') == std::string::npos);
        ++names;
    }
    fuzz::expect("one host name for every name of the path", names == platform::Paths::parts(text).size());

    // Back to a path text, and again to the same host path.
    const QString back = platform::Paths::fromHost(host);
    if (!back.isEmpty()) {
        fuzz::expect("a path text from a host path maps back to that host path",
            walked(platform::Paths::toHost(back)) == walked(host));
    }
}

// A host path below a drive's folder, of any bytes.
void checkFromHost(FuzzedDataProvider& in)
{
    fs::path host = in.ConsumeBool() ? driveC : driveD;
    // A host file name never holds a null character: the host ends names there.
    std::string names = in.ConsumeRandomLengthString(64);
    std::erase(names, '\0');
    host /= names;
    const QString text = platform::Paths::fromHost(host);
    if (text.isEmpty())
        return;
    fuzz::expect("a path text for a host path has a drive", platform::Paths::hasDrive(text));
    fuzz::expect(
        "a path text for a host path maps back to it", walked(platform::Paths::toHost(text)) == walked(host));
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    platform::Paths::clearDrives();
    platform::Paths::setDrive(QChar('C'), driveC);
    platform::Paths::setDrive(QChar('d'), driveD);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    if (in.ConsumeIntegralInRange(0, 3) == 0) {
        checkFromHost(in);
        return 0;
    }
    // The current folder is a path text too, and may be anything.
    platform::Paths::setCurrentFolder(fuzz::piecesText(in, pieces, in.ConsumeIntegralInRange(0, 6)));
    checkHost(fuzz::someText(in, pieces, 64));
    return 0;
}
