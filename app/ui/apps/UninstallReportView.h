#pragma once

#include "app/ui/kit/widgets/Card.h"
#include "core/engine/clean/EngineCleaner.h"

#include <QList>
#include <QString>

namespace vexo::ui {
class DetailRow;
class ElidingLabel;
class InlineMessage;
class MetricTile;
class TextLabel;
} // namespace vexo::ui

namespace vexo::ui::apps {

// The card that reports one removal run: four tiles (in the Trash, moved,
// failed, took), the application's name, how to get items back, whether the
// run was stopped and the items that could not be removed, with reasons.
class UninstallReportView final : public Card {
    Q_OBJECT

public:
    UninstallReportView(const QString& appName, const EngineCleanReport& report, QWidget* parent = nullptr);

    const QString& appName() const { return appName_; }
    const QList<MetricTile*>& tiles() const { return tiles_; }
    DetailRow* applicationRow() const { return application_; }
    // Null when not shown.
    InlineMessage* trashNote() const { return trashNote_; }
    InlineMessage* uninstallNote() const { return uninstallNote_; }
    InlineMessage* stopWarning() const { return stopWarning_; }
    TextLabel* failuresHeading() const { return failuresHeading_; }
    // The failed paths and their reasons, in report order.
    const QList<ElidingLabel*>& failedPaths() const { return failedPaths_; }
    const QList<TextLabel*>& failedReasons() const { return failedReasons_; }

private:
    QString appName_;
    QList<MetricTile*> tiles_;
    DetailRow* application_;
    InlineMessage* trashNote_ = nullptr;
    InlineMessage* uninstallNote_ = nullptr;
    InlineMessage* stopWarning_ = nullptr;
    TextLabel* failuresHeading_ = nullptr;
    QList<ElidingLabel*> failedPaths_;
    QList<TextLabel*> failedReasons_;
};

} // namespace vexo::ui::apps
