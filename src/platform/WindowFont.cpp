#include "platform/WindowFont.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace platform {

void useWindowFont()
{
    // A 13-pixel line at 8.25 pt, as Tahoma's; the next one, where that is missing, has taller
    // lines (lists show fewer names) but still fits every caption.
    QFont::removeSubstitutions(QStringLiteral("Tahoma"));
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
        QStringList { QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Noto Sans Arabic UI") });
}

}
