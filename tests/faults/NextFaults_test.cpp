#include "faults/FaultRoad.h"

#include "Forms.h"
#include "app/Form1.h"
#include "format/Form3.h"

#include <QPushButton>
#include <QRegularExpression>

using platform::FileOperation;

namespace {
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
    { FileOperation::Rename, "prog/Data/IMG/aTitle1.jpg", { QStringLiteral("101 (%1)") } },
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
        ASSERT_TRUE(cleanCount(GetParam().kind) >= 0 && clean().boxes.isEmpty() && clean().errors.isEmpty()
            && clean().finished);
        const QString description = QString::fromUtf8(GetParam().description);
        runEveryCase(
            again ? "Next, second press" : "Next, first press", GetParam(), [&](const FaultOutcome& out) {
                const QStringList errors = expectedErrors(GetParam().kind, out.target, description);
                EXPECT_EQ(out.errors, errors) << out.target;
                const bool box = !errors.filter(QRegularExpression(QStringLiteral("^101 "))).isEmpty();
                EXPECT_EQ(out.boxes, box ? QStringList { core::payamText(101) } : QStringList {})
                    << out.target;
                // A failure the user is told of ends Next before the Format data window; another does not.
                if (!again)
                    EXPECT_EQ(out.finished, !box) << out.target;
                return errors.isEmpty() ? std::string("-") : errors.join(QStringLiteral(", ")).toStdString();
            });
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

INSTANTIATE_TEST_SUITE_P(Kinds, NextFaultsTest, ::testing::ValuesIn(kFaultKinds),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });
