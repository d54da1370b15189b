#pragma once

#include "faults/FaultRoad.h"

#include "core/Collection.h"
#include "core/Session.h"
#include "support/FakeMainWindow.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string>

// Make file over a small text collection: the identity page, a main title group with a text, an
// entry with an inline picture, and an entry gallery of two pictures with a sound; the drawn names
// count P0000000000001 up.
class WriterRoad {
public:
    // outputBuildFolder: the path text the main window names, such as "C:\out".
    explicit WriterRoad(QString outputBuildFolder);

    // Its subfolders and the files the collection names, on the drive of the moment.
    void makeDrive() const;
    // A new session and the collection as marked, the names drawn from the first again.
    void prepare();
    // Make file with the collection title "کتاب من"; whether the collection was written.
    bool makeFile();

    // The collection as its files in the drive's output build folder tell it: the collection file,
    // then every file it names (and those that the files it names name), in the order named, each
    // with its drawn names taken out.
    QStringList told(const DriveState& drive) const;
    // The title index file's text with its empty lines taken out: a replaced collection's index
    // line leaves its line end behind.
    std::string indexLines(const DriveState& drive) const;
    // The output build folder relative to the drive's folder, with "/" at its end ("out/").
    std::string relative() const { return relative_; }

    std::unique_ptr<core::Session> session;
    core::Collection c;

private:
    QString folder_;
    std::string relative_;
    support::FakeMainWindow main_;
    int drawn_ = 0;
};

QString unicodeText(const std::optional<QByteArray>& bytes);
