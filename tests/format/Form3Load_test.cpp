/*
 * Follows the window from loading through showing, repainting and coming back to closing. Its
 * inputs live in the main window (the constants list, the input folder and the combo of
 * collections), so a test sets them before the step that reads them. Start-up is a chain of steps
 * in which a short constants list ends the chain, while a missing folder does not. NameNevis turns
 * the selected combo line into row letter, number and caption, and events of the window bring
 * about the same reading again. Errors show up as log lines, so many checks compare the log as a
 * whole.
 */
#include "Form3Fixture.h"

#include "core/Marks.h"
#include "platform/FileSystem.h"
#include "platform/widgets/RichTextBox.h"

#include <QCheckBox>
#include <QExposeEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

#include <functional>

using core::OutputConstants;
using core::payamText;
using core::RLM;
using core::ZWNJ;

class Form3LoadTest : public Form3Test { };

TEST_F(Form3LoadTest, StartUpFillsTheMembersAndLogs)
{
    Form3& f = openFormat();
    // Comparing the whole list also proves that no step failed, since an error would add a line.
    EXPECT_EQ(logTexts(),
        QStringList(
            { QStringLiteral("Format started."), QStringLiteral("Geting files in the directory...") }));
    EXPECT_TRUE(boxes.empty());

    const QStringList fields = main().session.Vintra().split(QChar('|'));
    // Stops the test when the main window's list does not have the eight parts that the comparison
    // below needs.
    ASSERT_EQ(fields.size(), 8);
    const OutputConstants& c = f.session.outputConstants();
    // The order matters here: the first part belongs to the text folder, the last to the page
    // extension, and swapping two members would fail.
    EXPECT_EQ(QStringList({ c.TextFolderName, c.XmlFolderName, c.IndexFileName, c.PageTitleTag, c.PageTextTag,
                  c.IdentityTextTag, c.CreditElement, c.PageExtension }),
        fields);
    // The combo line that openFormat sets by default ends in (b3), which splits into letter b and
    // number 3; the caption gives both in words.
    EXPECT_EQ(f.model.RowLetter, QStringLiteral("b"));
    EXPECT_EQ(f.model.CollectionNumber, QStringLiteral("3"));
    EXPECT_EQ(f.BookLabel->text(), QStringLiteral("عنوان مجموعه سوم در رديف دوم:"));
    EXPECT_EQ(f.model.MainTitleMarker, QStringLiteral(">>> تيتر اصلي"));
    EXPECT_EQ(f.model.EndTitleMarker, QStringLiteral(">>> پايان تيتر"));
    EXPECT_EQ(f.model.IdentityTitle, QStringLiteral("شناسنامه"));
    EXPECT_FALSE(f.model.CollectionGalleryMode);
    EXPECT_EQ(f.model.EntryCount, 0);
    EXPECT_EQ(f.model.MainTitleDepth, 0);
    EXPECT_EQ(f.model.InlinePictureCount, 0);
    EXPECT_TRUE(f.Chek->isChecked());
    EXPECT_TRUE(f.Fso);
    EXPECT_FALSE(f.windowIcon().isNull()); // the program's icon
    // The picture template of the Resources folder, read as ANSI text.
    EXPECT_EQ(f.ImgT, platform::decodeAnsi(readBytes(QStringLiteral("C:\\prog\\Resources\\img.bin"))));

    // The three sample texts, in the order the folder lists them.
    QStringList expected;
    // The order comes from the same folder listing that FileSystem gives, because the test itself
    // has no say in how files are ordered.
    for (const QString& n : platform::FileSystem().folderFiles(QStringLiteral("C:\\prog\\Resources")))
        if (n.endsWith(QStringLiteral(".TXT"), Qt::CaseInsensitive))
            expected << n;
    QStringList listed;
    for (int i = 0; i < f.books->count(); ++i)
        listed << f.books->item(i)->text();
    // Checked apart from the comparison, so that two empty lists cannot pass as equal.
    EXPECT_EQ(listed.size(), 3);
    EXPECT_EQ(listed, expected);

    // Every line of the working text is right-aligned, the caret at the start.
    for (QTextBlock b = f.matn->document()->begin(); b.isValid(); b = b.next())
        EXPECT_TRUE(b.blockFormat().alignment() & Qt::AlignRight) << b.blockNumber();
    EXPECT_EQ(f.matn->selStart(), 0);
    EXPECT_EQ(f.matn->selLength(), 0);
}

