#pragma once

#include "app/ui/settings/SettingsTabPage.h"

#include <QList>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vexo {
class AppModel;
}

namespace vexo::ui {
class Announcer;
class SymbolView;
class TextLabel;
} // namespace vexo::ui

namespace vexo::ui::settings {

class ProtectedPathRow;

// "Protection": the user's protected paths, read from their file each time
// the tab shows, with the entry field that adds one and a remove button per
// path; and whether the program can read the folders macOS protects.
class ProtectionTab final : public SettingsTabPage {
    Q_OBJECT

public:
    explicit ProtectionTab(AppModel& model, QWidget* parent = nullptr);

    // What "Add" and Return do: hands the trimmed entry to the model (which
    // checks it and says what happened in its notice) and empties the field;
    // an entry of nothing but spaces does nothing.
    void addPattern();

    QLineEdit* entryField() const { return entry_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* refreshButton() const { return refresh_; }
    TextLabel* noticeLabel() const { return notice_; }
    TextLabel* emptyLabel() const { return empty_; }
    QList<ProtectedPathRow*> pathRows() const;
    TextLabel* accessLabel() const { return accessText_; }
    SymbolView* accessSymbol() const { return accessSymbol_; }
    QPushButton* openSettingsButton() const { return openSettings_; }

signals:
    // "Open Settings", which on this system explains access instead.
    void fullDiskAccessRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showPaths();
    void showNotice();
    void showAccess();

    AppModel& model_;
    QLineEdit* entry_;
    QPushButton* add_;
    QPushButton* refresh_;
    TextLabel* notice_;
    QWidget* paths_;
    QVBoxLayout* pathsLayout_;
    TextLabel* empty_;
    SymbolView* accessSymbol_;
    TextLabel* accessText_;
    QPushButton* openSettings_;
    Announcer* announcer_;
};

} // namespace vexo::ui::settings
