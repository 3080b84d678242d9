#pragma once

#include "app/ui/storage/StorageRules.h"

#include <QWidget>

#include <vector>

class QLineEdit;
class QPushButton;

namespace vexo::ui {

class ElidingLabel;
class ProminentButton;

// The Storage screen's control block. First row: Back (Ctrl+[, shown only
// with somewhere to go back to), the folder field (Return scans), "Choose…"
// and Scan. Second row: the five quick folders and the folder last measured.
// It only reports what the user did; the screen decides.
class StorageControls final : public QWidget {
    Q_OBJECT

public:
    StorageControls(const std::vector<storage::QuickFolder>& quickFolders, QWidget* parent = nullptr);

    QString fieldText() const;
    void setFieldText(const QString& text);
    void setBackShown(bool shown);
    void setAnalyzing(bool isAnalyzing);
    void setAnalyzePath(const std::optional<QString>& path);

    QPushButton* backButton() const { return back_; }
    QLineEdit* field() const { return field_; }
    QPushButton* chooseButton() const { return choose_; }
    ProminentButton* scanButton() const { return scan_; }
    const std::vector<QPushButton*>& quickButtons() const { return quick_; }
    ElidingLabel* analyzePathLabel() const { return analyzePath_; }

signals:
    void backRequested();
    void fieldEdited(const QString& text);
    void scanRequested(const QString& path);
    void chooseRequested();

private:
    void updateScanButton();
    void updateAnalyzePath();

    bool isAnalyzing_ = false;
    QPushButton* back_;
    QLineEdit* field_;
    QPushButton* choose_;
    ProminentButton* scan_;
    std::vector<QPushButton*> quick_;
    ElidingLabel* analyzePath_;
    std::optional<QString> measuredPath_;
};

} // namespace vexo::ui
