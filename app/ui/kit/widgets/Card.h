#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QVBoxLayout;

namespace vexo::ui {

class CardHeader;

// A titled, rounded container: an optional header row (the looked-up title
// with its symbol, and an optional accessory at the trailing edge) above the
// content. The screen adds its content to contentLayout().
class Card : public QWidget {
    Q_OBJECT

public:
    explicit Card(std::optional<QString> title = std::nullopt, std::optional<QString> systemImage = std::nullopt,
        QWidget* parent = nullptr);

    // title is the English text; the card shows it looked up.
    void setTitle(std::optional<QString> title);
    void setSystemImage(std::optional<QString> systemImage);
    // Takes ownership; nullptr removes the accessory.
    void setAccessory(QWidget* accessory);
    QWidget* accessory() const { return accessory_; }

    QVBoxLayout* contentLayout() const { return contentLayout_; }

    // For a card whose content is one list: the list is named by the title
    // and the card reads as a plain container, so a screen reader hears the
    // title once, with the list, not as a group's name and the list's too.
    void letContentCarryTitle(QWidget* content);

    bool isHeaderShown() const;
    // The shown (looked-up) title and the symbol before it.
    QString shownTitle() const;
    QString shownSymbol() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateHeader();

    std::optional<QString> title_;
    std::optional<QString> systemImage_;
    CardHeader* header_;
    QHBoxLayout* headerLayout_;
    QWidget* accessory_ = nullptr;
    QWidget* titleCarrier_ = nullptr;
    QVBoxLayout* contentLayout_;
};

} // namespace vexo::ui
