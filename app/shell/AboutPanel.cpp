#include "app/shell/AboutPanel.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/shell/ApplicationIdentity.h"
#include "app/shell/ShellBuildInfo.h"
#include "app/shell/ShellRules.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace vexo {

AboutPanel::AboutPanel(QWidget* parent)
    : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("aboutPanel"));
    setWindowTitle(translated("About Vexo Cleaner"));

    icon_ = new QLabel(this);
    icon_->setObjectName(QStringLiteral("aboutIcon"));
    icon_->setFixedSize(iconSize, iconSize);
    icon_->setPixmap(applicationIcon().pixmap(QSize(iconSize, iconSize), devicePixelRatioF()));

    auto* name = new QLabel(translated("Vexo Cleaner"), this);
    name->setObjectName(QStringLiteral("aboutName"));
    QFont nameFont = name->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.3);
    name->setFont(nameFont);

    version_ = new QLabel(ShellRules::aboutVersionText(AppModel::appVersion()), this);
    version_->setObjectName(QStringLiteral("aboutVersion"));

    credits_ = new QLabel(this);
    credits_->setObjectName(QStringLiteral("aboutCredits"));
    credits_->setTextFormat(Qt::RichText);
    credits_->setOpenExternalLinks(true);
    QFont smallFont = credits_->font();
    smallFont.setPointSizeF(smallFont.pointSizeF() * 0.85);
    credits_->setFont(smallFont);
    updateCredits();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 24, 40, 24);
    layout->setSpacing(8);
    for (QLabel* label : { icon_, name, version_, credits_ }) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label, 0, Qt::AlignHCenter);
    }
    setFixedSize(sizeHint());
}

QUrl AboutPanel::websiteURL()
{
    static const QUrl url(QString::fromUtf8(ShellBuildInfo::websiteURL), QUrl::StrictMode);
    return url;
}

void AboutPanel::present()
{
    show();
    raise();
    activateWindow();
}

QString AboutPanel::versionText() const
{
    return version_->text();
}

QString AboutPanel::creditsText() const
{
    return credits_->text();
}

void AboutPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The secondary colour comes from the palette, which changes with light and dark.
    if (event->type() == QEvent::PaletteChange)
        updateCredits();
}

void AboutPanel::updateCredits()
{
    // Rich text takes no translucent colour: the palette's placeholder text
    // colour (the secondary one) is laid over the background.
    const QColor secondary
        = ShellRules::laidOver(palette().color(QPalette::PlaceholderText), palette().color(QPalette::Window));
    credits_->setText(ShellRules::aboutCreditsHtml(websiteURL(), secondary));
}

} // namespace vexo
