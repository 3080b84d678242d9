#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;

namespace vexo {

// The About panel: the program's icon and name, its version and a line with
// the product's website.
class AboutPanel final : public QWidget {
    Q_OBJECT

public:
    explicit AboutPanel(QWidget* parent);

    // The product's website, a setting of the build (VEXO_WEBSITE_URL).
    static QUrl websiteURL();

    // Shows the panel in front of the program's windows and activates it.
    void present();

    QString versionText() const;
    QString creditsText() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    static constexpr int iconSize = 96;

    void updateCredits();

    QLabel* icon_;
    QLabel* version_;
    QLabel* credits_;
};

} // namespace vexo
