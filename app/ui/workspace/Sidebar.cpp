#include "app/ui/workspace/Sidebar.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/ui/kit/Divider.h"
#include "app/ui/kit/TextLabel.h"
#include "app/ui/workspace/SidebarRow.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vexo::ui {
namespace {

constexpr int rowSpacing = 2;

} // namespace

Sidebar::Sidebar(const AppModel& model, QWidget* parent)
    : QWidget(parent)
    , version_(new TextLabel(translated("Version %@", model.engineVersion()), TextStyle::caption2,
          ThemeColor::secondary, this))
{
    setObjectName(QStringLiteral("workspace.sidebar"));
    setFixedWidth(columnWidth);
    version_->setObjectName(QStringLiteral("workspace.version"));
    version_->setContentsMargins(12, 8, 12, 8);

    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(10, 8, 10, 8);
    rows->setSpacing(rowSpacing);
    for (Screen screen : allScreens) {
        auto* row = new SidebarRow(screen, list);
        connect(row, &QAbstractButton::clicked, this, [this, screen] { emit chosen(screen); });
        rows->addWidget(row);
        rows_.push_back(row);
    }
    rows->addStretch(1);

    // The sidebar's tint comes from the workspace behind it.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(list);
    scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);

    auto* divider = new Divider(Qt::Horizontal, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(scroll, 1);
    column->addWidget(divider);
    column->addWidget(version_);
    setSelection(Screen::dashboard);
}

void Sidebar::setSelection(Screen screen)
{
    for (SidebarRow* row : rows_)
        row->setSelected(row->screen() == screen);
}

SidebarRow* Sidebar::row(Screen screen) const { return rows_[static_cast<std::size_t>(screen)]; }

QString Sidebar::versionText() const { return version_->text(); }

} // namespace vexo::ui
