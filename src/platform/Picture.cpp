/*
 * Decodes the picture at a path text; a path that cannot be mapped to the host gives a null image
 * instead of an exception.
 */
#include "platform/Picture.h"

#include "platform/Paths.h"

#include <QFile>
#include <QImageReader>

#include <exception>

namespace platform {

QImage loadPicture(const QString& pathText, const QSize& size)
{
    QString host;
    try {
        host = QFile::decodeName(Paths::toHost(pathText).c_str());
    } catch (const std::exception&) {
        return {};
    }
    QImageReader reader(host);
    if (!size.isEmpty())
        reader.setScaledSize(size);
    return reader.read();
}

}
