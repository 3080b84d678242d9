#include "app/model/SystemWording.h"

#include "app/model/Texts.h"
#include "core/format/Localized.h"

#include <QCoreApplication>

namespace vexo {

SystemWording::SystemWording()
{
    isInstalled_ = translator_.load(QStringLiteral(":/translations/linux.qm"))
        && QCoreApplication::installTranslator(&translator_);
    if (!isInstalled_)
        return;
    setLocalizationLookup([](std::string_view key) {
        return translated(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()))).toStdString();
    });
}

SystemWording::~SystemWording()
{
    if (!isInstalled_)
        return;
    setLocalizationLookup({});
    QCoreApplication::removeTranslator(&translator_);
}

} // namespace vexo
