#include "app/ui/apps/UninstallReportView.h"

#include "app/model/Texts.h"
#include "app/ui/apps/RemovalReportRules.h"
#include "app/ui/kit/widgets/DetailRow.h"
#include "app/ui/kit/widgets/Divider.h"
#include "app/ui/kit/widgets/ElidingLabel.h"
#include "app/ui/kit/widgets/InlineMessage.h"
#include "app/ui/kit/widgets/MetricTile.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vexo::ui::apps {
namespace {

constexpr int spacing = 12;
constexpr int tileSpacing = 10;
constexpr int entrySpacing = 2;
constexpr int entryVerticalInset = 2;
constexpr int pathLines = 2;

} // namespace

UninstallReportView::UninstallReportView(const QString& appName, const EngineCleanReport& report, QWidget* parent)
    : Card(reportTitleKey(report), QStringLiteral("checkmark.circle"), parent)
    , appName_(appName)
    , application_(new DetailRow(QStringLiteral("Application"), appName, false, this))
{
    setObjectName(QStringLiteral("applications.report"));
    contentLayout()->setSpacing(spacing);

    auto* tiles = new QHBoxLayout;
    tiles->setContentsMargins(0, 0, 0, 0);
    tiles->setSpacing(tileSpacing);
    for (const ReportTile& tile : reportTiles(report)) {
        auto* view
            = new MetricTile(tile.title, tile.value, tile.caption, tile.systemImage, std::nullopt, tile.tint, this);
        tiles_.append(view);
        tiles->addWidget(view, 1);
    }
    contentLayout()->addLayout(tiles);
    contentLayout()->addWidget(application_);

    if (showsTrashNote(report)) {
        trashNote_ = new InlineMessage(InlineMessage::Kind::info, QStringLiteral("Everything removed is in the Trash"),
            QStringLiteral("To restore items, open the Trash and use Put Back when available, or move them to the "
                           "paths shown in History. Space is freed when you empty the Trash."),
            std::nullopt, this);
        trashNote_->setObjectName(QStringLiteral("applications.trashNote"));
        contentLayout()->addWidget(trashNote_);
    }
    if (showsUninstallNote(report)) {
        uninstallNote_ = new InlineMessage(InlineMessage::Kind::info, QStringLiteral("Uninstalled with Flatpak"),
            QStringLiteral("The application itself was removed with “flatpak uninstall”, so it is not in the Trash. "
                           "Install it again with Flatpak or your software centre to use it again."),
            std::nullopt, this);
        uninstallNote_->setObjectName(QStringLiteral("applications.uninstallNote"));
        contentLayout()->addWidget(uninstallNote_);
    }
    if (showsStopWarning(report)) {
        stopWarning_ = new InlineMessage(InlineMessage::Kind::warning, QStringLiteral("Stopped before the end"),
            QStringLiteral("What is listed here is what was completed; anything after the stop was left untouched."),
            std::nullopt, this);
        stopWarning_->setObjectName(QStringLiteral("applications.stopWarning"));
        contentLayout()->addWidget(stopWarning_);
    }

    const std::vector<FailedEntry> failed = failedEntries(report);
    if (failed.empty())
        return;
    contentLayout()->addWidget(new Divider(Qt::Horizontal, this));
    failuresHeading_
        = new TextLabel(translated("Could not be removed"), TextStyle::headline, ThemeColor::primary, this);
    contentLayout()->addWidget(failuresHeading_);
    for (const FailedEntry& entry : failed) {
        auto* box = new QWidget(this);
        box->setObjectName(QStringLiteral("applications.failedItem"));
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, entryVerticalInset, 0, entryVerticalInset);
        column->setSpacing(entrySpacing);
        auto* path = new ElidingLabel(entry.path, TextStyle::callout, ThemeColor::primary, box);
        path->setMaximumLines(pathLines);
        path->setElideMode(Qt::ElideMiddle);
        column->addWidget(path);
        failedPaths_.append(path);
        if (entry.reason) {
            auto* reason = new TextLabel(*entry.reason, TextStyle::caption, ThemeColor::secondary, box);
            reason->setWrapsText(true);
            column->addWidget(reason);
            failedReasons_.append(reason);
        }
        contentLayout()->addWidget(box);
    }
}

} // namespace vexo::ui::apps
