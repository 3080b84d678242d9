#pragma once

#include "app/ui/clean/CleanFilter.h"

#include <QWidget>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace vexo::ui {

class TextLabel;

// The row above the report's sections: the search field, the state menu,
// "Sized items only" and "%lld of %lld items". It holds the filter; every
// edit announces it at once, so the list follows each keystroke.
class CleanFilterBar final : public QWidget {
    Q_OBJECT

public:
    explicit CleanFilterBar(QWidget* parent = nullptr);

    CleanFilter filter() const;
    void setCounts(std::int64_t visible, std::int64_t total);

    QLineEdit* searchField() const { return search_; }
    QComboBox* stateMenu() const { return state_; }
    QCheckBox* sizedOnlyBox() const { return sizedOnly_; }
    QString countText() const;

signals:
    void filterChanged();

private:
    QLineEdit* search_;
    QComboBox* state_;
    QCheckBox* sizedOnly_;
    TextLabel* count_;
};

} // namespace vexo::ui
