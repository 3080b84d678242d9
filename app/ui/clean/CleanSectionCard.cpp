/*
 * Shows one report section as a card whose header button folds and unfolds a list of rows. The
 * constructor wires header, model, delegate and list together and then calls setItems, which the
 * sections list calls again when it keeps the card for other items or a new report. setItems
 * writes the amount and count into the header and hands the report and the item indices to the
 * model. Row menus are built on demand by makeRowMenu, for both the context menu and the
 * accessible row actions.
 */
#include "app/ui/clean/CleanSectionCard.h"

#include "app/model/Texts.h"
#include "app/ui/clean/CleanRowDelegate.h"
#include "app/ui/clean/CleanRules.h"
#include "app/ui/clean/CleanSectionModel.h"
#include "app/ui/clean/SectionHeaderButton.h"
#include "app/ui/kit/access/AccessibleWidgets.h"
#include "app/ui/kit/motion/Unfolding.h"
#include "app/ui/kit/services/PathActions.h"
#include "app/ui/kit/widgets/FullHeightListView.h"
#include "app/ui/kit/widgets/RowMenu.h"

#include <QMenu>
#include <QVBoxLayout>

namespace vexo::ui {
namespace {

constexpr int contentSpacing = 10;

} // namespace

CleanSectionCard::CleanSectionCard(std::shared_ptr<const CleanReport> report, std::size_t section,
    std::vector<std::size_t> items, FileActionsService& fileActions, QWidget* parent)
    : Card(std::nullopt, std::nullopt, parent)
    , fileActions_(fileActions)
    , sectionID_(report->sections.at(section).id)
    , sectionName_(report->sections.at(section).name)
    , header_(new SectionHeaderButton(translated(QString::fromStdString(report->sections.at(section).name)), this))
    , model_(new CleanSectionModel(this))
    , delegate_(new CleanRowDelegate(this))
    , rows_(new FullHeightListView(this))
    , unfolding_(new Unfolding(rows_))
{
    setObjectName(QStringLiteral("clean.sectionCard"));
    header_->setObjectName(QStringLiteral("clean.sectionHeader"));
    rows_->setObjectName(QStringLiteral("clean.sectionRows"));

    rows_->setItemDelegate(delegate_);
    // The model has no report yet and so answers 0 rows; the setItems call that ends the
    // constructor fills it with a reset.
    rows_->setModel(model_);
    rows_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(rows_, &QWidget::customContextMenuRequested, this, &CleanSectionCard::showRowMenu);
    rows_->setRowActions(menuRowActions([this](int row) { return makeRowMenu(row, nullptr); }));
    // The header button and the list it opens are known by the section's
    // name; the card around them does not say it a third time.
    rows_->setAccessibleName(translated(QString::fromStdString(report->sections.at(section).name)));
    connect(header_, &QAbstractButton::clicked, this, [this] { setExpanded(!isExpanded_); });

    contentLayout()->setSpacing(contentSpacing);
    contentLayout()->addWidget(header_);
    FullHeightListView::addWithFocusRoom(*contentLayout(), rows_);
    // Comes last because it moves the report and the indices away, and the lines above still read
    // the section's name from the report.
    setItems(std::move(report), section, std::move(items));
}

void CleanSectionCard::setItems(
    std::shared_ptr<const CleanReport> report, std::size_t section, std::vector<std::size_t> items)
{
    // A reference into the report, so the id and the amount are read before the report moves into
    // the model; items.size() must be read before its move too.
    const CleanSection& shown = report->sections.at(section);
    sectionID_ = shown.id;
    header_->setAmount(sectionPlannedText(shown.plannedBytes()).value_or(QString()));
    header_->setCount(sectionCountText(items.size()));
    model_->setSection(std::move(report), section, std::move(items));
}

void CleanSectionCard::setExpanded(bool expanded)
{
    isExpanded_ = expanded;
    header_->setExpanded(expanded);
    unfolding_->setUnfolded(expanded);
}

void CleanSectionCard::setMotion(const AnimationClock& clock, bool reducesMotion)
{
    unfolding_->setMotion(clock, reducesMotion);
}

QString CleanSectionCard::plannedText() const
{
    return header_->amountText();
}

QMenu* CleanSectionCard::makeRowMenu(int row, QWidget* parent) const
{
    // Note rows and the empty-text row carry no item, and so get no menu.
    const CleanItem* item = model_->item(row);
    if (item == nullptr)
        return nullptr;
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("clean.rowMenu"));
    if (item->path)
        addPathActions(*menu, QString::fromStdString(*item->path), fileActions_);
    // The text is built now and captured by value, so the entry still copies this line if the
    // model takes another report while the menu is open.
    const QString line = copyLineText(*item);
    QAction* copyLine = menu->addAction(translated("Copy line"));
    copyLine->setObjectName(QStringLiteral("clean.copyLine"));
    connect(copyLine, &QAction::triggered, menu, [line] { copyPlainText(line); });
    return menu;
}

void CleanSectionCard::showRowMenu(const QPoint& position)
{
    popUpRowMenu(*rows_, position, [this](int row) { return makeRowMenu(row, this); });
}

} // namespace vexo::ui
