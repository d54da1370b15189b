/*
 * Gives a test a private, repeatable surrounding: a temporary folder behind C:, a fixed clock, and
 * handlers that record dialogs and shell calls in the fixture instead of showing them. SetUp
 * installs these process-wide hooks and TearDown takes them out again, since they capture the
 * fixture. The file helpers turn path texts into host paths through the same drive table, and the
 * log helpers rely on the fixed clock to recognise time stamps. ModesHonoured works apart from the
 * fixture, changing and restoring the thread's capabilities.
 */
#include "TestEnv.h"

#include "Forms.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/PlatformError.h"
#include "platform/Shell.h"
#include "platform/widgets/TaskBar.h"

#include <QFile>

#include <cstring>
#include <filesystem>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
void noEnd() { }

// A pid of 0 names the calling thread. Version 3 of the interface transfers two data structs,
// which is why the callers pass arrays of two.
__user_cap_header_struct capabilityHeader()
{
    return { _LINUX_CAPABILITY_VERSION_3, 0 };
}
}

ModesHonoured::ModesHonoured()
{
    __user_cap_header_struct header = capabilityHeader();
    __user_cap_data_struct caps[2] {};
    // Two structs of three 32-bit words make the six words of saved_; the memcpy calls in both
    // directions depend on this.
    static_assert(sizeof(caps) == sizeof(saved_));
    syscall(SYS_capget, &header, caps);
    std::memcpy(saved_.data(), caps, sizeof(caps));
    // Both capability numbers are below 32, so their bits are in the first struct. Only the
    // effective set loses them: they stay in the permitted set, and that is what lets the
    // destructor raise them again.
    caps[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    syscall(SYS_capset, &header, caps);
}

ModesHonoured::~ModesHonoured()
{
    __user_cap_header_struct header = capabilityHeader();
    __user_cap_data_struct caps[2] {};
    std::memcpy(caps, saved_.data(), sizeof(caps));
    syscall(SYS_capset, &header, caps);
}

const QDateTime& DarvenkTest::fixedTime()
{
    static const QDateTime t(QDate(2026, 12, 19), QTime(10, 20, 30));
    return t;
}

QString DarvenkTest::stamp()
{
    return platform::Application::generalDate(fixedTime());
}

void DarvenkTest::SetUp()
{
    ASSERT_TRUE(tmp.isValid());
    root = tmp.path() + QStringLiteral("/c");
    fs::create_directories((root + QStringLiteral("/prog")).toStdString());
    // The tests get a copy, so they can delete, rewrite or lock resource files without touching
    // the source tree.
    fs::copy(DARVENK_RESOURCES_SOURCE, (root + QStringLiteral("/prog/Resources")).toStdString(),
        fs::copy_options::recursive);
    platform::Paths::resetDrives();
    platform::Paths::clearDrives();
    platform::Paths::setDrive(QChar('C'), root.toStdString());
    platform::Application::setFolder(QStringLiteral("C:\\prog"));
    platform::Paths::setCurrentFolder(QStringLiteral("C:\\prog"));
    platform::Application::setClock([] { return fixedTime(); });
    platform::Dialogs::setMessageBox([this](const QString& text, const QString& title) {
        boxes.push_back({ text, title });
    });
    platform::Dialogs::setQuestion([this](const QString& text, const QString& title) {
        questions.push_back({ text, title });
        // Without a handler the answer is No; the first test also keeps an empty std::function
        // from being called, which would throw.
        return onQuestion && onQuestion(text);
    });
    platform::Dialogs::setShowModal([this](QWidget* w, QWidget* owner) {
        modalsShown.push_back(w);
        if (onModal)
            onModal(w, owner);
    });
    platform::Shell::setOpen([this](const QString& file, const QString& folder) {
        opened.push_back({ file, folder });
    });
    Forms::setEndProgram(&noEnd);
}

void DarvenkTest::TearDown()
{
    // The forms go first, while the handlers and the drive table are still in place for whatever
    // their destruction triggers.
    Forms::destroyAll();
    platform::Dialogs::resetDefaults();
    platform::Shell::setOpen(nullptr);
    platform::setTaskBarRequest(nullptr);
    platform::Application::setClock(nullptr);
    platform::Paths::resetDrives();
}

QString DarvenkTest::host(const QString& pathText) const
{
    return QString::fromStdString(platform::Paths::toHost(pathText).string());
}

QByteArray DarvenkTest::readBytes(const QString& pathText) const
{
    try {
        return platform::readHostFile(platform::Paths::toHost(pathText));
    } catch (const platform::PlatformError&) {
        // A missing or unreadable file gives the same empty result as an empty one; use exists()
        // where the difference matters.
        return {};
    }
}

void DarvenkTest::writeBytes(const QString& pathText, const QByteArray& bytes) const
{
    const fs::path p = platform::Paths::toHost(pathText);
    fs::create_directories(p.parent_path());
    QFile f(QString::fromStdString(p.string()));
    // ASSERT_TRUE returns from this helper only, so the calling test goes on after the recorded
    // failure.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

bool DarvenkTest::exists(const QString& pathText) const
{
    return fs::exists(platform::Paths::toHost(pathText));
}

void DarvenkTest::makeFolder(const QString& pathText) const
{
    fs::create_directories(platform::Paths::toHost(pathText));
}

void DarvenkTest::removeAll(const QString& pathText) const
{
    // With the error code overload a failed removal does not throw, and a path that is already
    // gone is no error.
    std::error_code ec;
    fs::remove_all(platform::Paths::toHost(pathText), ec);
}

QStringList DarvenkTest::logLines(const QString& pathText) const
{
    QString text = platform::decodeAnsi(readBytes(pathText));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // A text ending in CRLF splits into one empty string too many: "a\r\nb\r\n" gives "a", "b" and
    // "". An empty log likewise shrinks from one empty string to no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList DarvenkTest::logTexts(const QString& pathText) const
{
    QStringList out;
    const QString prefix = stamp() + QStringLiteral(": ");
    const QStringList lines = logLines(pathText);
    // Lines without the fixed stamp are dropped, so an entry stamped with another time would not
    // show up here.
    for (const QString& l : lines)
        if (l.startsWith(prefix))
            out << l.mid(prefix.size());
    return out;
}

void DarvenkTest::clearLog() const
{
    std::error_code ec;
    fs::remove(platform::Paths::toHost(QStringLiteral("C:\\prog\\DVL.txt")), ec);
    fs::remove(platform::Paths::toHost(QStringLiteral("C:\\DVL.log")), ec);
}
