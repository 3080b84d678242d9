#include "app/ui/kit/text/TextFitting.h"

#include <QFontMetrics>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace vexo::ui {
namespace {

QString asOneLine(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

FittedLines fitLines(const QString& text, const QFont& font, int width, int maximumLines, Qt::TextElideMode elideMode)
{
    const QFontMetrics metrics(font);
    width = std::max(width, 1);
    if (maximumLines <= 1) {
        const QString line = asOneLine(text);
        const QString elided = metrics.elidedText(line, elideMode, width);
        return { { elided }, elided != line };
    }

    FittedLines result;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (result.lines.size() == maximumLines - 1) {
            // The last allowed line takes the whole rest and is elided.
            const QString rest = asOneLine(text.mid(line.textStart())).trimmed();
            const QString elided = metrics.elidedText(rest, Qt::ElideRight, width);
            result.lines.push_back(elided);
            result.isElided = elided != rest;
            break;
        }
        result.lines.push_back(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    if (result.lines.isEmpty())
        result.lines.push_back(QString());
    return result;
}

ShrunkLine shrinkToFit(const QString& text, const QFont& font, qreal minimumScale, int width)
{
    const QString line = asOneLine(text);
    const int largest = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
    const int smallest = std::max(1, static_cast<int>(std::ceil(largest * minimumScale)));
    QFont sized = font;
    for (int size = largest; size >= smallest; --size) {
        sized.setPixelSize(size);
        if (QFontMetrics(sized).horizontalAdvance(line) <= width)
            return { size, line, false };
    }
    sized.setPixelSize(smallest);
    const QString elided = QFontMetrics(sized).elidedText(line, Qt::ElideRight, std::max(width, 1));
    return { smallest, elided, elided != line };
}

} // namespace vexo::ui
