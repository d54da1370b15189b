/*
 * Fills the drive, folder and file lists from the file system and matches file names against
 * wildcard patterns. The lists are not wired to each other here: the drive and folder lists emit a
 * signal on a change, and whoever listens passes the path on. Each folder or file list keeps its
 * path and rebuilds all its lines from it, so item pointers do not outlive a change of path.
 */
#include "platform/FileLists.h"

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/PlatformError.h"

#include <QKeyEvent>

namespace platform {

namespace {
    // Only an ASCII letter counts as a drive, since isLetter alone would accept letters of other
    // scripts.
    bool hasDrive(const QString& t)
    {
        return t.size() >= 2 && t[1] == QChar(':') && t[0].isLetter() && t[0].unicode() < 128;
    }

    bool sameLetter(QChar a, QChar b)
    {
        return a == b || a.toCaseFolded() == b.toCaseFolded();
    }

    // One pattern against one name; a star remembers where to go back to, so the cost stays at
    // most the product of the two lengths.
    bool globMatch(const QString& name, const QString& pattern)
    {
        // n and p walk the name and the pattern; starP is the last star seen, or -1, and starN is
        // where the text after that star is currently tried.
        qsizetype n = 0, p = 0, starP = -1, starN = 0;
        while (n < name.size()) {
            if (p < pattern.size() && pattern[p] == QChar('*')) {
                starP = p++;
                starN = n;
            } else if (p < pattern.size() && (pattern[p] == QChar('?') || sameLetter(pattern[p], name[n]))) {
                ++p;
                ++n;
            } else if (starP >= 0) {
                // The last star takes one more character and matching resumes behind it. With
                // "*ab" against "abcab", the first "ab" uses up the pattern too early, so starN
                // moves from 0 to 3, where the final "ab" fits.
                p = starP + 1;
                n = ++starN;
            } else {
                return false;
            }
        }
        // The name is used up; stars left over match nothing, so "a*" accepts "a".
        while (p < pattern.size() && pattern[p] == QChar('*'))
            ++p;
        return p == pattern.size();
    }

    const FileSystem& fileSystem()
    {
        static const FileSystem fs;
        return fs;
    }
}

// Gives one spelling per folder, with an upper-case drive letter and single backslashes, so that
// paths can be compared as text. A path without a drive comes back as Paths made it.
QString folderText(const QString& pathText)
{
    const QString abs = Paths::absolute(pathText);
    if (!hasDrive(abs))
        return abs;
    return QString(abs[0].toUpper()) + QStringLiteral(":\\") + Paths::parts(abs).join(QChar('\\'));
}

bool wildcardMatch(const QString& name, const QString& pattern)
{
    if (globMatch(name, pattern))
        return true;
    // A name without a dot also matches a pattern ending in ".*": for "*.*" the second try uses
    // "*", which accepts "README".
    return pattern.endsWith(QStringLiteral(".*")) && globMatch(name, pattern.chopped(2));
}

bool patternsMatch(const QString& name, const QString& patterns)
{
    bool any = false;
    for (const QString& raw : patterns.split(QChar(';'))) {
        const QString p = raw.trimmed();
        if (p.isEmpty())
            continue;
        any = true;
        if (wildcardMatch(name, p))
            return true;
    }
    // A list with no pattern in it, such as "" or " ; ", lets every name through.
    return !any;
}

// --- DriveListBox

DriveListBox::DriveListBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
    // Filled before the signal is connected, so construction emits no driveChanged.
    refresh();
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) { emit driveChanged(drive()); });
}

QString DriveListBox::drive() const
{
    return currentText();
}

void DriveListBox::setDrive(const QString& pathText)
{
    const QString abs = Paths::absolute(pathText);
    if (!hasDrive(abs))
        throw PlatformError(QStringLiteral("Device unavailable"));
    const QString wanted = abs.left(2).toLower();
    const int row = findText(wanted, Qt::MatchFixedString);
    if (row < 0)
        throw PlatformError(QStringLiteral("Device unavailable"));
    setCurrentIndex(row);
}

