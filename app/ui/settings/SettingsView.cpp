#include "app/ui/settings/SettingsView.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/ui/kit/access/ReadingOrder.h"
#include "app/ui/kit/symbols/Symbols.h"
#include "app/ui/kit/widgets/FullDiskAccessExplanation.h"
#include "app/ui/settings/AboutTab.h"
#include "app/ui/settings/CleanupTab.h"
#include "app/ui/settings/ProtectionTab.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace vexo::ui::settings {

SettingsView::SettingsView(AppModel& model, QWidget* parent)
    : QWidget(parent)
    , tabs_(new QTabWidget(this))
    , cleanup_(new CleanupTab(model))
    , protection_(new ProtectionTab(model))
    , about_(new AboutTab(model))
{
    setObjectName(QStringLiteral("settingsView"));
    setFixedSize(fixedSize);
    tabs_->setObjectName(QStringLiteral("settings.tabs"));
    tabs_->setDocumentMode(true);
    tabs_->addTab(cleanup_, symbolIcon(QStringLiteral("sparkles")), translated("Cleanup"));
    tabs_->addTab(protection_, symbolIcon(QStringLiteral("lock.shield")), translated("Protection"));
    tabs_->addTab(about_, symbolIcon(QStringLiteral("info.circle")), translated("About"));
    tabs_->setCurrentIndex(0);
    // The tab bar is read before the page it shows.
    orderChildrenAsSeen(*tabs_);
    // This system has no settings pane for it: a note says what access means.
    connect(protection_, &ProtectionTab::fullDiskAccessRequested, this,
        [this, &model] { showFullDiskAccessExplanation(model, this); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
}

bool SettingsView::focusNextPrevChild(bool next)
{
    return moveFocusInReadingOrder(*this, next);
}

} // namespace vexo::ui::settings
