#pragma once

#include <QString>
#include <QWidget>

namespace vexo::ui {

class TextLabel;

// A looked-up label on the left and a looked-up, selectable value on the
// right (a value the table has no entry for, such as a path or a size, shows
// unchanged). A long value wraps with its lines at the trailing edge.
class DetailRow : public QWidget {
    Q_OBJECT

public:
    DetailRow(const QString& label, const QString& value, bool monospaced = false, QWidget* parent = nullptr);

    void setValue(const QString& value);
    // Looked up as the constructor's label is.
    void setLabel(const QString& label);
    QString shownLabel() const;
    QString shownValue() const;
    TextLabel* valueLabel() const { return value_; }

private:
    void alignBaselines();

    TextLabel* label_;
    TextLabel* value_;
};

} // namespace vexo::ui
