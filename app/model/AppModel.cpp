#include "app/model/AppModel.h"

#include "app/model/LineInbox.h"
#include "app/model/VersionTexts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QtGlobal>

namespace vexo {

AppModel::AppModel(AppEnvironment environment, QObject* parent)
    : QObject(parent)
    , environment_(std::move(environment))
    , drainTimer_(nullptr)
    , security_(nullptr)
    , engineVersion_(builtVersionTexts().engineVersion)
{
    if (const QString missing = environment_.missingService(); !missing.isEmpty())
        qFatal("AppModel needs every service of its environment; \"%s\" is missing.", qPrintable(missing));
    inbox_ = std::make_shared<LineInbox>(
        this, [this] { drainInbox(); },
        LineInbox::Limits { static_cast<std::size_t>(logLimit), static_cast<std::size_t>(sessionLineLimit) });
    security_ = new SecurityGate(
        environment_.home, environment_.probeOpener, environment_.identity, environment_.clock, this);
    connect(security_, &SecurityGate::changed, this, &AppModel::securityChanged);
    drainTimer_ = new QTimer(this);
    drainTimer_->setSingleShot(true);
    // At most one drain a frame while a burst of lines lasts.
    drainTimer_->setInterval(16);
    connect(drainTimer_, &QTimer::timeout, this, &AppModel::drainInbox);
    moveEarlierFiles();
    guards_ = std::make_shared<GuardCache>(
        GuardCache::Folders { environment_.userFolders, environment_.cacheHome.toStdString(), ownFolders() });
    readSettings();
}

AppModel::~AppModel()
{
    if (currentFlag_)
        currentFlag_->cancel();
    inbox_->detach();
    // Before any member goes: workers of the pools may still hand results back.
    environment_.pools->finish(WorkPools::quitWait);
    // Continuations the pools queued for this model are dropped here, while
    // it still stands, so the chains they began are cancelled now. Left to
    // ~QObject, they would be dropped once the model is no context any more,
    // and the next step of a chain (Qt 6.4) asserts on its missing context.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
}

QString AppModel::appVersion()
{
    return builtVersionTexts().appVersion;
}

void AppModel::setConsoleVisible(bool visible)
{
    publish(isConsoleVisible_, visible, &AppModel::isConsoleVisibleChanged);
}

void AppModel::setShowingDetails(bool showing)
{
    publish(isShowingDetails_, showing, &AppModel::isShowingDetailsChanged);
}

} // namespace vexo
