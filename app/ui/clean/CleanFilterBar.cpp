#include "app/ui/clean/CleanFilterBar.h"

#include "app/model/Texts.h"
#include "app/ui/clean/CleanRules.h"
#include "app/ui/kit/access/AccessibleWidgets.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace vexo::ui {
namespace {

constexpr int spacing = 10;
constexpr int searchMaximumWidth = 260;
constexpr int stateMenuWidth = 150;

} // namespace

CleanFilterBar::CleanFilterBar(QWidget* parent)
    : QWidget(parent)
    , search_(new QLineEdit(this))
    , state_(new QComboBox(this))
    , sizedOnly_(new QCheckBox(translated("Sized items only"), this))
    , count_(new TextLabel(QString(), TextStyle::caption, ThemeColor::secondary, this))
{
    setObjectName(QStringLiteral("clean.filterBar"));
    search_->setPlaceholderText(translated("Filter items"));
    search_->setClearButtonEnabled(true);
    search_->setMaximumWidth(searchMaximumWidth);
    nameControl(search_, QStringLiteral("clean.search"), translated("Filter items"));
    setControlSize(search_, ControlSize::small);

    for (const StateFilterEntry& entry : stateFilterEntries()) {
        state_->addItem(entry.text, entry.state ? QVariant(static_cast<int>(*entry.state)) : QVariant());
    }
    state_->setFixedWidth(stateMenuWidth);
    namePicker(state_, QStringLiteral("clean.stateFilter"), translated("State"));
    setControlSize(state_, ControlSize::small);

    nameControl(sizedOnly_, QStringLiteral("clean.sizedOnly"), sizedOnly_->text());
    setControlSize(sizedOnly_, ControlSize::small);
    count_->setObjectName(QStringLiteral("clean.itemCount"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    row->addWidget(
        new SymbolView(QStringLiteral("magnifyingglass"), symbolSize(TextStyle::body), ThemeColor::secondary, this), 0,
        Qt::AlignVCenter);
    row->addWidget(search_, 1);
    row->addWidget(state_);
    row->addWidget(sizedOnly_);
    // The row's spacing already keeps the count 8 or more away.
    row->addStretch(1);
    row->addWidget(count_);

    connect(search_, &QLineEdit::textChanged, this, &CleanFilterBar::filterChanged);
    connect(state_, &QComboBox::currentIndexChanged, this, &CleanFilterBar::filterChanged);
    connect(sizedOnly_, &QCheckBox::toggled, this, &CleanFilterBar::filterChanged);
}

CleanFilter CleanFilterBar::filter() const
{
    CleanFilter filter;
    filter.search = search_->text().toStdString();
    if (const QVariant state = state_->currentData(); state.isValid())
        filter.state = static_cast<CleanItemState>(state.toInt());
    filter.onlySizedItems = sizedOnly_->isChecked();
    return filter;
}

void CleanFilterBar::setCounts(std::int64_t visible, std::int64_t total)
{
    count_->setText(itemCountText(visible, total));
}

QString CleanFilterBar::countText() const
{
    return count_->text();
}

} // namespace vexo::ui