TEST_F(Form3LoadTest, PictureTemplateIsReadAsAnsi)
{
    // "{\rtf1 " then the Persian letters sin, lam and a blank in Windows-1256.
    writeBytes(QStringLiteral("C:\\prog\\Resources\\img.bin"), QByteArray("{\\rtf1 \xD3\xE1 }"));
    // ImgT is filled while the window loads, so the file has to be in place before this call.
    Form3& f = openFormat();
    EXPECT_EQ(f.ImgT, QStringLiteral("{\\rtf1 سل }"));
}

TEST_F(Form3LoadTest, ShortConstantsListStopsStartUpWithError60)
{
    // Two parts instead of eight, set before loading. Parts are stored one after the other, so the
    // first two are kept and the third raises the error.
    main().session.setVintra(QStringLiteral("TXT|_xml"));
    Form3& f = openFormat();
    const OutputConstants& c = f.session.outputConstants();
    // The line about getting files is absent: the error ends start-up before the list is filled.
    EXPECT_EQ(logTexts(),
        QStringList(
            { QStringLiteral("Format started."), errorLine(60, QStringLiteral("Subscript out of range")) }));
    EXPECT_EQ(c.TextFolderName, QStringLiteral("TXT"));
    EXPECT_EQ(c.XmlFolderName, QStringLiteral("_xml"));
    EXPECT_TRUE(c.IndexFileName.isEmpty());
    // The later steps did not run, the window is there all the same.
    EXPECT_FALSE(f.Chek->isChecked());
    EXPECT_FALSE(f.Fso);
    EXPECT_EQ(f.books->count(), 0);
    // The error stays inside start-up, so the caller still gets a loaded window from Forms.
    EXPECT_TRUE(Forms::hasForm3());
}

TEST_F(Form3LoadTest, CollectionCaptionFollowsTheCombo)
{
    Form3& f = openFormat();
    // The letter and number come from the code in brackets. The case a10 makes sure that a number
    // of two digits is read whole.
    const struct {
        QString line;
        QString row;
        QString number;
        QString caption;
    } cases[] = {
        { comboLine(QStringLiteral("اول"), QStringLiteral("اول"), QStringLiteral("a1")), QStringLiteral("a"),
            QStringLiteral("1"), QStringLiteral("عنوان مجموعه اول در رديف اول:") },
        { comboLine(QStringLiteral("دوم"), QStringLiteral("سوم"), QStringLiteral("b3")), QStringLiteral("b"),
            QStringLiteral("3"), QStringLiteral("عنوان مجموعه سوم در رديف دوم:") },
        { comboLine(QStringLiteral("اول"), QStringLiteral("دهم"), QStringLiteral("a10")), QStringLiteral("a"),
            QStringLiteral("10"), QStringLiteral("عنوان مجموعه دهم در رديف اول:") },
        { comboLine(QStringLiteral("سوم"), QStringLiteral("دوم"), QStringLiteral("c2")), QStringLiteral("c"),
            QStringLiteral("2"), QStringLiteral("عنوان مجموعه دوم در رديف سوم:") },
    };
    for (const auto& c : cases) {
        // The tested line stands second and is selected with index 1. Code that took the first
        // line instead would report a1 and fail for b3, a10 and c2.
        setCombo({ QStringLiteral("رديف اول -> مجموعه اول  (a1)"), c.line }, 1);
        f.NameNevis();
        EXPECT_EQ(f.model.RowLetter, c.row) << c.line.toStdString();
        EXPECT_EQ(f.model.CollectionNumber, c.number) << c.line.toStdString();
        EXPECT_EQ(f.BookLabel->text(), c.caption) << c.line.toStdString();
    }
    EXPECT_EQ(logTexts().size(), 2); // only the start-up lines: no errors
}

