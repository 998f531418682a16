#include "window/CursorFile.h"

#include <QFile>
#include <QPixmap>
#include <QtEndian>

#include <stdexcept>

namespace orvanel::window {

namespace {

// The file starts with a 6-byte header (reserved, type 2 for a cursor, image
// count) and one 16-byte entry per image, whose bytes 4 to 7 hold the hot
// spot's x and y.
constexpr qsizetype kHeaderSize = 6;
constexpr qsizetype kHotSpotOffset = kHeaderSize + 4;

}  // namespace

QCursor loadCursorFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("File not found: " + path.toStdString());
    const QByteArray data = file.readAll();
    QPixmap image;
    if (data.size() < kHotSpotOffset + 4 || !image.loadFromData(data, "ICO"))
        throw std::runtime_error("Invalid picture");
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const bool isCursor = qFromLittleEndian<quint16>(bytes + 2) == 2;
    const int x = isCursor ? qFromLittleEndian<quint16>(bytes + kHotSpotOffset) : -1;
    const int y = isCursor ? qFromLittleEndian<quint16>(bytes + kHotSpotOffset + 2) : -1;
    return QCursor(image, x, y);
}

}  // namespace orvanel::window
