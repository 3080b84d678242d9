#include "app/ui/workspace/WorkspaceToolbar.h"

#include "app/model/Texts.h"
#include "app/ui/kit/access/AccessibleChanges.h"
#include "app/ui/kit/access/FocusReturn.h"
#include "app/ui/kit/access/ReadingOrder.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace vexo::ui {
namespace {

constexpr int sidebarInset = 10;
constexpr int titleInset = 12;
constexpr int screenButtonSpacing = 6;

} // namespace

WorkspaceToolbar::WorkspaceToolbar(int sidebarWidth, QWidget* parent)
    : QWidget(parent)
    , home_(makeButton(translated("Home"), QStringLiteral("chevron.backward"), QStringLiteral("workspace.home"), this))
    , title_(new TextLabel({}, TextStyle::headline, ThemeColor::primary, this))
    , screenButtons_(new QWidget(this))
{
    setObjectName(QStringLiteral("workspace.toolbar"));
    setFixedHeight(barHeight);
    home_->setToolTip(translated("Back to the home screen"));
    title_->setObjectName(QStringLiteral("workspace.title"));

    auto* overSidebar = new QWidget(this);
    overSidebar->setFixedWidth(sidebarWidth);
    auto* left = new QHBoxLayout(overSidebar);
    left->setContentsMargins(sidebarInset, 0, sidebarInset, 0);
    left->addWidget(home_);
    left->addStretch(1);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, titleInset, 1);
    row->setSpacing(0);
    row->addWidget(overSidebar);
    // One more pixel for the sidebar's divider below.
    row->addSpacing(titleInset + 1);
    row->addWidget(title_);
    row->addStretch(1);
    auto* buttons = new QHBoxLayout(screenButtons_);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(screenButtonSpacing);
    row->addWidget(screenButtons_);
    // A screen disables its buttons while it runs: a reader hears of it only
    // from the one it is on.
    tellEnabledChangesOfFocusOnly(screenButtons_);
    // Home is put in its place last; a screen reader reads it first.
    orderChildrenAsSeen(*this);
}

void WorkspaceToolbar::setScreenActions(const QList<QAction*>& actions)
{
    // Deleted later: the old screen's button may be what led here.
    for (QToolButton* button : screenButtons()) {
        screenButtons_->layout()->removeWidget(button);
        button->hide();
        button->setParent(nullptr);
        button->deleteLater();
    }
    for (QAction* action : actions) {
        auto* button = new QToolButton(screenButtons_);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setObjectName(action->objectName());
        // A screen disables its actions while it runs one of them.
        returnFocusWhenUsable(button);
        screenButtons_->layout()->addWidget(button);
        button->show();
    }
}

QList<QToolButton*> WorkspaceToolbar::screenButtons() const
{
    return screenButtons_->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
}

void WorkspaceToolbar::setTitle(const QString& title) { title_->setText(title); }

QString WorkspaceToolbar::title() const { return title_->text(); }

void WorkspaceToolbar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), themeColor(ThemeColor::separator, palette()));
}

} // namespace vexo::ui
