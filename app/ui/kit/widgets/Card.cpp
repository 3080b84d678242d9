#include "app/ui/kit/widgets/Card.h"

#include "app/ui/kit/access/AccessibleChanges.h"
#include "app/ui/kit/access/AccessibleWidgets.h"
#include "app/ui/kit/widgets/ComponentRules.h"
#include "app/model/Texts.h"
#include "app/ui/kit/widgets/SymbolLabel.h"
#include "app/ui/kit/style/Theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vexo::ui {
namespace {

constexpr int padding = 16;
constexpr int spacing = 12;
constexpr int headerSpacing = 8;
constexpr qreal cornerRadius = 12;

} // namespace

Card::Card(std::optional<QString> title, std::optional<QString> systemImage, QWidget* parent)
    : QWidget(parent)
    , title_(std::move(title))
    , systemImage_(std::move(systemImage))
    , header_(new QWidget(this))
    , headerLayout_(new QHBoxLayout(header_))
    , titleLabel_(new SymbolLabel(QString(), QString(), styleFont(TextStyle::headline), ThemeColor::primary, header_))
    , contentLayout_(new QVBoxLayout)
{
    // A titled card is a group named by its title to a screen reader; an
    // untitled one only holds its content, unless its screen names it.
    if (title_)
        setAccessibleRole(this, QAccessible::Grouping);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    headerLayout_->setContentsMargins(0, 0, 0, 0);
    headerLayout_->setSpacing(headerSpacing);
    headerLayout_->addWidget(titleLabel_);
    // The group says the title: its label is not read once more.
    leaveOutOfAccessibleTree(titleLabel_);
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

bool Card::isHeaderShown() const { return cardShowsHeader(title_.has_value(), accessory_ != nullptr); }

QString Card::shownTitle() const { return title_ ? translated(*title_) : QString(); }

QString Card::shownSymbol() const { return title_ ? cardHeaderSymbol(systemImage_) : QString(); }

void Card::updateHeader()
{
    header_->setVisible(isHeaderShown());
    titleLabel_->setVisible(title_.has_value());
    titleLabel_->setText(shownTitle());
    titleLabel_->setSymbol(shownSymbol());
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
