/*
 * Fills the model and the widgets of the loaded window by hand, calls ResetA, IndexEmpty or BeBor
 * directly, and reads back model, widgets and log. openFormat clears the log before loading, so a
 * test starts with the window's own start-up lines in it until clearLog drops them.
 */
#include "Form3Fixture.h"

#include <QPushButton>

using core::Collection;
using core::Entry;

class Form3EntriesTest : public Form3Test { };

TEST_F(Form3EntriesTest, ResetAEmptiesTheModelAndTheIndexList)
{
    Form3& f = openFormat();
    Collection& m = f.model;
    m.EntryCount = 3;
    m.MainTitleDepth = 2;
    m.InlinePictureCount = 5;
    m.EditedEntry = 1;
    m.LastMainTitle = QStringLiteral("فصل");
    m.CollectionGalleryMode = true;
    // The last index is used for entry, gallery picture and inline picture, so a reset that stops
    // one short leaves a value behind.
    Entry& e = m.entry(Collection::MaxEntries - 1);
    e.title = QStringLiteral("t");
    e.text = QStringLiteral("x");
    e.file = e.sound = e.film = e.background = QStringLiteral("C:\\a");
    e.isGallery = true;
    m.gallerySlot(2, Collection::MaxGalleryPictures - 1).path = QStringLiteral("Removed");
    m.gallerySlot(-1, 4).title = QStringLiteral("g");
    m.inlinePicturePath(Collection::MaxInlinePictures - 1) = QStringLiteral("C:\\p.jpg");
    f.bname->setText(QStringLiteral("عنوان"));
    m.insertIndexLine(0, QStringLiteral("a   =>   b"));
    m.insertIndexLine(1, QStringLiteral("c   =>   d"));
    f.Com[9]->setText(QStringLiteral("تيتر اصلي (2)"));

    f.ResetA();

    // The caption set above had a 2 and no closing mark, so this match shows that ResetA writes it
    // anew.
    EXPECT_EQ(f.Com[9]->text(), QStringLiteral("تيتر اصلي (0)") + QChar(0x200F));
    EXPECT_EQ(m.EntryCount, 0);
    EXPECT_EQ(m.MainTitleDepth, 0);
    EXPECT_EQ(m.InlinePictureCount, 0);
    EXPECT_TRUE(f.bname->text().isEmpty());
    EXPECT_EQ(f.bindex->count(), 0);
    EXPECT_TRUE(m.indexLines().isEmpty());
    EXPECT_EQ(m.usedEntries(), 0);
    EXPECT_EQ(m.usedCollectionGallery(), 0);
    const Entry& last = m.entryAt(Collection::MaxEntries - 1);
    EXPECT_TRUE(last.title.isEmpty() && last.text.isEmpty() && last.file.isEmpty() && last.sound.isEmpty()
        && last.film.isEmpty() && last.background.isEmpty());
    EXPECT_FALSE(last.isGallery);
    EXPECT_TRUE(m.gallerySlotAt(2, Collection::MaxGalleryPictures - 1).path.isEmpty());
    EXPECT_TRUE(m.gallerySlotAt(-1, 4).title.isEmpty());
    EXPECT_TRUE(m.inlinePicturePathAt(Collection::MaxInlinePictures - 1).isEmpty());
    // Not part of the model's reset.
    EXPECT_EQ(m.EditedEntry, 1);
    EXPECT_EQ(m.LastMainTitle, QStringLiteral("فصل"));
    EXPECT_TRUE(m.CollectionGalleryMode);
    EXPECT_EQ(m.IdentityTitle, QStringLiteral("شناسنامه"));

    f.IndexEmpty(); // an empty list stays empty
    EXPECT_EQ(f.bindex->count(), 0);
    EXPECT_EQ(logTexts().size(), 2); // no error lines
}

TEST_F(Form3EntriesTest, BeBorReportsError65AndKeepsTheText)
{
    Form3& f = openFormat();
    // Position 6 falls inside the second word, yet that word stays whole: the cut comes at the
    // blank after efgh.
    EXPECT_EQ(f.BeBor(QStringLiteral("abcd efgh ijkl"), 6), QStringLiteral("abcd efgh ..."));
    clearLog();
    // Length 0 is an error that is logged, and the text comes back uncut.
    EXPECT_EQ(f.BeBor(QStringLiteral("abcdef"), 0), QStringLiteral("abcdef"));
    EXPECT_EQ(
        logTexts(), QStringList({ errorLine(65, QStringLiteral("Invalid procedure call or argument")) }));
}
