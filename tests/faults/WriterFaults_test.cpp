#include "faults/WriterRoad.h"

#include "core/RandomNames.h"
#include "platform/FileSystem.h"

using core::Collection;
using core::Entry;
using core::MainWindowFields;
using core::payamText;
using core::Session;

using platform::FileOperation;

// Make file over the writer road's collection.
class WriterFaultsTest : public FaultRoadTest, public ::testing::WithParamInterface<KindCase> {
protected:
    void SetUp() override
    {
        FaultRoadTest::SetUp();
        road.makeDrive();
        onQuestion = [](const QString&) { return true; }; // a collection file left by a fault goes
        useRoad([this] { prepare(); }, [this] { written = road.makeFile(); }, [this] { return written; });
        // An inline picture that cannot be copied: its page keeps the text the routine built (68)
        // and the writing goes on.
        mayDiffer([](const std::string& target, const std::string& relative) {
            return target == "out/IMG/a.jpg" && relative == "out/TXT/P0000000000003.htm";
        });
        secondTryChecked([this](const DriveState&, const DriveState& second) {
            EXPECT_EQ(road.told(second).join(QStringLiteral("\n")).toStdString(),
                road.told(clean().drive).join(QStringLiteral("\n")).toStdString());
            EXPECT_EQ(road.indexLines(second), road.indexLines(clean().drive));
        });
    }
    void TearDown() override
    {
        core::setNameSource(nullptr);
        FaultRoadTest::TearDown();
    }

    void prepare()
    {
        road.prepare();
        written = false;
    }

    void runMakeFile(const char* road);

    WriterRoad road { QStringLiteral("C:\\out") };
    bool written = false;
};

void WriterFaultsTest::runMakeFile(const char* name)
{
    const KindCase& k = GetParam();
    ASSERT_TRUE(
        cleanCount(k.kind) >= 0 && clean().boxes == QStringList { payamText(4) } && clean().errors.isEmpty());
    const QString description = QString::fromUtf8(k.description);
    runEveryCase(name, k, [&](const FaultOutcome& out) {
        QStringList errors;
        if (out.target == "out/IMG/a.jpg")
            errors << QStringLiteral("68 (") + description + QStringLiteral(")"); // the page goes on
        else if (!isLog(out.target))
            errors << QStringLiteral("57 (") + description + QStringLiteral(")"); // the run ends
        // A failure that ends the run is only logged: no message 4, the window stays for another try.
        const bool ends = errors.value(0).startsWith(QStringLiteral("57 "));
        EXPECT_EQ(out.errors, errors) << out.target;
        EXPECT_EQ(out.boxes, ends ? QStringList {} : QStringList { payamText(4) }) << out.target;
        EXPECT_EQ(out.finished, !ends) << out.target;
        return errors.isEmpty() ? std::string("- (4)") : errors.join(QStringLiteral(", ")).toStdString();
    });
}

TEST_P(WriterFaultsTest, MakeFile)
{
    runMakeFile("Make file");
}

// The same collection written a second time, the user answering Yes to its replacement.
TEST_P(WriterFaultsTest, MakeFileAgain)
{
    useRoad(
        [this] {
            prepare();
            ASSERT_TRUE(road.makeFile());
            written = false;
            boxes.clear();
        },
        [this] { written = road.makeFile(); }, [this] { return written; });
    // The collection file the user agreed to replace may be gone, or begun again, whatever fails.
    mayDiffer(
        [](const std::string&, const std::string& relative) { return relative == "out/_xml/aTitle1.xml"; });
    runMakeFile("Make file again, Yes");
}

INSTANTIATE_TEST_SUITE_P(Kinds, WriterFaultsTest, ::testing::ValuesIn(kFaultKinds),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });
