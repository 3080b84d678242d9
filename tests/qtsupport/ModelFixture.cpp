#include "ModelFixture.h"

#include "core/platform/AppPaths.h"
#include "doubles/FakeAppIcons.h"

namespace vexo::test {

QStringList logTexts(const AppModel& model)
{
    QStringList texts;
    for (const LogLine& line : model.log())
        texts.append(line.text);
    return texts;
}

ModelFixture::ModelFixture()
    : home_(QString::fromStdString(dir_.makeDir("home").string()))
    , root_(QString::fromStdString(dir_.makeDir("root").string()))
{
    engine = std::make_shared<RecordingEngineService>(root_.toStdString());
    appIcons = std::make_shared<FakeAppIcons>();
}

ModelFixture::~ModelFixture()
{
    // A call a test left held would keep the model's pools waiting.
    engine->releaseAll();
    model_.reset();
}

QDateTime ModelFixture::startTime()
{
    // Local time, so texts of the local time zone read the same everywhere.
    return QDateTime(QDate(2026, 12, 16), QTime(9, 41, 0));
}

AppEnvironment ModelFixture::environment() const
{
    AppEnvironment environment;
    environment.home = home_;
    environment.supportFolder = QString::fromStdString(AppPaths::supportDirectory(home_.toStdString()));
    environment.logsFolder = QString::fromStdString(AppPaths::logsDirectory(home_.toStdString()));
    environment.dataHome = dataHome;
    environment.cacheHome = cacheHome;
    environment.cacheFolderPlaces = cacheFolderPlaces;
    environment.terraform = terraform;
    environment.defaults = defaults;
    environment.volumes = volumes;
    environment.clock = clock;
    environment.activation = activation;
    environment.pools = std::make_unique<WorkPools>(4, 2);
    environment.probeOpener = probeOpener;
    environment.identity = identity;
    environment.fileActions = fileActions;
    environment.updater = updater;
    environment.engine = engine;
    environment.runningApplications = runningApplications;
    environment.appIcons = appIcons;
    environment.snapshots = snapshots;
    environment.privilegedRunners = privilegedRunners;
    return environment;
}

AppModel& ModelFixture::model()
{
    if (!model_)
        model_ = std::make_unique<AppModel>(environment());
    return *model_;
}

AppModel& ModelFixture::restartModel()
{
    model_.reset();
    return model();
}

} // namespace vexo::test
