#pragma once

#include "app/ui/kit/services/UiServices.h"
#include "app/ui/overview/OverviewState.h"

#include <QWidget>

#include <array>

class QAction;
class QScrollArea;
class QVBoxLayout;

namespace vexo::ui {
class ActivitySpinner;
class Card;
class InlineMessage;
class MetricTile;
class TextLabel;
class TileGridLayout;
} // namespace vexo::ui

namespace vexo::ui::overview {

// The Overview's content in a vertical scroll view: the greeting with the
// machine's description, the status error, six tiles and the detail cards.
// It shows what it is given and asks for a refresh through a signal, so it
// knows nothing of the model.
class OverviewPage final : public QWidget {
    Q_OBJECT

public:
    explicit OverviewPage(const UiServices& services, QWidget* parent = nullptr);

    void setState(const OverviewState& state);
    const OverviewState& state() const { return state_; }

    enum class Tile { health, freeSpace, memory, cpu, disk, trash };
    MetricTile* tile(Tile tile) const { return tiles_[static_cast<std::size_t>(tile)]; }
    TextLabel* greetingLabel() const { return greeting_; }
    TextLabel* subtitleLabel() const { return subtitle_; }
    ActivitySpinner* loadingIndicator() const { return loading_; }
    // Shown in the workspace's toolbar.
    QAction* refreshAction() const { return refresh_; }
    // Null while no error is published.
    InlineMessage* errorMessage() const { return error_; }
    // The detail cards shown, top to bottom, then the row beneath them.
    QList<Card*> cards() const;
    int tileColumns() const;
    QScrollArea* scrollArea() const { return scrollArea_; }

    // The widest the content grows; the rest of a wider view stays empty.
    static constexpr int maximumContentWidth = 1000;

signals:
    // Refresh or "Try again".
    void refreshRequested();

private:
    void showHeader();
    void showError();
    void showTiles();
    void rebuildCards();

    OverviewState state_;
    QScrollArea* scrollArea_;
    QVBoxLayout* column_;
    TextLabel* greeting_;
    TextLabel* subtitle_;
    ActivitySpinner* loading_;
    QAction* refresh_;
    InlineMessage* error_ = nullptr;
    TileGridLayout* tileGrid_;
    std::array<MetricTile*, 6> tiles_ {};
    QWidget* cardsHost_;
    QVBoxLayout* cardsLayout_;
};

} // namespace vexo::ui::overview
