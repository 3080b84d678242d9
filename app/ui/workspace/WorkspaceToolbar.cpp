#include "app/ui/workspace/WorkspaceToolbar.h"

#include "app/model/Texts.h"
#include "app/ui/kit/Buttons.h"
#include "app/ui/kit/TextLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace vexo::ui {
namespace {

constexpr int sidebarInset = 10;
constexpr int titleInset = 12;

} // namespace

WorkspaceToolbar::WorkspaceToolbar(int sidebarWidth, QWidget* parent)
    : QWidget(parent)
    , home_(makeButton(translated("Home"), QStringLiteral("chevron.backward"), QStringLiteral("workspace.home"), this))
    , title_(new TextLabel({}, TextStyle::headline, ThemeColor::primary, this))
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
}

void WorkspaceToolbar::setTitle(const QString& title) { title_->setText(title); }

QString WorkspaceToolbar::title() const { return title_->text(); }

void WorkspaceToolbar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), themeColor(ThemeColor::separator, palette()));
}

} // namespace vexo::ui
