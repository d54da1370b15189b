#include "faults/FaultRoad.h"

#include "Forms.h"
#include "app/Form1.h"
#include "platform/FileSystem.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

using core::payamText;

using platform::FileOperation;

namespace {
const QString kData = QStringLiteral("C:\\prog\\Data\\");

// The export root's number, which each export takes anew.
std::string unnumbered(const std::string& path)
{
    return QString::fromStdString(path)
        .replace(QRegularExpression(QStringLiteral("^prog/Export/Export \\d+")),
            QStringLiteral("prog/Export/Export #"))
        .toStdString();
}
}

// Output with printing on, over an output build folder with a text page and a picture, into the
// default software path beside the program.
class ExportFaultsTest : public FaultRoadTest, public ::testing::WithParamInterface<KindCase> {
protected:
    void SetUp() override
    {
        FaultRoadTest::SetUp();
        for (const char* sub : { "TXT", "_xml", "IMG", "FlashIMG" })
            makeFolder(kData + QString::fromUtf8(sub));
        writeBytes(kData + QStringLiteral("TXT\\NAME0000000001.htm"),
            platform::encodeUnicode(QStringLiteral(
                "<pgTitle>عنوان</pgTitle>\r\n<pgMain>متن <img src=\"IMG/NAME0000000002.jpg\"></pgMain>\r\n")));
        writeBytes(kData + QStringLiteral("IMG\\NAME0000000002.jpg"),
            readBytes(QStringLiteral("C:\\prog\\Resources\\MyBook.jpg")));
        writeBytes(kData + QStringLiteral("_xml\\Index.xml"),
            platform::encodeUnicode(QStringLiteral("<strings>\r\n")));
        useRoad([] { Forms::form1().Pcheck->setChecked(true); }, [] { Forms::form1().Command10->click(); },
            [this] { return !boxes.empty() && boxes.back().text == payamText(29); });
        // The second try makes the next root: it holds what the clean run's root holds, and
        // beside the roots everything is as the clean run leaves it.
        secondTryChecked([this](const DriveState& faulted, const DriveState& second) {
            const auto inRoot = [](const std::string& p) { return p.rfind("prog/Export/Export ", 0) == 0; };
            std::map<std::string, std::optional<QByteArray>> made, clean, besideMade, besideClean;
            for (const auto& [relative, bytes] : second.entries)
                if (isLog(relative))
                    continue;
                else if (!inRoot(relative))
                    besideMade[relative] = bytes;
                else if (!faulted.entries.count(relative))
                    made[unnumbered(relative)] = bytes;
            for (const auto& [relative, bytes] : this->clean().drive.entries)
                if (!isLog(relative))
                    (inRoot(relative) ? clean[unnumbered(relative)] : besideClean[relative]) = bytes;
            EXPECT_TRUE(made == clean) << "the second try's export root";
            EXPECT_TRUE(besideMade == besideClean) << "the second try, beside the export roots";
        });
    }
};

TEST_P(ExportFaultsTest, OutputWithPrinting)
{
    const KindCase& k = GetParam();
    ASSERT_TRUE(cleanCount(k.kind) >= 0 && clean().boxes == QStringList { payamText(29) }
        && clean().errors.isEmpty());
    const QString description = QString::fromUtf8(k.description);
    runEveryCase("Output", k, [&](const FaultOutcome& out) {
        QStringList boxes { payamText(29) };
        QStringList errors;
        if (k.kind == FileOperation::MakeFolder && out.target == "prog/Export") {
            // The default software path that cannot be made: the Output button's own trap.
            boxes = QStringList { payamText(102) };
            errors = QStringList { QStringLiteral("102 (") + description + QStringLiteral(")") };
        } else if (out.target.rfind("prog/Export/", 0) == 0
            || (k.kind == FileOperation::List && out.target.rfind("prog/Data/", 0) == 0)) {
            // Anything of the export itself: message 28 alone, and no error line.
            boxes = QStringList { payamText(28) };
        }
        // Otherwise the log, the settings or the package media, saved without a word.
        EXPECT_EQ(out.boxes, boxes) << out.target;
        EXPECT_EQ(out.errors, errors) << out.target;
        return errors.isEmpty() ? (boxes[0] == payamText(29) ? std::string("- (29)") : std::string("28"))
                                : errors.join(QStringLiteral(", ")).toStdString();
    });
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExportFaultsTest, ::testing::ValuesIn(kFaultKinds),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });
