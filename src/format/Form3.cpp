#include "format/Form3.h"

#include "app/PathJoin.h"

Form3::Form3()
    : QWidget(nullptr)
{
    setWindowTitle(QStringLiteral("Format data"));
}

Form3::~Form3() = default;

QString Form3::DoSlash(const QString& iPa)
{
    return slashStrict(iPa);
}
