#include "core/CollectionWriter.h"

#include "core/ErrorTrap.h"
#include "core/Marks.h"
#include "core/NodeAttributes.h"
#include "core/PageMarkup.h"
#include "core/PathJoin.h"
#include "core/RandomNames.h"
#include "core/XmlText.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/FolderLock.h"
#include "platform/PlatformError.h"

namespace core {

namespace {
    const QString TAB = QStringLiteral("\t");
    const QString Removed = QStringLiteral("Removed");
    const QString Declaration = QStringLiteral("<?xml version=\"1.0\"?>\r\n");
    constexpr auto Unicode = platform::TextFormat::Unicode;

    void call(const std::function<void()>& step)
    {
        if (step)
            step();
    }

    // One run of the writer over the collection as marked.
    class Run {
    public:
        Run(const Collection& c, Session& session, const platform::FileSystem& fso)
            : c_(c)
            , session_(session)
            , fso_(fso)
            , k_(session.outputConstants())
            , routines_(c, session, fso)
        {
        }

        // Steps 2 to 12; false when the run ended at the folder guard or the replace question.
        //
        // The collection file is written under its unfinished name and takes its own only when
        // whole, so a crash anywhere leaves a collection that is whole or that the selection combo
        // offers again (its unfinished file is there, or no file at all), and whose next run finds
        // any line it left in the title index file. Every other file takes its name only once it is
        // whole (the title index file too, rewritten at once), and a picture line comes after its
        // picture.
        bool write(const TitleWindow& window)
        {
            if (!fso_.folderExists(D() + k_.XmlFolderName) || !fso_.folderExists(D() + k_.TextFolderName)) {
                platform::Dialogs::messageBox(QStringLiteral("Folder ") + k_.XmlFolderName
                        + QStringLiteral(" or ") + k_.TextFolderName + QStringLiteral(" doesn't exist!"),
                    platform::Application::title());
                return false;
            }
            removeLeftovers();
            if (!fso_.fileExists(indexFile()))
                fso_.createText(
                    indexFile(), QStringLiteral("<strings>") + CRLF + TAB + k_.CreditElement + CRLF, Unicode);

            QString name = window.collectionTitle;
            if (name.isEmpty()) {
                name = window.caption;
                name.remove(QStringLiteral("عنوان "));
                name.remove(QChar(':'));
                if (window.setCollectionTitle)
                    window.setCollectionTitle(name);
            }

            const QString stem = c_.RowLetter + QStringLiteral("Title") + c_.CollectionNumber;
            collectionFile_ = stem + QStringLiteral(".xml");
            const bool replacing = fso_.fileExists(collectionFile());
            if (replacing && !askToReplace())
                return false;
            // A line of the collection in the index file is an earlier one when its file is
            // replaced, or when a run that was cut short left its unfinished file.
            const bool earlierLine = replacing || fso_.fileExists(unfinishedFile());

            const QString index = indexWithLine(stem,
                TAB + QLatin1Char('<') + stem
                    + (c_.CollectionGalleryMode ? QStringLiteral(" vol=\"pic1\">")
                                                : QStringLiteral(" vol=\"txt\">"))
                    + xmlEscaped(remCrLf(name)) + QStringLiteral("</") + stem + QLatin1Char('>') + CRLF,
                earlierLine);

            fso_.writeText(unfinishedFile(),
                Declaration
                    + (c_.CollectionGalleryMode ? QStringLiteral("<gallery>") : QStringLiteral("<Tree>"))
                    + CRLF,
                Unicode, platform::Sync::Later);
            begun_ = true;
            fso_.writeText(indexFile(), index, Unicode);
            depth_ = 1;
            if (c_.CollectionGalleryMode)
                collectionGallery();
            else
                textCollection();
            appendToCollection(
                (c_.CollectionGalleryMode ? QStringLiteral("</gallery>") : QStringLiteral("</Tree>")) + CRLF);
            finish();
            return true;
        }

        // After a failure the collection file stands under its own name as far as it was written,
        // so that the next run asks the replace question; the failure itself is the one reported.
        void keepWhatWasWritten()
        {
            if (begun_)
                ignoreErrors([this] { finish(); });
        }

    private:
        // The output build folder, read afresh for every path.
        QString D() const { return slashStrict(session_.mainWindow().outputBuildFolder()); }
        QString indexFile() const { return D() + k_.XmlFolderName + QLatin1Char('\\') + k_.IndexFileName; }
        QString collectionFile() const
        {
            return D() + k_.XmlFolderName + QLatin1Char('\\') + collectionFile_;
        }
        QString unfinishedFile() const { return platform::unfinishedPath(collectionFile()); }
        QString textFolder() const { return D() + k_.TextFolderName + QLatin1Char('\\'); }
        QString pictureFile(const QString& P) const
        {
            return D() + QStringLiteral("IMG\\") + P + QStringLiteral(".jpg");
        }
        QString galleryFile(const QString& G) const
        {
            return D() + QStringLiteral("_xml\\") + G + QStringLiteral(".xml");
        }

