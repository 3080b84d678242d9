#include "app/ui/home/UninstallAppList.h"

#include "app/model/Texts.h"
#include "app/ui/home/HomeButtons.h"
#include "app/ui/home/SimpleUninstallRules.h"
#include "app/ui/home/UninstallAppRow.h"
#include "app/ui/home/UninstallSheetParts.h"
#include "app/ui/kit/access/AccessibleWidgets.h"

#include <QVBoxLayout>

namespace vexo::ui {
namespace {

// The divider starts where the row's texts do: 24 padding, 48 icon, 12 more.
constexpr int dividerInset = 84;

} // namespace

UninstallAppList::UninstallAppList(const AppIcons& icons, const UiServices& services, QWidget* parent)
    : QScrollArea(parent)
    , icons_(icons)
    , services_(services)
    , column_(nullptr)
{
    setObjectName(QStringLiteral("uninstallSheet.list"));
    setFrameShape(QFrame::NoFrame);
    // The page scrolls to whatever inside it has the focus; it is no Tab stop of its own.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The sheet's backdrop shows through.
    viewport()->setAutoFillBackground(false);

    auto* content = new QWidget(this);
    setAccessibleRole(content, QAccessible::List);
    content->setAccessibleName(translated("Applications"));
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    column_->addStretch(1);
    setWidget(content);
    // setWidget() makes the content fill its background; the backdrop shows through it too.
    content->setAutoFillBackground(false);
}

void UninstallAppList::setApps(const std::vector<InstalledApp>& apps, const QDateTime& now)
{
    rows_.clear();
    // Everything but the closing stretch: the rows and their dividers.
    while (column_->count() > 1) {
        QLayoutItem* item = column_->takeAt(0);
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }

    int index = 0;
    for (const InstalledApp& app : apps) {
        auto* row = new UninstallAppRow(app, SimpleUninstallRules::detailText(app, now), icons_, widget());
        if (auto* pill = qobject_cast<CapsuleButton*>(row->removeButton()))
            pill->setPressMotion(services_.clock(), services_.reducesMotion());
        connect(row, &UninstallAppRow::removeRequested, this, [this, app] { emit removeRequested(app); });
        rows_.append(row);
        column_->insertWidget(index++, row);
        column_->insertWidget(index++, makeSheetDivider(dividerInset, widget()));
    }
}

} // namespace vexo::ui
