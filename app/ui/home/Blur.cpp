/*
 * Blurs an image by running a sliding box average over its rows and then its columns, three times.
 * Each pass keeps a running sum, so its cost per pixel does not grow with the radius. Rows and
 * columns use the same routine and differ only in the stride.
 */
#include "app/ui/home/Blur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace vexo::ui {
namespace {

// One box pass along a line of `count` pixels `stride` apart, with edges
// treated as transparent.
void boxPass(QRgb* line, int count, int stride, int half, std::vector<QRgb>& scratch)
{
    // The sums read from this copy because the line is overwritten in place, and a pixel leaving
    // the window has already been replaced by then.
    scratch.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        scratch[static_cast<std::size_t>(i)] = line[i * stride];
    const int width = 2 * half + 1;
    std::array<int, 4> sum {};
    const auto add = [&sum](QRgb pixel, int sign) {
        sum[0] += sign * qAlpha(pixel);
        sum[1] += sign * qRed(pixel);
        sum[2] += sign * qGreen(pixel);
        sum[3] += sign * qBlue(pixel);
    };
    // Primes the sum with the window around pixel 0, whose left half lies outside the line.
    for (int i = 0; i <= std::min(half, count - 1); ++i)
        add(scratch[static_cast<std::size_t>(i)], 1);
    for (int i = 0; i < count; ++i) {
        // Dividing by the full width even at the ends makes outside pixels count as transparent.
        // With half 1, alphas 0, 90, 0 become 30, 30, 30.
        line[i * stride] = qRgba(sum[1] / width, sum[2] / width, sum[3] / width, sum[0] / width);
        const int entering = i + half + 1;
        const int leaving = i - half;
        if (entering < count)
            add(scratch[static_cast<std::size_t>(entering)], 1);
        if (leaving >= 0)
            add(scratch[static_cast<std::size_t>(leaving)], -1);
    }
}

} // namespace

QImage blurredImage(const QImage& image, qreal radius)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qreal sigma = radius / 2;
    if (sigma < 0.5 || result.isNull())
        return result;
    // Three boxes of this width have about the variance of the Gaussian.
    const int half = std::max(1, static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    const int width = result.width();
    const int height = result.height();
    // bits() detaches shared pixel data, so the caller's image stays unchanged.
    auto* pixels = reinterpret_cast<QRgb*>(result.bits());
    const int stride = static_cast<int>(result.bytesPerLine() / 4);
    std::vector<QRgb> scratch;
    // For radius 8, sigma is 4 and half is lround(3.53) = 4, so each box spans 9 pixels.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y)
            boxPass(pixels + y * stride, width, 1, half, scratch);
        for (int x = 0; x < width; ++x)
            boxPass(pixels + x, height, stride, half, scratch);
    }
    return result;
}

} // namespace vexo::ui
