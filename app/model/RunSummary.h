#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>

namespace vexo {

// The last finished run, as the status bar and the home screen show it.
struct RunSummary {
    QUuid id;
    QString title;
    QStringList arguments;
    // 0 for success; the flows pass 1 when anything failed.
    qint32 status = 0;
    QDateTime startedAt;
    QDateTime finishedAt;
    bool wasCancelled = false;

    bool operator==(const RunSummary&) const = default;
};

} // namespace vexo