        // A random name drawn again while the file it is drawn for exists.
        QString freeName(const std::function<QString(const QString&)>& path) const
        {
            return core::freeName([&](const QString& name) { return fso_.fileExists(path(name)); });
        }

        // The indent of the current depth; a depth below 0 has none and fails.
        QString indent() const
        {
            if (depth_ < 0)
                raiseError("Invalid procedure call or argument");
            return QString(depth_, QChar('\t'));
        }

        void appendToCollection(const QString& line) const
        {
            fso_.appendText(unfinishedFile(), line, Unicode);
        }

        // The collection file takes its own name, replacing the one the user agreed to replace.
        void finish()
        {
            fso_.renameFile(unfinishedFile(), collectionFile());
            begun_ = false;
        }

        // What whole-file writes cut short by a crash left in the folders the writer writes; the
        // unfinished collection files stay, for the selection combo.
        void removeLeftovers() const
        {
            QStringList folders;
            for (const QString& folder : { D() + k_.XmlFolderName, D() + k_.TextFolderName,
                     D() + QStringLiteral("_xml"), D() + QStringLiteral("IMG") })
                if (!folders.contains(folder) && fso_.folderExists(folder))
                    folders << folder;
            for (const QString& folder : folders)
                fso_.removeTemporaryFiles(folder);
        }

        // The question whether an existing collection file goes. On No an unfinished one that a
        // run cut short goes, the collection file staying as it is.
        bool askToReplace() const
        {
            if (platform::Dialogs::question(QStringLiteral("فايلي با نام ") + CRLF + collectionFile_ + CRLF
                        + QStringLiteral(" در حال حاضر موجود است.") + CRLF + CRLF
                        + QStringLiteral(" آيا حذف شود؟"),
                    platform::Application::title()))
                return true;
            if (fso_.fileExists(unfinishedFile()))
                fso_.deleteFile(unfinishedFile());
            return false;
        }

        // The title index file with the collection's line at its end, to be written whole at once.
        // An earlier line of the collection loses its text first: the TAB before its start tag
        // goes with the element, its CRLF stays. The line is found by its tags, which no escaped
        // name can hold.
        QString indexWithLine(const QString& stem, const QString& line, bool earlierLine) const
        {
            QString index = fso_.readAll(indexFile(), Unicode);
            if (earlierLine) {
                const QString o = QLatin1Char('<') + stem + QLatin1Char(' ');
                const QString cl = QStringLiteral("</") + stem + QLatin1Char('>');
                const qsizetype p = index.indexOf(o);
                const qsizetype q = index.indexOf(cl);
                if (p >= 0 && q >= 0) {
                    if (p < 1)
                        raiseError("Invalid procedure call or argument");
                    index = index.left(p - 1) + index.mid(q + cl.size());
                }
            }
            return index + line;
        }

        // The node line's attributes after its src: the media flags, the sound and background
        // attributes (their base name is the page's or the gallery's) and the pic attribute.
        QString mediaAttributes(const Entry& e, const QString& base, bool gallery) const
        {
            const auto set = [](const QString& path) { return path.isEmpty() ? QChar('0') : QChar('1'); };
            return QStringLiteral("\" mediaStatus=\"") + set(e.file) + set(e.sound) + set(e.film)
                + QLatin1Char('"') + routines_.sndBin(e.file) + routines_.PasBin(e.background, base)
                + (gallery ? QStringLiteral(" pic=\"1\" />") : QStringLiteral(" pic=\"0\" />")) + CRLF;
        }

        // The attached file, sound, film and background beside the page, under its name and their
        // own ext: a later one with the same ext replaces an earlier one.
        void copyMedia(const Entry& e, const QString& base) const
        {
            for (const QString* source : { &e.file, &e.sound, &e.film, &e.background }) {
                if (source->isEmpty())
                    continue;
                const TextResult x = ext(*source);
                if (x.failed())
                    throw platform::PlatformError(x.error);
                fso_.copyFile(*source, textFolder() + base + x.text);
            }
        }

        QString pictureLine(const GallerySlot& slot, const QString& P) const
        {
            return indent() + QStringLiteral("<img dtl=\"") + xmlEscaped(slot.title)
                + QStringLiteral("\">Data/IMG/") + P + QStringLiteral(".jpg</img>") + CRLF;
        }

        // A gallery's pictures from slot 0 up to the first empty one; a freed slot is passed over.
        // Each picture goes to a copy of its own, then its line to appendLine.
        void writePictures(int entry, const std::function<void(const QString& line)>& appendLine) const
        {
            for (int k = 0; k < Collection::MaxGalleryPictures; ++k) {
                const GallerySlot& slot = c_.gallerySlotAt(entry, k);
                if (slot.path.isEmpty())
                    break;
                if (slot.path == Removed)
                    continue;
                const QString P = freeName([this](const QString& n) { return pictureFile(n); });
                fso_.copyToNewFile(slot.path, pictureFile(P));
                appendLine(pictureLine(slot, P));
            }
        }

        void collectionGallery() const
        {
            writePictures(-1, [this](const QString& line) { appendToCollection(line); });
        }

