/*
 * Ends a folder path with a backslash so that a file name can follow; the two joiners differ only
 * for empty and one-character paths.
 */
#include "core/PathJoin.h"

#include "platform/PlatformError.h"

namespace core {

QString slashLoose(const QString& path)
{
    if (path.size() > 1 && !path.endsWith(QChar('\\')))
        return path + QChar('\\');
    return path;
}

QString slashStrict(const QString& path)
{
    if (path.isEmpty())
        throw platform::PlatformError(QStringLiteral("Invalid procedure call or argument"));
    if (!path.endsWith(QChar('\\')))
        return path + QChar('\\');
    return path;
}

}
