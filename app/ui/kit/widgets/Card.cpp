#include "app/ui/kit/widgets/Card.h"

#include "app/model/Texts.h"
#include "app/ui/kit/access/AccessibleChanges.h"
#include "app/ui/kit/access/AccessibleWidgets.h"
#include "app/ui/kit/style/Theme.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/symbols/Symbols.h"
#include "app/ui/kit/text/ByteTexts.h"
#include "app/ui/kit/widgets/ComponentRules.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace vexo::ui {
namespace {

constexpr int padding = 16;
constexpr int spacing = 12;
constexpr int headerSpacing = 8;
constexpr qreal cornerRadius = 12;
// The title's text sits a pixel inside its line, as a kit label's does.
constexpr int titleTextInset = 1;

} // namespace

// The header row. It paints the title and its symbol itself, as a symbol
// label would lay them out: the card carries the title to a screen reader,
// and widgets of their own would tell it of their showing and hiding each
// time the card shows or hides. The title keeps its place in the row as a
// space of its size.
class CardHeader final : public QWidget {
public:
    explicit CardHeader(QWidget* parent)
        : QWidget(parent)
        , font_(styleFont(TextStyle::headline))
        , titleSpace_(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Preferred))
    {
        takeTextColor();
    }

    QSpacerItem* titleSpace() const { return titleSpace_; }

    // An empty text shows no title. The accessory after the title keeps
    // the row's spacing from it.
    void setTitle(const QString& text, const QString& symbol, bool hasAccessory)
    {
        text_ = withUnitsKept(text);
        symbol_ = symbol;
        QSize size;
        if (!text.isEmpty()) {
            const QSize label = labelSize();
            size = QSize(symbolSide() + symbolGap() + label.width() + (hasAccessory ? headerSpacing : 0),
                std::max(symbolSide(), label.height()));
        }
        if (size != titleSpace_->sizeHint()) {
            titleSpace_->changeSize(size.width(), size.height(), QSizePolicy::Fixed, QSizePolicy::Preferred);
            if (layout() != nullptr)
                layout()->invalidate();
        }
        update();
    }

protected:
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::PaletteChange)
            takeTextColor();
    }

    void paintEvent(QPaintEvent*) override
    {
        if (text_.isEmpty())
            return;
        const QRect space = titleSpace_->geometry();
        const int side = symbolSide();
        QPainter painter(this);
        painter.save();
        const QRectF box(space.left(), space.top() + (space.height() - side) / 2, side, side);
        paintSymbol(painter, box, symbol_, foregroundColor(*this, ThemeColor::primary));
        painter.restore();

        // The text as a label left-aligned and centred in the rest of the row.
        const QSize label = labelSize();
        const int labelHeight = std::min(space.height(), label.height());
        const QRect labelRect(space.left() + side + symbolGap(), space.top() + (space.height() - labelHeight) / 2,
            space.width() - side - symbolGap(), labelHeight);
        painter.setFont(font_);
        painter.setPen(isEnabled() ? textColor_ : withOpacity(textColor_, disabledOpacity));
        painter.drawText(labelRect.adjusted(0, titleTextInset, 0, -titleTextInset),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextForceLeftToRight, text_);
    }

private:
    // Taken when the palette changes and faded while disabled, as a kit
    // label takes and fades its colour.
    void takeTextColor() { textColor_ = textColor(ThemeColor::primary, palette()); }
    int symbolSide() const { return symbolSize(font_); }
    int symbolGap() const { return symbolTextGap(font_); }
    QSize labelSize() const
    {
        const QRect bounds = QFontMetrics(font_).boundingRect(0, 0, 2000, 2000, Qt::AlignLeft, text_);
        return { bounds.width(), bounds.height() + 2 * titleTextInset };
    }

    QFont font_;
    QColor textColor_;
    QString text_;
    QString symbol_;
    QSpacerItem* titleSpace_;
};

Card::Card(std::optional<QString> title, std::optional<QString> systemImage, QWidget* parent)
    : QWidget(parent)
    , title_(std::move(title))
    , systemImage_(std::move(systemImage))
    , header_(new CardHeader(this))
    , headerLayout_(new QHBoxLayout(header_))
    , contentLayout_(new QVBoxLayout)
{
    // A titled card is a group named by its title to a screen reader; an
    // untitled one only holds its content, unless its screen names it.
    if (title_)
        setAccessibleRole(this, QAccessible::Grouping);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    headerLayout_->setContentsMargins(0, 0, 0, 0);
    headerLayout_->setSpacing(headerSpacing);
    headerLayout_->addSpacerItem(header_->titleSpace());
    headerLayout_->addSpacerItem(new QSpacerItem(headerSpacing, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));

    contentLayout_->setContentsMargins(0, 0, 0, 0);
    contentLayout_->setSpacing(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(spacing);
    layout->addWidget(header_);
    layout->addLayout(contentLayout_);
    updateHeader();
}

void Card::setTitle(std::optional<QString> title)
{
    title_ = std::move(title);
    updateHeader();
}

void Card::setSystemImage(std::optional<QString> systemImage)
{
    systemImage_ = std::move(systemImage);
    updateHeader();
}

void Card::setAccessory(QWidget* accessory)
{
    if (accessory_ == accessory)
        return;
    delete accessory_;
    accessory_ = accessory;
    if (accessory_ != nullptr) {
        accessory_->setParent(header_);
        headerLayout_->addWidget(accessory_, 0, Qt::AlignVCenter);
        accessory_->show();
    }
    updateHeader();
}

bool Card::isHeaderShown() const
{
    return cardShowsHeader(title_.has_value(), accessory_ != nullptr);
}

QString Card::shownTitle() const
{
    return title_ ? translated(*title_) : QString();
}

QString Card::shownSymbol() const
{
    return title_ ? cardHeaderSymbol(systemImage_) : QString();
}

void Card::updateHeader()
{
    header_->setVisible(isHeaderShown());
    header_->setTitle(shownTitle(), shownSymbol(), accessory_ != nullptr);
    // A card without a title keeps the name its screen gave it.
    if (title_ && titleCarrier_ != nullptr) {
        setAccessibleNameIfChanged(titleCarrier_, shownTitle());
        setAccessibleNameIfChanged(this, QString());
    } else if (title_) {
        setAccessibleNameIfChanged(this, shownTitle());
    }
}

void Card::letContentCarryTitle(QWidget* content)
{
    titleCarrier_ = content;
    setAccessibleRole(this, QAccessible::Client);
    updateHeader();
}

void Card::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintRoundedPanel(painter, QRectF(rect()), cornerRadius, themeColor(ThemeColor::controlBackground, palette()),
        themeColor(ThemeColor::separator, palette()));
}

} // namespace vexo::ui