TEST_F(Form3LoadTest, CollectionElevenFailsAfterTheMembersChanged)
{
    Form3& f = openFormat();
    const QString before = f.BookLabel->text();
    clearLog();
    // The code c11 can be split, but no caption can be made for an eleventh collection. The
    // failure therefore comes after letter and number are stored.
    setCombo({ comboLine(QStringLiteral("سوم"), QStringLiteral("يازدهم"), QStringLiteral("c11")) });
    f.NameNevis();
    EXPECT_EQ(logTexts(), QStringList({ errorLine(61, QStringLiteral("Subscript out of range")) }));
    EXPECT_EQ(f.model.RowLetter, QStringLiteral("c"));
    EXPECT_EQ(f.model.CollectionNumber, QStringLiteral("11"));
    // Model and caption disagree after this error: the model says c and 11, the label still names
    // the collection before it.
    EXPECT_EQ(f.BookLabel->text(), before);

    // A line without its code changes nothing.
    clearLog();
    // Without a code in brackets the reading fails before anything is stored, so c and 11 remain
    // from the step above.
    setCombo({ QStringLiteral("رديف دوم -> مجموعه سوم") });
    f.NameNevis();
    EXPECT_EQ(
        logTexts(), QStringList({ errorLine(61, QStringLiteral("Invalid procedure call or argument")) }));
    EXPECT_EQ(f.model.RowLetter, QStringLiteral("c"));
    EXPECT_EQ(f.model.CollectionNumber, QStringLiteral("11"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Form3LoadTest, EmptyComboEndsTheCollections)
{
    // An empty combo is not an error but the end of the work: the label says so, and letter and
    // number stay as empty as they were.
    Form3& f = openFormat(QStringLiteral("C:\\prog\\Resources"), {});
    EXPECT_EQ(f.BookLabel->text(), QStringLiteral("پايان مجموعه") + RLM + QStringLiteral("ها!") + RLM);
    EXPECT_TRUE(f.model.RowLetter.isEmpty());
    EXPECT_TRUE(f.model.CollectionNumber.isEmpty());

    setCombo({ comboLine(QStringLiteral("اول"), QStringLiteral("دوم"), QStringLiteral("a2")) });
    f.NameNevis();
    setCombo({});
    // With the combo empty, NameNevis leaves the values of the last line it read, here a and 2.
    f.NameNevis();
    EXPECT_EQ(f.model.RowLetter, QStringLiteral("a")); // kept
    EXPECT_EQ(f.model.CollectionNumber, QStringLiteral("2"));
}

TEST_F(Form3LoadTest, CaptionIsRefreshedWhenTheWindowIsShownAndResized)
{
    Form3& f = openFormat();
    // Changed after loading, so the caption from start-up is out of date until showing the window
    // reads the combo again.
    setCombo({ comboLine(QStringLiteral("اول"), QStringLiteral("دوم"), QStringLiteral("a2")) });
    f.show();
    settle();
    EXPECT_EQ(f.BookLabel->text(), QStringLiteral("عنوان مجموعه دوم در رديف اول:"));

    setCombo({ comboLine(QStringLiteral("سوم"), QStringLiteral("اول"), QStringLiteral("c1")) });
    // The window grows here, because one made smaller than its load size would be set back.
    f.resize(f.width() + 20, f.height() + 20);
    settle();
    EXPECT_EQ(f.BookLabel->text(), QStringLiteral("عنوان مجموعه اول در رديف سوم:"));
    EXPECT_EQ(f.model.RowLetter, QStringLiteral("c"));
    EXPECT_EQ(logTexts().size(), 2);
}

TEST_F(Form3LoadTest, OnlyRepaintsOfTheWindowItselfRereadTheCombo)
{
    Form3& f = openFormat();
    f.show();
    settle();
    setCombo({ comboLine(QStringLiteral("اول"), QStringLiteral("اول"), QStringLiteral("a1")) });
    // Makes readings countable: with no line selected a reading logs error 61, whereas an emptied
    // combo would pass without a log line.
    main().dataName->setCurrentIndex(-1); // lines but none selected: each reading fails
    clearLog();
    f.Com[0]->update(); // a control repainting itself
    f.BookLabel->update();
    settle();
    EXPECT_TRUE(logTexts().isEmpty());
    // The log holds exactly one error afterwards, so one repaint of the window means one reading.
    f.update();
    settle();
    EXPECT_EQ(
        logTexts(), QStringList({ errorLine(61, QStringLiteral("Invalid procedure call or argument")) }));
}

TEST_F(Form3LoadTest, FileListTakesTxtInAnyCaseOnly)
{
    // Three names end in .txt in some mix of cases. The other two have no ending, or .txt in the
    // middle only, and must be left out.
    for (const char* name : { "x.TXT", "b.txt", "c.Txt", "notes", "z.txt.old" })
        writeBytes(QStringLiteral("C:\\in\\") + QString::fromLatin1(name), QByteArray("a"));
    Form3& f = openFormat(QStringLiteral("C:\\in"));
    QStringList expected;
    // Picks the expected names one by one instead of testing the ending, so that a mistake in the
    // ending rule cannot hide in the expectation as well.
    for (const QString& n : platform::FileSystem().folderFiles(QStringLiteral("C:\\in")))
        if (n == QStringLiteral("x.TXT") || n == QStringLiteral("b.txt") || n == QStringLiteral("c.Txt"))
            expected << n;
    QStringList listed;
    for (int i = 0; i < f.books->count(); ++i)
        listed << f.books->item(i)->text();
    EXPECT_EQ(listed, expected);
    // FileList returns the number of texts it listed, and calling it a second time has to clear
    // the rows from loading first.
    EXPECT_EQ(f.FileList(), 3);
    EXPECT_EQ(f.books->count(), 3); // listed afresh, not appended
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Form3LoadTest, EmptyFolderGivesMessageOne)
{
    makeFolder(QStringLiteral("C:\\empty"));
    // The folder does hold a file, just not a text, so the message depends on the texts found and
    // not on whether the folder is empty.
    writeBytes(QStringLiteral("C:\\empty\\readme.md"), QByteArray("a"));
    Form3& f = openFormat(QStringLiteral("C:\\empty"));
    EXPECT_EQ(f.books->count(), 0);
    // Asserted because boxes[0] is read next.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, payamText(1));
    EXPECT_EQ(boxes[0].title, QStringLiteral("Darvenk"));
    EXPECT_EQ(logTexts(),
        QStringList({ QStringLiteral("Format started."), QStringLiteral("Geting files in the directory..."),
            QStringLiteral("Payam number 1 displayed.") }));
}

TEST_F(Form3LoadTest, MissingFolderGivesError64AndNoMessage)
{
    // This folder is not created. A missing folder gives a logged error and no message box, unlike
    // a folder without texts, which gives message 1.
    Form3& f = openFormat(QStringLiteral("C:\\nowhere"));
    EXPECT_EQ(f.books->count(), 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(logTexts(),
        QStringList({ QStringLiteral("Format started."), QStringLiteral("Geting files in the directory..."),
            errorLine(64, QStringLiteral("Path not found")) }));
    // Start-up went on after the list.
    EXPECT_EQ(f.model.IdentityTitle, QStringLiteral("شناسنامه"));
}

TEST_F(Form3LoadTest, ClosingUnloadsAndTheNextLoadListsAfresh)
{
    writeBytes(QStringLiteral("C:\\in\\a.txt"), QByteArray("a"));
    Form3& f = openFormat(QStringLiteral("C:\\in"));
    f.show();
    settle();
    EXPECT_EQ(f.books->count(), 1);
    clearLog();
    f.close();
    EXPECT_EQ(logTexts(), QStringList({ QStringLiteral("Format ended.") }));
    // Forms lets go of the window as soon as it closes, before the object itself is deleted, so
    // the next form3() call loads a new one.
    EXPECT_FALSE(Forms::hasForm3());
    // Runs waiting deleteLater() calls, which processEvents() leaves pending. The reference f must
    // not be used from here on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    writeBytes(QStringLiteral("C:\\in\\b.txt"), QByteArray("b"));
    clearLog();
    Form3& again = Forms::form3();
    // The second file was written after the first load, so a count of 2 means that the folder was
    // read again.
    EXPECT_EQ(again.books->count(), 2);
    EXPECT_EQ(logTexts().first(), QStringLiteral("Format started."));
}

TEST_F(Form3LoadTest, DoSlashIsStrict)
{
    Form3& f = openFormat();
    // A backslash is added unless the text already ends in one; whether the text is a real path
    // plays no part.
    EXPECT_EQ(f.DoSlash(QStringLiteral("C")), QStringLiteral("C\\"));
    EXPECT_EQ(f.DoSlash(QStringLiteral("Data")), QStringLiteral("Data\\"));
    EXPECT_EQ(f.DoSlash(QStringLiteral("C:\\")), QStringLiteral("C:\\"));
    // An empty path has no last character to test, so the call throws instead of returning a lone
    // backslash.
    EXPECT_ANY_THROW(f.DoSlash(QString()));
}

TEST_F(Form3LoadTest, ControlsCarryTheirTextsAndMarks)
{
    Form3& f = openFormat();
    // Builds the expected hint for a function key, so tip(6) starts with F6. Com[12], Com[1] and
    // Com[13] share that key.
    auto tip
        = [](int key) { return QStringLiteral("F%1 :كليد ميان").arg(key) + ZWNJ + QStringLiteral("بر"); };
    const struct {
        QWidget* w;
        QString text;
        QString tooltip;
    } cases[] = {
        { f.Label1, QStringLiteral("متن") + ZWNJ + QStringLiteral("هاي ورودي:"), {} },
        { f.Com[12], QStringLiteral("ايجاد گالري تصوير"), tip(6) },
        { f.Label3, QStringLiteral("عناوين فهرست:"), {} },
        { f.Com[0], QStringLiteral("عنوان"), tip(5) },
        { f.Com[1], QStringLiteral("شناسنامه"), tip(6) },
        { f.Com[2], QStringLiteral("تيتر"), tip(2) },
        { f.Com[3], QStringLiteral("متن مرتبط"), tip(3) },
        { f.Com[4], QStringLiteral("حذف متن"), tip(11) },
        { f.Com[5], QStringLiteral("( )"), {} },
        { f.Com[8], QStringLiteral("؛"), {} },
        { f.Com[9], QStringLiteral("تيتر اصلي (0)") + RLM, tip(1) },
        { f.Com[10], QStringLiteral("پايان"), tip(4) },
        { f.Com[11], QStringLiteral("ساخت فايل"), {} },
        { f.Chek, QStringLiteral("با حذف"), tip(7) },
        { f.HazC[12], QStringLiteral("<<<"), {} },
        { f.P22,
            QStringLiteral("حذف تمامي پاراگراف") + ZWNJ + QStringLiteral("ها و ايجاد پاراگراف بر اساس")
                + QString(11, QChar(' ')) + QStringLiteral("كلمه در هر سطر"),
            {} },
        { f.chnd, QStringLiteral("22"), QStringLiteral("از 10 تا 30") + RLM },
        { f.HazP, QStringLiteral("با حذف پاراگراف") + RLM + QStringLiteral("هاي اصلي"), {} },
        { f.Noghte, QStringLiteral("همراه با درج پاراگراف پس از علائم نگارشي «. - ؟ - !»"), {} },
        { f.ShPath, QStringLiteral("C:\\windows\\system32"), {} },
        { f.SelAll, QStringLiteral("انتخاب همه"), {} },
        { f.Com[13], QStringLiteral("ساخت گالري از تصاوير انتخاب شده"), tip(6) },
        { f.Label14[4], QStringLiteral("عنوان تصوير:"), {} },
        { f.IMJ[4], QStringLiteral("*.jpg"), {} },
        { f.IMC[4], QStringLiteral("انتخاب تصوير"), {} },
    };
    for (const auto& c : cases) {
        QString text;
        // QWidget has no text() of its own, so the widget is tried as button, label and line edit
        // in turn. One of another kind would leave text empty and fail, since the table has no
        // empty text.
        if (auto* b = qobject_cast<QAbstractButton*>(c.w))
            text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(c.w))
            text = l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(c.w))
            text = e->text();
        EXPECT_EQ(text, c.text) << c.w->metaObject()->className() << " " << c.text.toStdString();
        EXPECT_EQ(c.w->toolTip(), c.tooltip) << c.text.toStdString();
    }
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Format data"));
    EXPECT_TRUE(f.bname->text().isEmpty());
    EXPECT_EQ(f.bindex->count(), 0);
}

TEST_F(Form3LoadTest, InstructionTextHasItsMarks)
{
    Form3& f = openFormat();
    const QStringList lines = f.matn->text().split(QStringLiteral("\r\n"));
    // The last break leaves an empty fifth piece, and the checks below index up to lines[4].
    ASSERT_EQ(lines.size(), 5); // four lines, each followed by a break
    EXPECT_TRUE(lines[4].isEmpty());
    // Line 1: the verb carries the mark, two blanks after the ninth word, one blank at the end.
    EXPECT_TRUE(lines[0].startsWith(
        QStringLiteral("متن در اين محل نمايش داده مي") + RLM + QStringLiteral("شود و شما  پس از")));
    // Two blanks in a row enclose an empty section. Sections count from 0, so number 9 is the gap
    // right behind the ninth word.
    EXPECT_EQ(lines[0].section(QChar(' '), 9, 9), QString());
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("بخش را ")));
    // Together with the check above this means exactly one blank at the end.
    EXPECT_FALSE(lines[0].endsWith(QStringLiteral("  ")));
    EXPECT_EQ(lines[0].count(RLM), 1);
    EXPECT_EQ(lines[1],
        QStringLiteral("انتخاب مي") + RLM + QStringLiteral("كنيد و در نهايت تمام متن قطعه قطعه خواهد شد!")
            + RLM);
    EXPECT_EQ(lines[2],
        QStringLiteral("براي ويرايش متن انتخاب شده، روي عنوان آن در فهرست عناوين كليك كنيد.") + RLM);
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("براي ايجاد گالري دو راه وجود دارد؛ يك مجموعه")));
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral("آن را به گالري تبديل نماييد.") + RLM));
    // A single mark in the line, and the check above places it at the very end, so none stands
    // inside the sentence.
    EXPECT_EQ(lines[3].count(RLM), 1);
}

