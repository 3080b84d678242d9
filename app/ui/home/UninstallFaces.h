#pragma once

#include <QWidget>

class QPushButton;

namespace vexo::ui {

class ElidingLabel;
class SymbolView;
class TextLabel;
class UiServices;

// The faces of the removal sheet besides its list, each centred in the space
// below the header.

// "Finding your apps…" under a spinner, while the first discovery runs.
class UninstallLoadingFace : public QWidget {
    Q_OBJECT

public:
    explicit UninstallLoadingFace(const UiServices& services, QWidget* parent = nullptr);
};

// "No apps to remove."
class UninstallEmptyFace : public QWidget {
    Q_OBJECT

public:
    explicit UninstallEmptyFace(QWidget* parent = nullptr);
};

// "Removing <name>…" under a spinner.
class UninstallRemovingFace : public QWidget {
    Q_OBJECT

public:
    explicit UninstallRemovingFace(const UiServices& services, QWidget* parent = nullptr);
    void setName(const QString& name);
    QString title() const;

private:
    ElidingLabel* title_;
};

// The green check, "<name> is in the Trash", how to bring it back, and
// "Remove another app".
class UninstallRemovedFace : public QWidget {
    Q_OBJECT

public:
    explicit UninstallRemovedFace(QWidget* parent = nullptr);
    // The app's name, and whether Flatpak uninstalled it rather than it
    // going to the Trash.
    void setName(const QString& name, bool wasUninstalled = false);
    QString title() const;
    QString hint() const;
    // The check mark's scale in its bounce (1 at rest).
    void setCheckScale(qreal scale);
    qreal checkScale() const;

signals:
    void anotherRequested();

private:
    SymbolView* check_;
    ElidingLabel* title_;
    TextLabel* hint_;
};

// The orange warning, the message and "Back".
class UninstallFailedFace : public QWidget {
    Q_OBJECT

public:
    explicit UninstallFailedFace(QWidget* parent = nullptr);
    // Looked up with itself as key.
    void setMessage(const QString& message);
    QString message() const;

signals:
    void backRequested();

private:
    TextLabel* message_;
};

} // namespace vexo::ui
