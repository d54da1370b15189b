// The selection combo: every collection of the three rows whose collection file is still missing or
// unfinished.
#include "app/Form1.h"

#include "core/ErrorTrap.h"
#include "platform/Conversions.h"
#include "platform/FileSystem.h"

#include <QComboBox>
#include <QLineEdit>

#include <cmath>

namespace {
// A row count box's text as a whole number: the number rounded down. A text that is no number
// fails; so does a count that no counter can hold.
qint64 rowCount(const QString& text)
{
    return platform::checkedInt32(std::floor(platform::toNumber(text)));
}
}

void Form1::MakeCombo()
{
    const bool done = session.trapErrors(42, [this] {
        LogMe(QStringLiteral("Making combo..."));
        dataName->clear();
        const QStringList& ordinals = core::ordinalWords();
        struct Row {
            QChar letter;
            const QLineEdit* count;
            QString label;
        };
        const Row rows[] = {
            { QChar('a'), title, QStringLiteral("رديف اول -> مجموعه ") },
            { QChar('b'), matn, QStringLiteral("رديف دوم -> مجموعه ") },
            { QChar('c'), shenas, QStringLiteral("رديف سوم -> مجموعه ") },
        };
        for (const Row& row : rows) {
            const qint64 n = rowCount(row.count->text());
            for (qint64 k = 1; k <= n; ++k) {
                // A finished collection has its collection file in the output build folder, and no
                // unfinished one left by a run that a crash cut short.
                const QString file = DoSlash(idir->text()) + XmlFolderName + QStringLiteral("\\") + row.letter
                    + QStringLiteral("Title") + QString::number(k) + QStringLiteral(".xml");
                const platform::FileSystem& fso = platform::created(session.Fso);
                if (fso.fileExists(file) && !fso.fileExists(platform::unfinishedPath(file)))
                    continue;
                if (k > ordinals.size())
                    core::raiseError("Subscript out of range");
                dataName->addItem(row.label + ordinals[k - 1] + QStringLiteral("  (") + row.letter
                    + QString::number(k) + QStringLiteral(")"));
            }
        }
        dataName->setCurrentIndex(dataName->count() > 0 ? 0 : -1);
        LogMe(QStringLiteral("Combo made by ") + title->text() + QStringLiteral(", ") + matn->text()
            + QStringLiteral(", ") + shenas->text() + QStringLiteral("."));
    });
    // The lines listed before a failure stay, but none is selected.
    if (!done)
        dataName->setCurrentIndex(-1);
}

void Form1::title_LostFocus()
{
    MakeCombo();
}

void Form1::matn_LostFocus()
{
    MakeCombo();
}

void Form1::shenas_LostFocus()
{
    MakeCombo();
}
