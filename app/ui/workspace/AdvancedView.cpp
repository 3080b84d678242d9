#include "app/ui/workspace/AdvancedView.h"

#include "app/model/AppModel.h"
#include "app/ui/kit/access/ReadingOrder.h"
#include "app/ui/kit/access/ReturnKey.h"
#include "app/ui/kit/style/Backdrop.h"
#include "app/ui/kit/style/Theme.h"
#include "app/ui/kit/widgets/Divider.h"
#include "app/ui/kit/widgets/InlineMessage.h"
#include "app/ui/workspace/ConsolePanel.h"
#include "app/ui/workspace/Sidebar.h"
#include "app/ui/workspace/StatusBar.h"
#include "app/ui/workspace/WorkspaceToolbar.h"

#include <QHideEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vexo::ui {
namespace {

constexpr int bannerPadding = 12;

QVBoxLayout* column(QWidget* widget, int margin = 0)
{
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(0);
    return layout;
}

} // namespace

AdvancedView::AdvancedView(AppModel& model, const UiServices& services, ScreenFactory screens, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , services_(services)
    , screens_(std::move(screens))
    , toolbar_(new WorkspaceToolbar(Sidebar::columnWidth, this))
    , sidebar_(new Sidebar(model, this))
    , bannerArea_(new QWidget(this))
    , screenArea_(new QWidget(this))
    , consoleArea_(new QWidget(this))
    , statusBar_(new StatusBar(model, services, this))
{
    setObjectName(QStringLiteral("workspace"));
    // Return presses the focused button, as Space does.
    pressFocusedButtonsWithReturn();
    column(bannerArea_, bannerPadding);
    column(screenArea_);
    column(consoleArea_);
    screenArea_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* content = new QVBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    content->addWidget(bannerArea_);
    content->addWidget(screenArea_, 1);
    content->addWidget(consoleArea_);
    content->addWidget(statusBar_);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(sidebar_);
    body->addWidget(new Divider(Qt::Vertical, this));
    body->addLayout(content, 1);

    QVBoxLayout* root = column(this);
    root->addWidget(toolbar_);
    root->addLayout(body, 1);

    connect(sidebar_, &Sidebar::chosen, this, &AdvancedView::select);
    connect(toolbar_->homeButton(), &QPushButton::clicked, this, [this] { model_.setShowingDetails(false); });
    connect(&model, &AppModel::accessNoticeChanged, this, &AdvancedView::updateBanner);
    connect(&model, &AppModel::isConsoleVisibleChanged, this, &AdvancedView::updateConsole);
    // Leaving the workspace discards the selection: it opens on the Overview again.
    connect(&model, &AppModel::isShowingDetailsChanged, this, [this] {
        if (model_.isShowingDetails())
            showScreen(Screen::dashboard);
    });

    showScreen(Screen::dashboard);
    updateBanner();
    updateConsole();
}

void AdvancedView::select(Screen screen)
{
    if (screen == selection_ && screen_)
        return;
    showScreen(screen);
}

void AdvancedView::showScreen(Screen screen)
{
    selection_ = screen;
    sidebar_->setSelection(screen);
    if (screen_) {
        // Deleted later: the old screen may be the one whose action led here.
        screenArea_->layout()->removeWidget(screen_);
        screen_->hide();
        screen_->deleteLater();
    }
    screen_ = screens_.make(screen, model_, services_, screenArea_);
    screenArea_->layout()->addWidget(screen_);
    screen_->show();
    toolbar_->setScreenActions(screen_->actions());
    applyTitle();
}

void AdvancedView::applyTitle()
{
    const QString title = screenTitle(selection_);
    toolbar_->setTitle(title);
    setWindowTitle(title);
    if (hostTitle_ && window() != this)
        window()->setWindowTitle(title);
}

void AdvancedView::updateBanner()
{
    const std::optional<QString>& notice = model_.accessNotice();
    if (banner_) {
        bannerArea_->layout()->removeWidget(banner_);
        banner_->hide();
        banner_->deleteLater();
    }
    if (notice) {
        banner_ = new InlineMessage(InlineMessage::Kind::warning, QStringLiteral("Limited access"), *notice,
            std::nullopt, bannerArea_);
        banner_->setObjectName(QStringLiteral("workspace.accessBanner"));
        bannerArea_->layout()->addWidget(banner_);
    }
    bannerArea_->setVisible(notice.has_value());
}

void AdvancedView::updateConsole()
{
    const bool isVisible = model_.isConsoleVisible();
    if (isVisible == static_cast<bool>(console_))
        return;
    if (console_) {
        // The panel's own Hide button may be what got here.
        consoleArea_->hide();
        for (QWidget* child : consoleArea_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            consoleArea_->layout()->removeWidget(child);
            child->hide();
            child->deleteLater();
        }
        console_ = nullptr;
        return;
    }
    // A new panel each time, so it starts following with an empty filter.
    consoleArea_->layout()->addWidget(new Divider(Qt::Horizontal, consoleArea_));
    console_ = new ConsolePanel(model_, services_, consoleArea_);
    consoleArea_->layout()->addWidget(console_);
    consoleArea_->show();
}

void AdvancedView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), themeColor(ThemeColor::windowBackground, colours));
    // The sidebar's backdrop runs under the toolbar too.
    paintSidebarBackground(painter, QRectF(0, 0, Sidebar::columnWidth, height()), colours);
}

void AdvancedView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window coming back from being minimised changes nothing.
    if (event->spontaneous())
        return;
    if (window() != this && !hostTitle_)
        hostTitle_ = window()->windowTitle();
    if (hostTitle_)
        window()->setWindowTitle(screenTitle(selection_));
}

void AdvancedView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    if (hostTitle_ && window() != this)
        window()->setWindowTitle(*hostTitle_);
    hostTitle_.reset();
}

bool AdvancedView::focusNextPrevChild(bool next)
{
    return moveFocusInReadingOrder(*this, next);
}

} // namespace vexo::ui
