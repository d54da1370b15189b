#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

namespace platform {

// A folder path text in its shown form: absolute, drive letter upper case, "." and ".." taken
// out, no trailing "\" except at a drive root ("c:" is "C:\").
QString folderText(const QString& pathText);

// Whether a file name matches one wildcard pattern ("*" any run, "?" one character), ignoring
// letter case; a pattern ending in ".*" also matches the name without an extension, so "*.*"
// matches every name.
bool wildcardMatch(const QString& name, const QString& pattern);
// Whether a name matches any of several patterns separated by ";"; an empty list matches all.
bool patternsMatch(const QString& name, const QString& patterns);

// The drives of the machine, one line per drive of the drive table ("c:").
class DriveListBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveListBox(QWidget* parent = nullptr);

    QString drive() const;
    // Selects the drive of a path text; throws PlatformError when the drive is not on the list.
    void setDrive(const QString& pathText);
    // Reads the drive table again.
    void refresh();

signals:
    void driveChanged(const QString& drive);
};

// The folder tree of the current path: its ancestors from the drive root down, then its
// subfolders. Double-click (or Enter) on a line opens that folder.
class DirListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirListBox(QWidget* parent = nullptr);

    QString path() const { return path_; }
    // Opens a folder. A folder that cannot be read is shown without subfolders; nothing throws.
    void setPath(const QString& pathText);
    // The full path text of each line, top to bottom.
    QStringList linePaths() const;
    // Opens the folder of one line, as a double-click does.
    void openLine(int row);

signals:
    void pathChanged(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill();
    QString path_;
};

// The file names of a folder that match the pattern, sorted ignoring case.
class FileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);

    QString path() const { return path_; }
    // Shows a folder; a folder that cannot be read shows no files. No file is selected afterwards.
    void setPath(const QString& pathText);
    QString pattern() const { return pattern_; }
    void setPattern(const QString& patterns);
    // The selected file's name, empty when none is selected.
    QString fileName() const;
    // Selects a listed file by its exact name; false when it is not listed.
    bool selectFile(const QString& name);
    QStringList fileNames() const;

signals:
    void fileDoubleClicked();

private:
    void fill();
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
};

}
