#pragma once

#include <QDialog>
#include <QUrl>

class QLabel;
class QPushButton;

namespace vexo {

namespace ui {
class TextLabel;
}

// The About panel: the program's icon and name, its version, the product's
// website and a Close button. A dialog of its own (not modal), closed by
// Close, Escape or Ctrl+W; the website link takes the focus and opens with
// Return.
class AboutPanel final : public QDialog {
    Q_OBJECT

public:
    explicit AboutPanel(QWidget* parent);

    // The product's website, a setting of the build (VEXO_WEBSITE_URL).
    static QUrl websiteURL();

    // Shows the panel in front of the program's windows and activates it.
    void present();

    QString versionText() const;
    QString creditsText() const;
    QLabel* websiteLink() const { return credits_; }
    QPushButton* closeButton() const { return close_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    static constexpr int iconSize = 128;

    void updateCredits();

    QLabel* icon_;
    ui::TextLabel* version_;
    QLabel* credits_;
    QPushButton* close_;
};

} // namespace vexo
