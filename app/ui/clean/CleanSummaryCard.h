#pragma once

#include "app/ui/clean/CleanExport.h"
#include "app/ui/kit/widgets/Card.h"
#include "core/report/CleanReport.h"

class QPushButton;
class QVBoxLayout;

namespace vexo::ui {

class TextLabel;

// The report's summary: the headline amount with its caption, the detail
// rows present, the summary's notes, and the buttons that save the report
// (and show the detailed list when the report names one).
class CleanSummaryCard final : public Card {
    Q_OBJECT

public:
    explicit CleanSummaryCard(QWidget* parent = nullptr);

    // The lifetime total of freed bytes gives the earlier runs' amount.
    void setReport(const CleanReport& report, bool lastCleanWasDryRun, std::int64_t totalFreedBytes);

    QString amountText() const;
    QString captionText() const;
    // (label, value) of each detail row, as shown.
    std::vector<std::pair<QString, QString>> detailRows() const;
    QStringList noteLines() const;
    QPushButton* saveButton(ExportKind kind) const;
    // Null unless the report names a detailed list.
    QPushButton* itemListButton() const { return itemList_; }

signals:
    void exportRequested(ExportKind kind);
    void itemListRequested(const QString& path);

private:
    TextLabel* amount_;
    TextLabel* caption_;
    QWidget* details_;
    QWidget* notes_;
    QPushButton* saveCsv_;
    QPushButton* saveJson_;
    QPushButton* itemList_ = nullptr;
    // What "Show item list" opens.
    QString itemListPath_;
    QHBoxLayout* buttons_;
};

} // namespace vexo::ui
