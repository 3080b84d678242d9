#pragma once

#include "core/report/AnalyzeReport.h"

#include <QWidget>

namespace vexo::ui {

class ElidingLabel;
class TextLabel;

// One file of the "Largest files" card: its symbol, name, path (when known)
// and size. No actions: the card lists few files, so each is a small widget.
class LargeFileRow final : public QWidget {
    Q_OBJECT

public:
    explicit LargeFileRow(const AnalyzeFile& file, QWidget* parent = nullptr);

    QString titleText() const;
    // Empty without a path.
    QString pathText() const;
    QString sizeText() const;

private:
    ElidingLabel* title_;
    ElidingLabel* path_ = nullptr;
    TextLabel* size_;
};

} // namespace vexo::ui
