#include "app/model/AppModel.h"

#include "app/model/ModelRules.h"
#include "app/model/Texts.h"

#include <QtConcurrent/QtConcurrentRun>

namespace vexo {
namespace {

// The snapshot's sentences in the program's language; any thread may use them.
StatusTexts statusTexts()
{
    StatusTexts texts;
    texts.localized = [](std::string_view key, const std::vector<std::string>& arguments) {
        const QString format = translated(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
        return detail::filled(format, arguments).toStdString();
    };
    return texts;
}

} // namespace

QFuture<void> AppModel::refreshStatus(bool quietly)
{
    if (isRunning_) {
        if (!quietly)
            append(LogLine::Kind::warning, QStringLiteral("Status refresh skipped: an operation is running."));
        return QtFuture::makeReadyFuture();
    }
    const quint64 generation = ++statusGeneration_;
    publish(isLoadingStatus_, !quietly, &AppModel::isLoadingStatusChanged);
    return QtConcurrent::run(&utilityPool(),
        [engine = environment_.engine, home = home().toStdString(), xdg = xdgSetting()] {
            // The Trash counted is the one a cleanup would empty now.
            return engine->collectStatus(home, statusTexts(), checkedXdgHomes(home, xdg).homes.dataHome);
        })
        .then(this, [this, generation](SystemStatus status) {
            // A refresh that started later has already shown a newer snapshot.
            if (generation > publishedStatusGeneration_) {
                publishedStatusGeneration_ = generation;
                setStatus(std::move(status));
                publish(statusError_, std::optional<QString>(), &AppModel::statusErrorChanged);
                refreshCapacities();
            }
            if (generation == statusGeneration_)
                publish(isLoadingStatus_, false, &AppModel::isLoadingStatusChanged);
        });
}

void AppModel::setStatus(std::optional<SystemStatus> status)
{
    publish(status_, std::move(status), &AppModel::statusChanged);
}

std::optional<qint64> AppModel::trashBytes() const
{
    return ModelRules::trashBytes(status_);
}

bool AppModel::canEmptyTrash() const
{
    return ModelRules::canEmptyTrash(isRunning_, hasFullDiskAccess(), trashBytes());
}

} // namespace vexo
