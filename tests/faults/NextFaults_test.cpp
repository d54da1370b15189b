#include "faults/FaultRoad.h"

#include "Forms.h"
#include "app/Form1.h"
#include "format/Form3.h"

#include <QPushButton>
#include <QRegularExpression>

#include <cerrno>
#include <iostream>
#include <map>

using platform::FileOperation;

namespace {
struct KindCase {
    FileOperation kind;
    int errnum;
    const char* description; // the platform's words for errnum
    const char* name;
};
void PrintTo(const KindCase& k, std::ostream* os)
{
    *os << k.name;
}
const KindCase kKinds[] = {
    { FileOperation::Create, EACCES, "Permission denied", "Create" },
    { FileOperation::Write, ENOSPC, "Disk full", "Write" },
    { FileOperation::Append, ENOSPC, "Disk full", "Append" },
    { FileOperation::Copy, ENOSPC, "Disk full", "Copy" },
    { FileOperation::MakeFolder, EACCES, "Permission denied", "MakeFolder" },
    { FileOperation::List, ENOENT, "Path not found", "List" },
};

// The error lines ("number (description)", %1 the failure's own) that Next writes when the
// operation on the path fails; message 101 is the only box. Any other failure (the log, the
// settings and the package media, all saved without a word) shows nothing.
struct Reported {
    FileOperation kind;
    const char* target;
    QStringList errors;
};
const QString kOwn = QStringLiteral("%1");
const Reported kReported[] = {
    { FileOperation::MakeFolder, "prog/Data", { QStringLiteral("101 (%1)") } },
    { FileOperation::Write, "prog/Data/IMG/aTitle1.jpg", { QStringLiteral("101 (%1)") } },
    { FileOperation::Copy, "prog/Data/IMG/aTitle1.jpg", { QStringLiteral("101 (%1)") } },
    // A subfolder that cannot be made is only logged, and the later ones are not tried; without
    // "IMG" the title picture cannot be copied.
    { FileOperation::MakeFolder, "prog/Data/TXT",
        { QStringLiteral("50 (%1)"), QStringLiteral("101 (Path not found)") } },
    { FileOperation::MakeFolder, "prog/Data/_xml",
        { QStringLiteral("50 (%1)"), QStringLiteral("101 (Path not found)") } },
    { FileOperation::MakeFolder, "prog/Data/IMG",
        { QStringLiteral("50 (%1)"), QStringLiteral("101 (Path not found)") } },
    { FileOperation::MakeFolder, "prog/Data/FlashIMG", { QStringLiteral("50 (%1)") } },
    // The Format data window's list of texts: logged, and the window opens with no text listed.
    { FileOperation::List, "prog/Resources", { QStringLiteral("64 (%1)") } },
};

QStringList expectedErrors(FileOperation kind, const std::string& target, const QString& description)
{
    for (const Reported& r : kReported)
        if (r.kind == kind && target == r.target) {
            QStringList out;
            for (const QString& e : r.errors)
                out << QString(e).replace(kOwn, description);
            return out;
        }
    return {};
}
}

class NextFaultsTest : public FaultRoadTest, public ::testing::WithParamInterface<KindCase> {
protected:
    // From the main window at start-up (first) or after one Next (again), the user presses Next.
    void runAll(bool again)
    {
        useRoad(
            [again] {
                Form1& f = Forms::form1();
                if (again)
                    f.Command3->click();
            },
            [] { Forms::form1().Command3->click(); },
            [] { return Forms::hasForm3() && Forms::form3().isVisible(); });
        const KindCase& k = GetParam();
        const int count = cleanCount(k.kind);
        ASSERT_TRUE(clean().boxes.isEmpty() && clean().errors.isEmpty() && clean().finished);
        std::map<std::string, std::vector<int>> shown;
        for (int n = 1; n <= count; ++n) {
            SCOPED_TRACE(std::string(k.name) + " " + std::to_string(n));
            const FaultOutcome out = runCase(k.kind, n, k.errnum);
            const QStringList errors = expectedErrors(k.kind, out.target, QString::fromUtf8(k.description));
            EXPECT_EQ(out.errors, errors) << out.target;
            const bool box = !errors.filter(QRegularExpression(QStringLiteral("^101 "))).isEmpty();
            EXPECT_EQ(out.boxes, box ? QStringList { payamText(101) } : QStringList {}) << out.target;
            // A failure the user is told of ends Next before the Format data window; another does not.
            if (!again)
                EXPECT_EQ(out.finished, !box) << out.target;
            shown[errors.isEmpty() ? std::string("-") : errors.join(QStringLiteral(", ")).toStdString()]
                .push_back(n);
        }
        std::cout << (again ? "Next again, " : "Next first, ") << k.name << " n=1.." << count << ":";
        for (const auto& [what, ns] : shown)
            std::cout << " [" << what << "] x" << ns.size();
        std::cout << std::endl;
    }
};

TEST_P(NextFaultsTest, FirstPress)
{
    runAll(false);
}

TEST_P(NextFaultsTest, PressAgain)
{
    runAll(true);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NextFaultsTest, ::testing::ValuesIn(kKinds),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });
