#pragma once

#include "core/engine/apps/InstalledApp.h"

#include <QSize>
#include <QString>

#include <optional>
#include <vector>

class QPainter;
class QPalette;
class QRect;

namespace vexo {
class AppIcons;
}

namespace vexo::ui::apps {

// One row of the application list: the icon, the name, the size with the
// version, the badge of how it is installed (AppImage, Flatpak) and, for an
// application that is part of the system, the "macOS" badge (the whole row
// dimmed), and a chevron on the chosen row. Rows are
// painted by the list's delegate, which makes one of these for every row it
// draws.
class InstalledAppRow {
public:
    InstalledAppRow(InstalledApp app, bool isSelected);

    static constexpr int iconSize = 28;

    const InstalledApp& app() const { return app_; }
    bool isSelected() const { return isSelected_; }

    QString nameText() const;
    // The scaled size of the bundle.
    QString sizeText() const;
    // "v%@"; absent without a version.
    std::optional<QString> versionText() const;
    bool showsBadge() const { return app_.isSystemOwned; }
    QString badgeText() const;
    // "AppImage" or "Flatpak", drawn before the system's badge; absent otherwise.
    std::optional<QString> kindBadgeText() const;
    // Every badge the row shows, in order.
    std::vector<QString> badgeTexts() const;
    bool showsChevron() const { return isSelected_; }
    double opacity() const;

    // The height of a row's content (the icon, or the two lines of text if
    // taller, and the row's vertical inset).
    static int contentHeight();
    // Draws the content into rect, which the list has already inset, with
    // the desktop's icon of the application where it has one.
    void paint(QPainter& painter, const QRect& rect, const QPalette& palette, const AppIcons& icons) const;

private:
    InstalledApp app_;
    bool isSelected_;
};

} // namespace vexo::ui::apps
