#include "app/shell/AboutPanel.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/shell/ApplicationIdentity.h"
#include "app/shell/ShellBuildInfo.h"
#include "app/shell/ShellRules.h"
#include "app/ui/kit/access/AccessibleWidgets.h"
#include "app/ui/kit/style/Theme.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/LinkLabel.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QDesktopServices>
#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace vexo {
namespace {

constexpr int panelWidth = 340;
// The name in large type: the kit's largest style, half again as large.
constexpr qreal nameScale = 1.5;

} // namespace

AboutPanel::AboutPanel(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutPanel"));
    setWindowTitle(translated("About Vexo Cleaner"));
    setAccessibleName(windowTitle());
    setModal(false);

    icon_ = new QLabel(this);
    icon_->setObjectName(QStringLiteral("aboutIcon"));
    icon_->setAccessibleName(translated("Vexo Cleaner icon"));
    icon_->setFixedSize(iconSize, iconSize);
    icon_->setPixmap(applicationIcon().pixmap(QSize(iconSize, iconSize), devicePixelRatioF()));

    auto* name = new ui::TextLabel(translated("Vexo Cleaner"), ui::TextStyle::title2, ui::ThemeColor::primary, this);
    name->setObjectName(QStringLiteral("aboutName"));
    // The kit's fonts are sized in pixels; scaling the pixels keeps it so.
    QFont nameFont = ui::styleFont(ui::TextStyle::title2, QFont::Bold);
    nameFont.setPixelSize(qRound(nameFont.pixelSize() * nameScale));
    name->setFont(nameFont);

    version_ = new ui::TextLabel(ShellRules::aboutVersionText(AppModel::appVersion()), ui::TextStyle::body,
        ui::ThemeColor::secondary, this);
    version_->setObjectName(QStringLiteral("aboutVersion"));

    credits_ = new ui::LinkLabel(this);
    credits_->setObjectName(QStringLiteral("aboutCredits"));
    credits_->setTextFormat(Qt::RichText);
    credits_->setFont(ui::styleFont(ui::TextStyle::callout));
    // Reached with Tab and opened with Return, as well as with the mouse.
    credits_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    credits_->setFocusPolicy(Qt::StrongFocus);
    credits_->setOpenExternalLinks(true);
    // A link to a screen reader, which can open it as Return does.
    ui::setAccessibleLink(credits_, websiteURL());
    credits_->setAccessibleName(translated("Official website"));
    credits_->installEventFilter(this);
    updateCredits();

    close_ = ui::makeButton(translated("Close"), QStringLiteral("aboutClose"), this);
    close_->setAutoDefault(false);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    // Escape closes any dialog; Ctrl+W closes a window on every desktop.
    auto* closeShortcut = new QShortcut(QKeySequence::Close, this);
    connect(closeShortcut, &QShortcut::activated, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 28, 32, 20);
    layout->setSpacing(6);
    layout->addWidget(icon_, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    for (QLabel* label : std::initializer_list<QLabel*> { name, version_, credits_ }) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label, 0, Qt::AlignHCenter);
    }
    layout->addSpacing(14);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close_);
    layout->addLayout(buttons);

    setTabOrder(credits_, close_);
    setFixedSize(std::max(panelWidth, sizeHint().width()), sizeHint().height());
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
    credits_->setFocus(Qt::TabFocusReason);
}

QString AboutPanel::versionText() const
{
    return version_->text();
}

QString AboutPanel::creditsText() const
{
    return credits_->text();
}

void AboutPanel::showEvent(QShowEvent* event)
{
    // The ring shows on the link Return opens from the start, not only once
    // Tab was pressed in the panel.
    setAttribute(Qt::WA_KeyboardFocusChange);
    QDialog::showEvent(event);
}

bool AboutPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The label picks its link for Return only when a Tab brought the focus;
    // the focus can also come with the window. One link: Return opens it.
    if (watched == credits_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            QDesktopServices::openUrl(websiteURL());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AboutPanel::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The secondary colour comes from the palette, which changes with light and dark.
    if (event->type() == QEvent::PaletteChange)
        updateCredits();
}

void AboutPanel::updateCredits()
{
    // Rich text takes no translucent colour: the theme's secondary text
    // colour is laid over the background.
    const QColor secondary = ShellRules::laidOver(
        ui::themeColor(ui::ThemeColor::secondary, palette()), palette().color(QPalette::Window));
    credits_->setText(ShellRules::aboutCreditsHtml(websiteURL(), secondary));
}

} // namespace vexo
