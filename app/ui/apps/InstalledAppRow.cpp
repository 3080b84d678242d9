#include "app/ui/apps/InstalledAppRow.h"

#include "app/model/Texts.h"
#include "app/ui/apps/ApplicationIcon.h"
#include "app/ui/apps/ApplicationListRules.h"
#include "app/ui/kit/style/DimmedText.h"
#include "app/ui/kit/style/Theme.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/symbols/Symbols.h"
#include "app/ui/kit/text/ByteTexts.h"
#include "app/ui/kit/widgets/CapsuleBadge.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace vexo::ui::apps {
namespace {

constexpr int verticalInset = 2;
constexpr int spacing = 10;
constexpr int lineSpacing = 2;
constexpr int captionSpacing = 6;
constexpr int minimumGap = 8;

QFont nameFont()
{
    return styleFont(TextStyle::body);
}
QFont captionFont()
{
    return styleFont(TextStyle::caption);
}
QFont chevronFont()
{
    return styleFont(TextStyle::caption, QFont::DemiBold);
}

CapsuleBadge::Style badgeStyle()
{
    return { .font = captionFont(), .horizontalPadding = 5, .verticalPadding = 1, .fillOpacity = 0.15 };
}

int textBlockHeight()
{
    return QFontMetrics(nameFont()).height() + lineSpacing
        + std::max(QFontMetrics(captionFont()).height(),
            CapsuleBadge::sizeFor(translated("macOS"), badgeStyle()).height());
}

} // namespace

InstalledAppRow::InstalledAppRow(InstalledApp app, bool isSelected)
    : app_(std::move(app))
    , isSelected_(isSelected)
{
}

QString InstalledAppRow::nameText() const
{
    return apps::nameText(app_);
}

QString InstalledAppRow::sizeText() const
{
    return itemSizeText(app_.byteCount);
}

std::optional<QString> InstalledAppRow::versionText() const
{
    if (!app_.version)
        return std::nullopt;
    return apps::versionText(*app_.version);
}

QString InstalledAppRow::badgeText() const
{
    return translated("macOS");
}

std::optional<QString> InstalledAppRow::kindBadgeText() const
{
    return apps::kindBadgeText(app_);
}

std::vector<QString> InstalledAppRow::badgeTexts() const
{
    std::vector<QString> badges;
    if (const auto kind = kindBadgeText())
        badges.push_back(*kind);
    if (showsBadge())
        badges.push_back(badgeText());
    return badges;
}

double InstalledAppRow::opacity() const
{
    return rowOpacity(app_);
}

int InstalledAppRow::contentHeight()
{
    return std::max(iconSize, textBlockHeight()) + 2 * verticalInset;
}

void InstalledAppRow::paint(QPainter& painter, const QRect& rect, const QPalette& palette, const AppIcons& icons) const
{
    painter.save();
    painter.setOpacity(painter.opacity() * opacity());
    const QRect content = rect.adjusted(0, verticalInset, 0, -verticalInset);

    const QRectF icon(content.left(), content.center().y() - iconSize / 2.0 + 0.5, iconSize, iconSize);
    paintApplicationIcon(painter, icon, app_, palette, icons);

    int right = content.right() + 1;
    if (showsChevron()) {
        const int side = symbolSize(chevronFont());
        const QRectF chevron(right - side, content.center().y() - side / 2.0 + 0.5, side, side);
        paintSymbol(painter, chevron, QStringLiteral("chevron.right"), themeColor(ThemeColor::tertiary, palette));
        right -= side + minimumGap;
    }
    const int left = static_cast<int>(icon.right()) + spacing;
    const int width = std::max(0, right - left);

    const QFontMetrics nameMetrics(nameFont());
    const QFontMetrics captionMetrics(captionFont());
    const int blockHeight = textBlockHeight();
    const int top = content.top() + (content.height() - blockHeight) / 2;
    painter.setClipRect(QRect(left, content.top(), width, content.height()), Qt::IntersectClip);

    // A dimmed row fades its texts with it: their colours make up for it.
    const qreal dimming = opacity();
    painter.setFont(nameFont());
    painter.setPen(textColorUnder(dimming, ThemeColor::primary, palette));
    const QRect nameLine(left, top, width, nameMetrics.height());
    painter.drawText(
        nameLine, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
        nameMetrics.elidedText(nameText(), Qt::ElideRight, width));

    const int captionTop = top + nameMetrics.height() + lineSpacing;
    const int captionHeight = blockHeight - nameMetrics.height() - lineSpacing;
    const QColor secondary = textColorUnder(dimming, ThemeColor::secondary, palette);
    painter.setFont(captionFont());
    painter.setPen(secondary);
    int x = left;
    auto drawCaption = [&](const QString& text) {
        const int advance = captionMetrics.horizontalAdvance(text);
        painter.drawText(
            QRect(x, captionTop, advance, captionHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
        x += advance + captionSpacing;
    };
    drawCaption(sizeText());
    if (const auto version = versionText())
        drawCaption(*version);
    auto drawBadge = [&](const QString& text) {
        const QSize badge = CapsuleBadge::sizeFor(text, badgeStyle());
        const QRectF badgeRect(x, captionTop + (captionHeight - badge.height()) / 2.0, badge.width(), badge.height());
        CapsuleBadge::paint(painter, badgeRect, text, secondary, badgeStyle());
        x += badge.width() + captionSpacing;
    };
    for (const QString& badge : badgeTexts())
        drawBadge(badge);
    painter.restore();
}

} // namespace vexo::ui::apps
