// The collection writer: the core's, over the window's collection, its file system object and the
// boxes it reads and fills.
#include "format/Form3.h"

#include "core/CollectionWriter.h"

#include <QLabel>
#include <QLineEdit>

void Form3::MakeTitle()
{
    core::makeTitle(model, session, Fso,
        { bname->text(), BookLabel->text(), [this](const QString& title) { bname->setText(title); },
            [this] { NameNevis(); }, [this] { hide(); }, [this] { ResetA(); } });
}
