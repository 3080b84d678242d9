/*
 * Stacks a title, a value, a progress bar and a caption in one panel whose look comes from a Style
 * copied at construction. All four child widgets exist for the tile's whole life; a missing
 * caption or progress only hides its widget, so setters can bring it back without touching the
 * layout. The getters read the children's state, so the tile keeps no second copy of what it
 * shows.
 */
#include "app/ui/kit/widgets/MetricTile.h"

#include "app/ui/kit/access/AccessibleChanges.h"
#include "app/ui/kit/access/AccessibleWidgets.h"
#include "app/ui/kit/widgets/ElidingLabel.h"
#include "app/ui/kit/widgets/LinearProgress.h"
#include "app/model/Texts.h"
#include "app/ui/kit/widgets/ShrinkingLabel.h"
#include "app/ui/kit/widgets/SymbolLabel.h"

#include <QPainter>
#include <QVBoxLayout>

namespace vexo::ui {
namespace {

constexpr qreal valueMinimumScale = 0.6;

} // namespace

MetricTile::MetricTile(const QString& title, const QString& value, std::optional<QString> caption,
    const QString& systemImage, std::optional<double> progress, ThemeColor tint, QWidget* parent)
    : MetricTile(title, value, std::move(caption), systemImage, progress, tint, Style(), parent)
{
}

// The title, caption and bar start out empty and are filled through the setters at the end, so
// first values follow the same translation and hiding rules as later ones. The value needs neither
// and goes straight in.
MetricTile::MetricTile(const QString& title, const QString& value, std::optional<QString> caption,
    const QString& systemImage, std::optional<double> progress, ThemeColor tint, const Style& style, QWidget* parent)
    : QWidget(parent)
    , style_(style)
    , title_(new SymbolLabel(QString(), systemImage, styleFont(style.titleStyle, style.titleWeight),
          style.isTitleTinted ? tint : ThemeColor::secondary, this))
    , value_(new ShrinkingLabel(value, systemFont(style.valueSize, style.valueWeight, FontDesign::rounded), this))
    , progress_(new LinearProgress(0, tint, this))
    , caption_(new ElidingLabel(QString(), TextStyle::caption, ThemeColor::secondary, this))
{
    // A group named by its title: the value, the bar and the caption read
    // inside it, and the title label is not read once more.
    setAccessibleRole(this, QAccessible::Grouping);
    // A fixed height needs the Fixed policy as well; with 0 the height follows the content.
    setSizePolicy(QSizePolicy::Expanding, style.fixedHeight > 0 ? QSizePolicy::Fixed : QSizePolicy::Preferred);
    if (style.fixedHeight > 0)
        setFixedHeight(style.fixedHeight);
    value_->setMinimumScale(valueMinimumScale);
    caption_->setMaximumLines(style.captionLines);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(style.padding, style.padding, style.padding, style.padding);
    layout->setSpacing(style.spacing);
    layout->addWidget(title_);
    layout->addWidget(value_);
    layout->addWidget(progress_);
    // The stretch takes the spare height of a tall tile: before the caption it pushes the caption
    // to the bottom edge, after it the caption stays right under the rows above.
    if (style.isCaptionAtBottom) {
        layout->addStretch(1);
        layout->addWidget(caption_);
    } else {
        layout->addWidget(caption_);
        layout->addStretch(1);
    }
    leaveOutOfAccessibleTree(title_);
    setTitle(title);
    setCaption(std::move(caption));
    setProgress(progress);
}

void MetricTile::setTitle(const QString& title)
{
    title_->setText(translated(title));
    setAccessibleNameIfChanged(this, title_->text());
}

void MetricTile::setValue(const QString& value) { value_->setText(value); }

void MetricTile::setCaption(std::optional<QString> caption)
{
    setCaptionAsIs(caption ? std::optional(translated(*caption)) : std::nullopt);
}

void MetricTile::setCaptionAsIs(std::optional<QString> caption)
{
    // Visibility follows whether a caption was given, not its text, so an empty string still keeps
    // the label in the layout.
    caption_->setVisible(caption.has_value());
    caption_->setText(caption.value_or(QString()));
}

void MetricTile::setSystemImage(const QString& systemImage) { title_->setSymbol(systemImage); }

void MetricTile::setProgress(std::optional<double> progress)
{
    // A hidden bar takes no room in the layout. Its fraction falls back to 0, so no old share is
    // left behind.
    progress_->setVisible(progress.has_value());
    progress_->setFraction(progress.value_or(0));
}

void MetricTile::setProgressDescription(const std::optional<QString>& description)
{
    // The group already says the title: the bar says which share it draws
    // ("73% used"), or only its percentage.
    setAccessibleNameIfChanged(progress_, description.value_or(QString()));
    // No description clears both texts, so words for an earlier share do not linger.
    setAccessibleDescriptionIfChanged(progress_, description.value_or(QString()));
}

void MetricTile::setTint(ThemeColor tint)
{
    progress_->setTint(tint);
    // A title that is not tinted keeps the secondary colour it was built with.
    if (style_.isTitleTinted)
        title_->setColor(tint);
}

QString MetricTile::shownTitle() const { return title_->text(); }

QString MetricTile::shownValue() const { return value_->text(); }

std::optional<QString> MetricTile::shownCaption() const
{
    // Visibility is asked relative to the tile, so the answer is right even while the tile or its
    // window is not on screen; isVisible() would then be false for every child.
    return caption_->isVisibleTo(this) ? std::optional(caption_->text()) : std::nullopt;
}

std::optional<double> MetricTile::shownProgress() const
{
    return progress_->isVisibleTo(this) ? std::optional(progress_->fraction()) : std::nullopt;
}

void MetricTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintRoundedPanel(painter, QRectF(rect()), style_.cornerRadius,
        withOpacity(themeColor(style_.fill, palette()), style_.fillOpacity),
        withOpacity(themeColor(style_.border, palette()), style_.borderOpacity));
}

} // namespace vexo::ui
