#pragma once

#include <QString>
#include <QWidget>

class QPushButton;

namespace vexo::ui {
class ElidingLabel;
}

namespace vexo::ui::settings {

// One protected path: a green shield, the path (monospaced, shortened in the
// middle, copied whole) and a button that stops protecting it.
class ProtectedPathRow final : public QWidget {
    Q_OBJECT

public:
    explicit ProtectedPathRow(const QString& path, QWidget* parent = nullptr);

    const QString& path() const { return path_; }
    ElidingLabel* pathLabel() const { return label_; }
    QPushButton* removeButton() const { return remove_; }

signals:
    void removeRequested(const QString& path);

private:
    QString path_;
    ElidingLabel* label_;
    QPushButton* remove_;
};

} // namespace vexo::ui::settings
