#include "app/ui/home/UninstallAppRow.h"

#include "app/model/Texts.h"
#include "app/ui/home/UninstallSheetParts.h"
#include "app/ui/kit/access/AccessibleWidgets.h"
#include "app/ui/kit/widgets/AppIconView.h"
#include "app/ui/kit/widgets/ElidingLabel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vexo::ui {

UninstallAppRow::UninstallAppRow(const InstalledApp& app, const QString& detail, const AppIcons& icons, QWidget* parent)
    : QWidget(parent)
    , app_(app)
    , name_(new ElidingLabel(QString::fromStdString(app.name), TextStyle::title3, ThemeColor::primary, this))
    , detail_(new ElidingLabel(detail, TextStyle::callout, ThemeColor::secondary, this))
    , removeButton_(makeSheetPillButton(translated("Remove"), QStringLiteral("uninstallSheet.removeButton"), this))
{
    setAccessibleRole(this, QAccessible::ListItem);
    setObjectName(QStringLiteral("uninstallSheet.row"));
    // The row reads whole; its "Remove" says which application it removes.
    const QString spoken = name() + QStringLiteral(", ") + detail;
    setAccessibleName(spoken);
    removeButton_->setAccessibleDescription(spoken);
    name_->setTextStyle(TextStyle::title3, QFont::DemiBold, FontDesign::rounded);
    name_->setElideMode(Qt::ElideMiddle);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(name_);
    texts->addWidget(detail_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 10, 24, 10);
    layout->setSpacing(16);
    layout->addWidget(new AppIconView(icons, app, iconSize, this), 0, Qt::AlignVCenter);
    layout->addLayout(texts, 1);
    layout->addWidget(removeButton_, 0, Qt::AlignVCenter);

    connect(removeButton_, &QPushButton::clicked, this, &UninstallAppRow::removeRequested);
}

QString UninstallAppRow::name() const
{
    return name_->text();
}

QString UninstallAppRow::detail() const
{
    return detail_->text();
}

} // namespace vexo::ui
