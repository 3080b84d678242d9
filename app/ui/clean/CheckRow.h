#pragma once

#include "app/ui/clean/CleanRules.h"

#include <QWidget>

#include <vector>

class QCheckBox;

namespace vexo::ui {

class TextLabel;

// A checkbox with its label beside it: a title (with badges after it) over a
// wrapping detail in the caption style. A press anywhere on the row toggles
// the box, which a screen reader hears named by the title and described by
// the detail. The row shows the state it is given and reports the user's
// changes; it changes nothing itself.
class CheckRow final : public QWidget {
    Q_OBJECT

public:
    // The texts are shown as given.
    CheckRow(const QString& title, const QFont& titleFont, const std::vector<TintedText>& badges, const QString& detail,
        QWidget* parent = nullptr);

    // Shows the state without announcing it.
    void setChecked(bool checked);
    // The same with the mixed state of a group; a click on a mixed box asks
    // for it checked, and the box is never left mixed by a click.
    void setCheckState(Qt::CheckState state);
    bool isChecked() const;
    Qt::CheckState checkState() const;
    QCheckBox* checkBox() const { return box_; }
    QString title() const;
    // The badge texts, in order.
    QStringList badgeTexts() const { return badges_; }

signals:
    // The state the user asked for by a click, the keyboard or an assistive
    // tool's toggle.
    void toggledByUser(bool checked);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QCheckBox* box_;
    // The state last shown.
    Qt::CheckState shownState_ = Qt::Unchecked;
    // Between a click's press and its release.
    bool isClicking_ = false;
    TextLabel* title_;
    QStringList badges_;
};

} // namespace vexo::ui
