#include "app/model/SystemWording.h"

#include "app/model/Texts.h"
#include "core/format/Localized.h"

#include <QCoreApplication>

namespace vexo {

namespace {

// The core's lookup asks every installed translation, so one lookup serves
// any number of live objects; the last one to go takes it away.
int installedCount = 0;

} // namespace

SystemWording::SystemWording()
{
    isInstalled_ = translator_.load(QStringLiteral(":/translations/linux.qm"))
        && QCoreApplication::installTranslator(&translator_);
    if (!isInstalled_)
        return;
    if (installedCount++ > 0)
        return;
    setLocalizationLookup([](std::string_view key) {
        return translated(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()))).toStdString();
    });
}

SystemWording::~SystemWording()
{
    if (!isInstalled_)
        return;
    QCoreApplication::removeTranslator(&translator_);
    if (--installedCount == 0)
        setLocalizationLookup({});
}

} // namespace vexo
