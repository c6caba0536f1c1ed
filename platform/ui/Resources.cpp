#include "platform/ui/Resources.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace tambrell::ui {

namespace {

QString resourcePath(const char* kind, int id) {
    return QString(":/tambrell/%1-%2.xpm").arg(kind).arg(id);
}

// The first quoted line of an XPM: width, height, colours, characters per pixel and, for a
// cursor, the hot spot.
QPoint hotSpot(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    static const QRegularExpression header(R"re("\d+ \d+ \d+ \d+ (\d+) (\d+)")re");
    const QRegularExpressionMatch match = header.match(QString::fromLatin1(file.readAll()));
    return match.hasMatch() ? QPoint(match.captured(1).toInt(), match.captured(2).toInt())
                            : QPoint();
}

}  // namespace

QPixmap iconResource(int id) {
    return QPixmap(resourcePath("icon", id));
}

QPixmap bitmapResource(int id) {
    return QPixmap(resourcePath("bitmap", id));
}

QCursor cursorResource(int id) {
    const QString path = resourcePath("cursor", id);
    const QPoint spot = hotSpot(path);
    return QCursor(QPixmap(path), spot.x(), spot.y());
}

}  // namespace tambrell::ui
