#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

class QPainter;

namespace vexo::ui {

// The puppy's pictures, our own drawings made of painter paths: "DogFace",
// the sniffing frames "DogSniff0" … "DogSniff7" and the burying frames
// "DogClean1" … "DogClean6". Each is painted once per pixel size and kept.

// The size a picture is drawn for (its proportions); empty for an unknown name.
QSizeF dogArtSize(const QString& name);
// The picture at a pixel size (device pixels, with the ratio set on the
// image); a null image for an unknown name. GUI thread only.
QImage dogArtImage(const QString& name, QSize logicalSize, qreal devicePixelRatio = 1);
// Paints the picture into `target` without caching.
void paintDogArt(QPainter& painter, const QString& name, const QRectF& target);

namespace dog {
// In each picture's own coordinates (its dogArtSize).
void paintFace(QPainter& painter);
void paintSniffing(QPainter& painter, int frame);
void paintBurying(QPainter& painter, int frame);
} // namespace dog

} // namespace vexo::ui
