#pragma once

#include <QMainWindow>

namespace vexo {

// The one main window. Its content area is filled by the home screen and the
// detailed workspace.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    static constexpr int defaultWidth = 1000;
    static constexpr int defaultHeight = 760;
    static constexpr int minimumWidth = 920;
    static constexpr int minimumHeight = 720;
};

} // namespace vexo