        void textCollection()
        {
            for (int i = 0; i < Collection::MaxEntries; ++i) {
                const Entry& e = c_.entryAt(i);
                if (e.title.isEmpty())
                    break;
                if (e.title == c_.MainTitleMarker) {
                    appendToCollection(indent() + QStringLiteral("<node label=\"")
                        + xmlEscaped(mainTitleLabel(e.text)) + QStringLiteral("\">") + CRLF);
                    ++depth_;
                } else if (e.title == c_.EndTitleMarker) {
                    --depth_;
                    appendToCollection(indent() + QStringLiteral("</node>") + CRLF);
                } else if (e.isGallery) {
                    entryGallery(i, e);
                } else {
                    ordinaryEntry(e);
                }
            }
        }

        QString nodeStart(const Entry& e) const
        {
            return indent() + QStringLiteral("<node label=\"") + xmlEscaped(remCrLf(e.title));
        }

        void ordinaryEntry(const Entry& e) const
        {
            const QString page = QLatin1Char('.') + k_.PageExtension;
            const QString P = freeName([&](const QString& n) { return textFolder() + n + page; });
            const QString plain = routines_.ToTXT(e.text);
            const QString body = routines_.ToIMG(
                e.title == c_.IdentityTitle ? routines_.SetShenas(plain) : routines_.SetMatn(plain));
            fso_.createText(textFolder() + P + page, titleLine(e.title, k_.PageTitleTag) + body, Unicode);
            appendToCollection(nodeStart(e) + QStringLiteral("\" src=\"DATA/TXT/") + xmlEscaped(P + page)
                + mediaAttributes(e, P, false));
            copyMedia(e, P);
        }

        // An entry shown as a gallery: its own gallery file in place of a page; its media are
        // copied under the gallery file's name, which its node line names.
        void entryGallery(int i, const Entry& e) const
        {
            const QString G = freeName([this](const QString& n) { return galleryFile(n); });
            // The gallery file is made whole once its pictures are there.
            QString gallery = Declaration + QStringLiteral("<gallery>") + CRLF;
            writePictures(i, [&](const QString& line) { gallery += line; });
            fso_.createText(galleryFile(G), gallery + QStringLiteral("</gallery>") + CRLF, Unicode);
            appendToCollection(nodeStart(e) + QStringLiteral("\" src=\"DATA/_xml/") + G
                + QStringLiteral(".xml") + mediaAttributes(e, G, true));
            copyMedia(e, G);
        }

        const Collection& c_;
        Session& session_;
        const platform::FileSystem& fso_;
        const OutputConstants& k_;
        const PageRoutines routines_;
        QString collectionFile_; // its name
        bool begun_ = false; // its unfinished file is this run's
        int depth_ = 1;
    };
}

PageRoutines::PageRoutines(const Collection& collection, Session& session, const platform::FileSystem& fso)
    : collection_(collection)
    , session_(session)
    , fso_(fso)
{
}

QString PageRoutines::AddEntr(int arg1) const
{
    QString s;
    session_.trapErrors(83, [&] { s = addEntr(arg1, session_.outputConstants().PageTextTag); });
    return s;
}

QString PageRoutines::SetMatn(const QString& mata) const
{
    return setMatn(mata, session_.outputConstants().PageTextTag);
}

QString PageRoutines::SetShenas(const QString& mata) const
{
    return setShenas(mata, session_.outputConstants().IdentityTextTag);
}

QString PageRoutines::ToTXT(const QString& inTe) const
{
    QString r;
    session_.trapErrors(67, [&] { r = rtfToPlainText(inTe); });
    return r;
}

QString PageRoutines::ToIMG(const QString& inTe) const
{
    QString s = inTe;
    session_.trapErrors(68, [&] {
        const InlinePictures pictures = [this](int k) { return collection_.inlinePicturePathAt(k); };
        s = session_.reportedText(68,
            toImg(inTe, session_.outputConstants().PageTextTag, pictures,
                session_.mainWindow().outputBuildFolder(), fso_));
    });
    return s;
}

QString PageRoutines::PasBin(const QString& arg1, const QString& arg2) const
{
    return session_.reportedText(84, pasBin(arg1, arg2));
}

QString PageRoutines::sndBin(const QString& arg1) const
{
    return session_.reportedText(85, core::sndBin(arg1));
}

bool makeTitle(const Collection& collection, Session& session,
    const std::unique_ptr<platform::FileSystem>& fso, const TitleWindow& window)
{
    bool written = false;
    session.trapErrors(57, [&] {
        session.LogMe(QStringLiteral("Making Title..."));
        {
            // No other copy of the program writes or exports the folder until the files are written.
            const platform::FolderLock lock(session.mainWindow().outputBuildFolder());
            Run run(collection, session, platform::created(fso));
            bool made = false;
            try {
                made = run.write(window);
            } catch (...) {
                run.keepWhatWasWritten();
                throw;
            }
            if (!made)
                return;
        }
        MainWindowFields& main = session.mainWindow();
        main.MakeCombo();
        call(window.NameNevis);
        call(window.hide);
        session.bepayam(4);
        main.focusDataName();
        call(window.ResetA);
        session.LogMe(QStringLiteral("Title is made."));
        written = true;
    });
    return written;
}

}