TEST_F(Form3LoadTest, StatesFontsAndDirectionsAtStart)
{
    Form3& f = openFormat();
    f.show();
    settle();
    EXPECT_FALSE(f.Frame4->isVisible());
    // isHidden() asks for the control's own state; isVisible() would also be false merely because
    // a parent is hidden.
    EXPECT_TRUE(f.SelAll->isHidden());
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_FALSE(f.Timer2->isActive());
    EXPECT_EQ(f.Timer1->interval(), 100);
    EXPECT_TRUE(f.HazP->isChecked());
    EXPECT_TRUE(f.Noghte->isChecked());
    EXPECT_FALSE(f.P22->isChecked());
    EXPECT_FALSE(f.IMC[0]->isChecked());
    // A window of its own: no owner, and no kind of window (tool, dialog) that a window manager
    // keeps above the main window.
    EXPECT_EQ(f.windowType(), Qt::Window);
    // The native window exists once the window has been shown; without it the two checks below
    // would follow a null pointer.
    ASSERT_NE(f.windowHandle(), nullptr);
    EXPECT_EQ(f.windowHandle()->transientParent(), nullptr);
    EXPECT_EQ(f.windowHandle()->type(), Qt::Window);
    EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    EXPECT_EQ(f.Label1->font().family(), QStringLiteral("Tahoma"));
    EXPECT_DOUBLE_EQ(f.Label1->font().pointSizeF(), 8.25);
    EXPECT_DOUBLE_EQ(f.books->font().pointSizeF(), 8.25);
    EXPECT_DOUBLE_EQ(f.IMN[2]->font().pointSizeF(), 8.25);
    EXPECT_DOUBLE_EQ(f.SelAll->font().pointSizeF(), 6.75);
    EXPECT_DOUBLE_EQ(f.matn->font().pointSizeF(), 9.75);

    for (QWidget* w : std::initializer_list<QWidget*> { f.Label1, f.BookLabel, f.Label3, f.bname, f.bindex,
             f.chnd, f.HazP, f.Noghte, f.P22, f.IMC[0], f.Label14[3], f.IMN[4], f.Chek })
        EXPECT_EQ(w->layoutDirection(), Qt::RightToLeft) << w->metaObject()->className();
    for (QWidget* w : std::initializer_list<QWidget*> { f.books, f.ShPath, f.IMJ[0], f.matn, f.Com[0] })
        EXPECT_EQ(w->layoutDirection(), Qt::LeftToRight) << w->metaObject()->className();
    // In a right-to-left widget Qt mirrors AlignRight to the left side. AlignAbsolute switches
    // that off, so both flags have to be there.
    EXPECT_EQ(f.bname->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight | Qt::AlignAbsolute);
    EXPECT_EQ(f.chnd->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(f.IMJ[1]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight | Qt::AlignAbsolute);
}

// Coming back to the window redraws it from its stored image, with no paint of its own: the
// caption is read afresh all the same when it is activated, uncovered or restored.
TEST_F(Form3LoadTest, CaptionIsRefreshedWhenTheWindowComesBack)
{
    Form3& f = openFormat();
    f.show();
    settle();
    // A second top-level window that takes the activation away, so that f has something to come
    // back from.
    QWidget other;
    auto activate = [](QWidget& w) {
        w.show();
        w.activateWindow();
        for (int i = 0; i < 100 && !w.isActiveWindow(); ++i)
            QApplication::processEvents();
        // A failed ASSERT leaves just this lambda, not the test, which then goes on to the caption
        // checks.
        ASSERT_TRUE(w.isActiveWindow());
    };
    // Each case names a combo line that differs from the one before it, so the caption has to
    // change three times, from b3 by way of a2 and c1 to b2.
    const struct {
        const char* how;
        QString line, caption;
        std::function<void()> leave, comeBack;
    } cases[] = {
        { "activated", comboLine(QStringLiteral("اول"), QStringLiteral("دوم"), QStringLiteral("a2")),
            QStringLiteral("عنوان مجموعه دوم در رديف اول:"), [&] { activate(other); }, [&] { activate(f); } },
        { "uncovered", comboLine(QStringLiteral("سوم"), QStringLiteral("اول"), QStringLiteral("c1")),
            QStringLiteral("عنوان مجموعه اول در رديف سوم:"), [&] { activate(other); },
            [&] {
                // An expose event sent straight to the native window stands for uncovering. The
                // other window keeps the activation, so this case does not rest on activating f.
                QExposeEvent uncovered { QRegion(f.rect()) };
                QApplication::sendEvent(f.windowHandle(), &uncovered);
            } },
        { "restored", comboLine(QStringLiteral("دوم"), QStringLiteral("دوم"), QStringLiteral("b2")),
            QStringLiteral("عنوان مجموعه دوم در رديف دوم:"), [&] { f.showMinimized(); },
            [&] { f.showNormal(); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        c.leave();
        settle();
        // The combo changes while the window is away, and settle() gives an early reading the
        // chance to happen.
        setCombo({ c.line });
        settle();
        // If the caption were already new, coming back would prove nothing, so the test ends here
        // in that case.
        ASSERT_NE(f.BookLabel->text(), c.caption);
        c.comeBack();
        settle();
        EXPECT_EQ(f.BookLabel->text(), c.caption);
    }
    EXPECT_EQ(f.model.RowLetter, QStringLiteral("b"));
    EXPECT_EQ(f.model.CollectionNumber, QStringLiteral("2"));
    // The log was not cleared, so these are the two start-up lines, and all the readings in
    // between went without an error.
    EXPECT_EQ(logTexts().size(), 2); // no errors
}
