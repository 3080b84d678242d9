#include "app/shell/ApplicationIdentity.h"

#include "app/platform/DesktopIdentity.h"

#include <QApplication>
#include <QDir>

namespace vexo {

void applyApplicationIdentity()
{
    QApplication::setApplicationName(QString::fromUtf8(DesktopIdentity::applicationName));
    QApplication::setOrganizationName(QStringLiteral("VexoCleaner"));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(DesktopIdentity::applicationId));
    QApplication::setWindowIcon(applicationIcon());
}

QIcon applicationIcon()
{
    // The resources hold the icon theme's layout: <size>x<size>/apps/<id>.png.
    static const QIcon icon = [] {
        QIcon sizes;
        const QString file = QString::fromUtf8(DesktopIdentity::applicationId) + QStringLiteral(".png");
        const QDir folder(QStringLiteral(":/icons"));
        for (const QString& size : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            sizes.addFile(folder.filePath(size + QStringLiteral("/apps/") + file));
        return sizes;
    }();
    return icon;
}

} // namespace vexo
