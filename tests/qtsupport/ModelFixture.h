#pragma once

#include "app/model/AppModel.h"
#include "app/platform/ActivationSource.h"
#include "app/platform/Clock.h"
#include "doubles/FakeRunningApplications.h"
#include "doubles/FakeSoftwareUpdater.h"
#include "app/platform/FileActionsService.h"
#include "doubles/MemoryUserDefaults.h"
#include "app/platform/PrivilegedRunners.h"
#include "app/platform/ProbeOpener.h"
#include "doubles/RecordingEngineService.h"
#include "doubles/ScriptedIdentityConfirmer.h"
#include "app/platform/SnapshotProbe.h"
#include "app/platform/VolumeInfo.h"
#include "support/TempDir.h"
#include "doubles/FixedSnapshotProbe.h"
#include "doubles/FixedVolumeInfo.h"
#include "doubles/ManualClock.h"
#include "doubles/RecordingFileActions.h"
#include "doubles/RecordingProbeOpener.h"
#include "doubles/ScriptedPrivilegedRunners.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

namespace vexo {
class FakeAppIcons;
}

namespace vexo::test {

// The texts of the model's console lines, oldest first.
QStringList logTexts(const AppModel& model);

// An AppModel over a fixture home in a temporary folder, with a fake of every
// service. Tests plant answers in the fakes (defaults, volumes, clock) and
// emit `activation->activated()` themselves; the probe opener opens the
// fixture's real files unless a test plants an answer (so the readable fixture
// home means access); identity confirmation starts unavailable, the updater
// unable to check, no application runs and none has an icon. restartModel()
// starts a new model over the same store and home, as a second launch would.
class ModelFixture {
public:
    ModelFixture();
    ~ModelFixture();
    ModelFixture(const ModelFixture&) = delete;
    ModelFixture& operator=(const ModelFixture&) = delete;

    // <temporary folder>/home, created empty.
    const QString& home() const { return home_; }
    const TempDir& tempDir() const { return dir_; }
    // <temporary folder>/root: the fixture machine's "/" for the engine
    // (root()/Applications, root()/Library, ...), created empty.
    const QString& root() const { return root_; }

    // The clock starts at startTime() and moves only when a test moves it.
    static QDateTime startTime();

    std::shared_ptr<MemoryUserDefaults> defaults = std::make_shared<MemoryUserDefaults>();
    std::shared_ptr<FixedVolumeInfo> volumes = std::make_shared<FixedVolumeInfo>();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(startTime());
    std::shared_ptr<ActivationSource> activation = std::make_shared<ActivationSource>();
    std::shared_ptr<RecordingProbeOpener> probeOpener = std::make_shared<RecordingProbeOpener>();
    std::shared_ptr<ScriptedIdentityConfirmer> identity = std::make_shared<ScriptedIdentityConfirmer>();
    std::shared_ptr<RecordingFileActions> fileActions = std::make_shared<RecordingFileActions>();
    std::shared_ptr<FakeSoftwareUpdater> updater = std::make_shared<FakeSoftwareUpdater>();
    // The engine over the fixture machine: applications and shared Library
    // folders under root().
    std::shared_ptr<RecordingEngineService> engine;
    // No copy of any application runs until a test plants one; the pause
    // between looks is 1 ms.
    std::shared_ptr<FakeRunningApplications> runningApplications = std::make_shared<FakeRunningApplications>();
    // No icons until a test plants them (FakeAppIcons.h needs QtGui).
    std::shared_ptr<FakeAppIcons> appIcons;
    // No snapshots; an administrator step that fails without elevating.
    std::shared_ptr<FixedSnapshotProbe> snapshots = std::make_shared<FixedSnapshotProbe>();
    std::shared_ptr<ScriptedPrivilegedRunners> privilegedRunners = std::make_shared<ScriptedPrivilegedRunners>();

    // $XDG_DATA_HOME and $XDG_CACHE_HOME as the program would be given them;
    // empty: not set.
    QString dataHome;
    QString cacheHome;
    // What a cache folder other than ~/.cache is judged against; the
    // system's own unless a test gives fixture places.
    CacheFolderPlaces cacheFolderPlaces;
    // $TF_PLUGIN_CACHE_DIR and $TF_CLI_CONFIG_FILE as the environment gives them.
    TerraformSettings terraform;

    // A new environment over the fakes, with small pools of its own.
    AppEnvironment environment() const;

    // The model, built on first use.
    AppModel& model();
    AppModel& restartModel();

private:
    TempDir dir_;
    QString home_;
    QString root_;
    std::unique_ptr<AppModel> model_;
};

} // namespace vexo::test
