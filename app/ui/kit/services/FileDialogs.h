#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace vexo::ui {

// The save and choose-folder panels. Both open without blocking (the window
// stays live behind them) and call back only when the user picked something;
// dismissing calls nothing. A dialog belongs to its parent, so a callback never
// outlives the screen that asked.
class FileDialogs {
public:
    struct SaveRequest {
        QString title;
        QString suggestedName;
        QString directory;
        // "JSON (*.json)" and the like; empty allows any name.
        QStringList nameFilters;
    };

    struct FolderRequest {
        QString title;
        QString directory;
        // The accept button's text; empty keeps the panel's own.
        QString acceptLabel = {};
        bool canCreateFolders = true;
    };

    virtual ~FileDialogs() = default;
    virtual void chooseSaveLocation(QWidget* parent, const SaveRequest& request,
        std::function<void(const QString& path)> onChosen) = 0;
    virtual void chooseFolder(QWidget* parent, const FolderRequest& request,
        std::function<void(const QString& path)> onChosen) = 0;
};

// The panels of the desktop (Qt's file dialog, native where the platform
// theme offers one).
class SystemFileDialogs final : public FileDialogs {
public:
    void chooseSaveLocation(QWidget* parent, const SaveRequest& request,
        std::function<void(const QString& path)> onChosen) override;
    void chooseFolder(QWidget* parent, const FolderRequest& request,
        std::function<void(const QString& path)> onChosen) override;
};

} // namespace vexo::ui
