#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace platform {

// The picture (GIF, JPG or BMP) at a path text, stretched to size (its own size when size is
// empty). A JPG is decoded straight at that size, so a large photograph costs little more than
// its thumbnail. A null image when the file is missing or cannot be read as a picture.
QImage loadPicture(const QString& pathText, const QSize& size = QSize());

}
