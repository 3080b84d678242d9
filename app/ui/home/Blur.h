#pragma once

#include <QImage>

namespace vexo::ui {

// A soft blur of the image (three box passes, close to a Gaussian whose
// standard deviation is half of radius), returned as premultiplied ARGB. The
// image keeps its size, so leave a margin of about radius around what is
// drawn. Used for glows and shadows that are painted once and cached.
QImage blurredImage(const QImage& image, qreal radius);

} // namespace vexo::ui
