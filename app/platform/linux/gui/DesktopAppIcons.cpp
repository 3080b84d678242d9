#include "app/platform/linux/gui/DesktopAppIcons.h"

#include "app/platform/linux/DesktopEntryIcon.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace vexo {

namespace {

// The icon an entry's Icon value names: an absolute image file, or a name
// the icon theme has.
QIcon namedIcon(const QString& value)
{
    if (QDir::isAbsolutePath(value)) {
        if (!QFileInfo(value).isFile())
            return {};
        const QIcon file(value);
        return file.availableSizes().isEmpty() && file.pixmap(48, 48).isNull() ? QIcon() : file;
    }
    return QIcon::hasThemeIcon(value) ? QIcon::fromTheme(value) : QIcon();
}

} // namespace

bool DesktopAppIcons::paintIcon(QPainter& painter, const QRectF& rect, const InstalledApp& app, bool isEnabled) const
{
    const QIcon found = icon(app);
    if (found.isNull())
        return false;
    found.paint(&painter, rect.toAlignedRect(), Qt::AlignCenter, isEnabled ? QIcon::Normal : QIcon::Disabled);
    return true;
}

QIcon DesktopAppIcons::icon(const InstalledApp& app) const
{
    const QString path = QString::fromStdString(app.url);
    const QString key = path + QLatin1Char('\n') + QString::fromStdString(app.icon.value_or(std::string()));
    if (const auto cached = icons_.constFind(key); cached != icons_.constEnd())
        return *cached;
    QIcon found;
    if (app.icon)
        found = namedIcon(QString::fromStdString(*app.icon));
    if (found.isNull() && app.kind == InstalledApp::Kind::bundle) {
        if (const auto name = desktopEntryIconName(path); name && QIcon::hasThemeIcon(*name))
            found = QIcon::fromTheme(*name);
    }
    if (found.isNull())
        found = provider_.icon(QFileInfo(path));
    icons_.insert(key, found);
    return found;
}

} // namespace vexo
