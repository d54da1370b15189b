// The entry model's reset and the index list, which mirrors the collection's index lines.
#include "format/Form3.h"

#include "core/Commands.h"
#include "core/TextRoutines.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

void Form3::ResetA()
{
    session.trapErrors(66, [this] {
        Com[9]->setText(core::commands::mainTitleCaption(0));
        model.EntryCount = 0;
        model.InlinePictureCount = 0;
        model.MainTitleDepth = 0;
        bname->setText(QString());
        // Slots grow as they are used, so emptying them costs only what was used.
        model.clearSlots();
        IndexEmpty();
        // The gallery panel's ticks show the gallery, which is empty now.
        if (!Frame4->isHidden())
            ShowFol(VSC->value() - 1);
    });
}

void Form3::IndexEmpty()
{
    session.trapErrors(63, [this] { model.clearIndexLines(); });
}

QString Form3::BeBor(const QString& mata, qint16 tam)
{
    QString result = mata;
    session.trapErrors(65, [&] { result = core::text::beBor(mata, tam); });
    return result;
}

void Form3::lineInserted(int row, const QString& text)
{
    bindex->insertItem(row, text);
    bindex->setCurrentRow(row);
}

void Form3::lineChanged(int row, const QString& text)
{
    if (QListWidgetItem* line = bindex->item(row))
        line->setText(text);
}

void Form3::lineRemoved(int row)
{
    delete bindex->takeItem(row);
}

void Form3::linesCleared()
{
    bindex->clear();
}
