#pragma once

#include "app/ui/kit/Theme.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace vexo::ui {

class ElidingLabel;
class LinearProgress;
class ShrinkingLabel;
class SymbolLabel;

// One value tile: the looked-up title with its symbol, the value as given
// (never looked up) in large type that shrinks rather than wraps, an optional
// progress bar and an optional looked-up caption of up to two lines.
class MetricTile : public QWidget {
    Q_OBJECT

public:
    MetricTile(const QString& title, const QString& value, std::optional<QString> caption, const QString& systemImage,
        std::optional<double> progress, ThemeColor tint, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setValue(const QString& value);
    void setCaption(std::optional<QString> caption);
    void setSystemImage(const QString& systemImage);
    void setProgress(std::optional<double> progress);
    void setTint(ThemeColor tint);

    QString shownTitle() const;
    QString shownValue() const;
    std::optional<QString> shownCaption() const;
    // The bar's fraction when it is shown.
    std::optional<double> shownProgress() const;
    ShrinkingLabel* valueLabel() const { return value_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SymbolLabel* title_;
    ShrinkingLabel* value_;
    LinearProgress* progress_;
    ElidingLabel* caption_;
};

} // namespace vexo::ui
