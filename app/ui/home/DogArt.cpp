/*
 * Draws the puppy's pictures by name, straight into a painter or as an image kept in a cache. Both
 * ways first ask dogArtSize whether the name is known, so a new picture has to be added there
 * before it can appear.
 */
#include "app/ui/home/DogArt.h"

#include "app/ui/home/MascotRules.h"

#include <QHash>
#include <QPainter>

namespace vexo::ui {
namespace {

struct ArtKey {
    QString name;
    QSize pixels;

    bool operator==(const ArtKey&) const = default;
};

size_t qHash(const ArtKey& key, size_t seed = 0) { return qHashMulti(seed, key.name, key.pixels.width(), key.pixels.height()); }

// At most a few sizes of each picture are ever shown (normal and compact,
// one or two pixel ratios), so the cache stays small without eviction.
QHash<ArtKey, QImage>& cache()
{
    // Has no lock, which is why images may be asked for on the GUI thread only.
    static QHash<ArtKey, QImage> images;
    return images;
}

} // namespace

QSizeF dogArtSize(const QString& name)
{
    if (name == QLatin1String("DogFace"))
        return faceImageSize;
    if (dogFrames(DogMode::sniffing).contains(name))
        return dogFrameSize(DogMode::sniffing);
    if (dogFrames(DogMode::burying).contains(name))
        return dogFrameSize(DogMode::burying);
    return {};
}

void paintDogArt(QPainter& painter, const QString& name, const QRectF& target)
{
    const QSizeF size = dogArtSize(name);
    if (size.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(target.topLeft());
    painter.scale(target.width() / size.width(), target.height() / size.height());
    // "DogSniff" and "DogClean" both have eight letters, so mid(8) leaves the frame number:
    // "DogSniff3" gives 3. The last branch needs no test, as unknown names have already returned.
    if (name == QLatin1String("DogFace"))
        dog::paintFace(painter);
    else if (name.startsWith(QLatin1String("DogSniff")))
        dog::paintSniffing(painter, name.mid(8).toInt());
    else
        dog::paintBurying(painter, name.mid(8).toInt());
    painter.restore();
}

QImage dogArtImage(const QString& name, QSize logicalSize, qreal devicePixelRatio)
{
    if (dogArtSize(name).isEmpty() || logicalSize.isEmpty())
        return {};
    const QSize pixels = (QSizeF(logicalSize) * devicePixelRatio).toSize();
    const ArtKey key { name, pixels };
    auto found = cache().constFind(key);
    if (found != cache().constEnd())
        return *found;
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        paintDogArt(painter, name, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    // Set after painting. Set earlier, QPainter would apply the ratio too, and a target already in
    // device pixels would come out twice too large at a ratio of 2.
    image.setDevicePixelRatio(devicePixelRatio);
    cache().insert(key, image);
    return image;
}

} // namespace vexo::ui
