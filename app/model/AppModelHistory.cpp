#include "app/model/AppModel.h"

#include "app/model/TimePoints.h"

#include <QtConcurrent/QtConcurrentRun>

namespace vexo {

QFuture<void> AppModel::loadHistory()
{
    // A load asked for while one is going reads the file again: runs may have
    // been added since the older read began, whose late answer is dropped.
    const quint64 generation = ++historyGeneration_;
    publish(isLoadingHistory_, true, &AppModel::isLoadingHistoryChanged);
    publish(historyError_, std::optional<QString>(), &AppModel::historyErrorChanged);
    // A limit changed while the file is read applies to the next load.
    const std::int64_t limit = historyLimit_;
    return QtConcurrent::run(&utilityPool(),
        [folder = supportFolder().toStdString(), limit, moment = toTimePoint(now())] {
            // An unreadable file gives no entries; one that does not decode is moved aside.
            return ActivityStore::history(ActivityStore::load(folder, moment), limit, folder);
        })
        .then(this, [this, generation](ActivityHistory history) {
            if (generation != historyGeneration_)
                return;
            publish(history_, std::optional<ActivityHistory>(std::move(history)), &AppModel::historyChanged);
            publish(isLoadingHistory_, false, &AppModel::isLoadingHistoryChanged);
        });
}

QFuture<bool> AppModel::appendToHistory(ActivityStore::Entry entry)
{
    // A large history file takes a while to rewrite; the window must not wait for it.
    return QtConcurrent::run(&utilityPool(),
        [entry = std::move(entry), folder = supportFolder().toStdString(),
            moment = toTimePoint(now())] { return ActivityStore::append(entry, folder, moment); })
        .then(this, [this](bool isWritten) {
            // Every run says so, a cleanup's and an application removal's alike.
            if (!isWritten)
                append(LogLine::Kind::warning,
                    QStringLiteral("The history file could not be written; this run is only in the log above."));
            return isWritten;
        });
}

} // namespace vexo