void DriveListBox::refresh()
{
    const QString keep = currentText();
    // Clearing and refilling would otherwise report drives nobody chose. It also means that when
    // the kept drive is gone and the first one is selected instead, no driveChanged is emitted;
    // callers must read drive() themselves.
    const QSignalBlocker block(this);
    clear();
    addItems(Paths::drives());
    const int row = findText(keep);
    setCurrentIndex(row >= 0 ? row : (count() > 0 ? 0 : -1));
}

// --- DirListBox

DirListBox::DirListBox(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { openLine(row(item)); });
}

void DirListBox::setPath(const QString& pathText)
{
    const QString next = folderText(pathText);
    // The lines are rebuilt even for the same path, which picks up folders added or removed on
    // disk, but only a real change is signalled, and only once the list is filled.
    const bool changed = next != path_;
    path_ = next;
    fill();
    if (changed)
        emit pathChanged(path_);
}

QStringList DirListBox::linePaths() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << item(i)->data(Qt::UserRole).toString();
    return out;
}

void DirListBox::openLine(int row)
{
    if (row < 0 || row >= count())
        return;
    // The path is copied out of the item before setPath clears the list and deletes that item.
    setPath(item(row)->data(Qt::UserRole).toString());
}

void DirListBox::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0) {
        openLine(currentRow());
        // The key stops here, so the base class does not act on it as well.
        return;
    }
    QListWidget::keyPressEvent(event);
}

// Lists the root, each folder down to the path, then its subfolders, two blanks deeper per level.
// For "C:\a\b" the lines are "C:\", "a" and "b" at depths 0, 1 and 2, with the subfolders of b at
// depth 3. The full path goes in UserRole because the shown text is indented and holds one name
// only.
void DirListBox::fill()
{
    clear();
    if (!hasDrive(path_))
        return;
    auto add = [this](const QString& full, const QString& shown, int depth) {
        auto* it = new QListWidgetItem(QString(depth * 2, QChar(' ')) + shown, this);
        it->setData(Qt::UserRole, full);
    };
    const QString root = path_.left(3);
    add(root, root, 0);
    const QStringList parts = path_.mid(3).split(QChar('\\'), Qt::SkipEmptyParts);
    QString full = root;
    int depth = 0;
    for (const QString& part : parts) {
        // The root already ends in a backslash and deeper paths do not, so one is added only where
        // needed.
        full = (full.endsWith(QChar('\\')) ? full : full + QChar('\\')) + part;
        add(full, part, ++depth);
    }
    // Done before the subfolders are added, while the last line is still the path itself.
    setCurrentRow(count() - 1);
    QStringList subs;
    try {
        subs = fileSystem().subFolders(path_);
    } catch (const PlatformError&) {
        // No medium, no access or no such folder: the tree ends at the path itself.
    }
    const QString base = path_.endsWith(QChar('\\')) ? path_ : path_ + QChar('\\');
    for (const QString& s : subs)
        add(base + s, s, depth + 1);
}

// --- FileListBox

FileListBox::FileListBox(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { emit fileDoubleClicked(); });
}

void FileListBox::setPath(const QString& pathText)
{
    path_ = folderText(pathText);
    fill();
}

void FileListBox::setPattern(const QString& patterns)
{
    pattern_ = patterns;
    fill();
}

QString FileListBox::fileName() const
{
    const QList<QListWidgetItem*> sel = selectedItems();
    return sel.isEmpty() ? QString() : sel.first()->text();
}

bool FileListBox::selectFile(const QString& name)
{
    // The comparison is exact, case included, unlike the pattern match. If nothing fits, the
    // earlier selection stays.
    for (int i = 0; i < count(); ++i) {
        if (item(i)->text() == name) {
            setCurrentRow(i);
            item(i)->setSelected(true);
            return true;
        }
    }
    return false;
}

QStringList FileListBox::fileNames() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << item(i)->text();
    return out;
}

void FileListBox::fill()
{
    clear();
    if (path_.isEmpty())
        return;
    QStringList names;
    try {
        names = fileSystem().folderFiles(path_);
    } catch (const PlatformError&) {
        // A folder that cannot be read lists no files.
    }
    names.sort(Qt::CaseInsensitive);
    for (const QString& n : names)
        if (patternsMatch(n, pattern_))
            addItem(n);
    // A refill leaves no file selected, so fileName() is empty until one is picked.
    setCurrentRow(-1);
    clearSelection();
}

}
