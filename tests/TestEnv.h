#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/FaultPlan.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

class QWidget;

// Texts in failure messages as they read.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// While it lives, the file system fails the n-th operation of the kind with the host error errnum
// (n = 0 fails none and only counts).
class InjectedFault {
public:
    InjectedFault(platform::FileOperation kind, int nth, int errnum);
    ~InjectedFault();
    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;
    int count(platform::FileOperation kind) const { return platform::faultCount(kind); }
    bool fired() const { return platform::faultFired(); }
    std::filesystem::path path() const { return platform::faultPath(); }
};

// A message box the program showed.
struct ShownBox {
    QString text;
    QString title;
};

// A file the program opened through the shell.
struct OpenedFile {
    QString file;
    QString workingFolder;
};

// Root passes every permission check of the file system; while one of these lives, it meets a
// folder's or file's modes as any other user does. Capabilities belong to the calling thread.
class ModesHonoured {
public:
    ModesHonoured();
    ~ModesHonoured();
    ModesHonoured(const ModesHonoured&) = delete;
    ModesHonoured& operator=(const ModesHonoured&) = delete;

private:
    std::array<std::uint32_t, 6> saved_ {}; // the thread's capability sets as they were
};

// Every test runs on its own drive table: C: is a fresh temporary folder holding the program
// folder C:\prog with a copy of the Resources folder; the clock is fixed; message boxes and modal
// windows and questions are answered by the test; the shell opens nothing and records what it was
// given.
class DarvenkTest : public ::testing::Test {
public:
    static QString stamp(); // the fixed clock as the log writes it
    static const QDateTime& fixedTime();

protected:
    void SetUp() override;
    void TearDown() override;

    // Host path of a path text.
    QString host(const QString& pathText) const;
    QByteArray readBytes(const QString& pathText) const;
    void writeBytes(const QString& pathText, const QByteArray& bytes) const;
    bool exists(const QString& pathText) const;
    void makeFolder(const QString& pathText) const;
    void removeAll(const QString& pathText) const;

    // The log lines of the first log file (the program folder's DVL.txt), CRLF-split, header included.
    QStringList logLines(const QString& pathText = QStringLiteral("C:\\prog\\DVL.txt")) const;
    // The log texts after their time stamps, in order, without the header and empty lines.
    QStringList logTexts(const QString& pathText = QStringLiteral("C:\\prog\\DVL.txt")) const;
    void clearLog() const;

    QTemporaryDir tmp;
    QString root; // host folder behind C:
    std::vector<ShownBox> boxes;
    // The Yes/No questions asked, and the answer the test gives (No unless it says otherwise).
    std::vector<ShownBox> questions;
    std::function<bool(const QString& text)> onQuestion;
    // Answers a modal window; by default it does nothing and the window counts as closed.
    std::function<void(QWidget* window, QWidget* owner)> onModal;
    std::vector<QWidget*> modalsShown;
    std::vector<OpenedFile> opened;
};
