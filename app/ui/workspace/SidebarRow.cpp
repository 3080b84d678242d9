#include "app/ui/workspace/SidebarRow.h"

#include "app/ui/kit/Backdrop.h"
#include "app/ui/kit/SymbolView.h"
#include "app/ui/kit/TextLabel.h"
#include "app/ui/kit/Theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vexo::ui {
namespace {

constexpr int symbolFrameWidth = 22;
constexpr qreal symbolFontSize = 15;
constexpr int spacing = 10;
constexpr int textSpacing = 1;

} // namespace

SidebarRow::SidebarRow(Screen screen, QWidget* parent)
    : QAbstractButton(parent)
    , screen_(screen)
    , symbol_(new SymbolView(
          screenSymbol(screen), symbolSize(systemFont(symbolFontSize, QFont::Medium)), ThemeColor::secondary, this))
    , title_(new TextLabel(screenTitle(screen), TextStyle::body, ThemeColor::primary, this))
    , summary_(new TextLabel(screenSummary(screen), TextStyle::caption, ThemeColor::secondary, this))
{
    setObjectName(QStringLiteral("workspace.sidebar.") + rawValue(screen));
    setAccessibleName(title_->text());
    setAccessibleDescription(summary_->text());
    setCheckable(true);
    // A button's default policy would hold the row to its one-line width and height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setFocusPolicy(Qt::TabFocus);
    symbol_->setFixedWidth(symbolFrameWidth);
    summary_->setWrapsText(true);
    for (QWidget* child : std::initializer_list<QWidget*> { symbol_, title_, summary_ })
        child->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(textSpacing);
    texts->addWidget(title_);
    texts->addWidget(summary_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 7, 8, 7);
    row->setSpacing(spacing);
    row->addWidget(symbol_, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    setSelected(false);
}

void SidebarRow::setSelected(bool selected)
{
    setChecked(selected);
    symbol_->setColor(selected ? ThemeColor::accent : ThemeColor::secondary);
    title_->setTextStyle(TextStyle::body, selected ? QFont::DemiBold : QFont::Normal);
    update();
}

QSize SidebarRow::sizeHint() const { return layout()->sizeHint(); }

// Narrower than the summary on one line: it wraps instead.
QSize SidebarRow::minimumSizeHint() const { return layout()->minimumSize(); }

int SidebarRow::heightForWidth(int width) const { return layout()->totalHeightForWidth(width); }

void SidebarRow::paintEvent(QPaintEvent*)
{
    if (!isSelected())
        return;
    QPainter painter(this);
    paintSelectionPanel(painter, QRectF(rect()), palette());
}

} // namespace vexo::ui
