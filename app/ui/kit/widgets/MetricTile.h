#pragma once

#include "app/ui/kit/style/Theme.h"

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
    // How a tile is drawn; the default is the workspace's tile.
    struct Style {
        int padding = 14;
        int spacing = 6;
        qreal cornerRadius = 10;
        TextStyle titleStyle = TextStyle::caption;
        QFont::Weight titleWeight = QFont::Normal;
        // The title in the tint instead of the secondary colour.
        bool isTitleTinted = false;
        qreal valueSize = 22;
        QFont::Weight valueWeight = QFont::DemiBold;
        int captionLines = 2;
        // The caption sits on the bottom edge instead of under the value.
        bool isCaptionAtBottom = false;
        // 0 lets the tile take the height of its content.
        int fixedHeight = 0;
        ThemeColor fill = ThemeColor::windowBackground;
        qreal fillOpacity = 1;
        ThemeColor border = ThemeColor::separator;
        qreal borderOpacity = 0.6;
    };

    MetricTile(const QString& title, const QString& value, std::optional<QString> caption, const QString& systemImage,
        std::optional<double> progress, ThemeColor tint, QWidget* parent = nullptr);
    MetricTile(const QString& title, const QString& value, std::optional<QString> caption, const QString& systemImage,
        std::optional<double> progress, ThemeColor tint, const Style& style, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setValue(const QString& value);
    void setCaption(std::optional<QString> caption);
    // A caption shown as it is, never looked up: a file's or folder's name,
    // a path ("Library" stays "Library").
    void setCaptionAsIs(std::optional<QString> caption);
    void setSystemImage(const QString& systemImage);
    void setProgress(std::optional<double> progress);
    // Which share the bar draws, in words ("73% used", "27% free"), as its
    // accessible name and description; without it the bar reads its
    // percentage alone, inside the group the title names.
    void setProgressDescription(const std::optional<QString>& description);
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
    Style style_;
    SymbolLabel* title_;
    ShrinkingLabel* value_;
    LinearProgress* progress_;
    ElidingLabel* caption_;
};

} // namespace vexo::ui
