#include "app/ui/settings/SettingsTabPage.h"

#include "app/ui/settings/SettingsSection.h"

#include <QVBoxLayout>

namespace vexo::ui::settings {
namespace {

constexpr int padding = 20;
constexpr int sectionSpacing = 18;

} // namespace

SettingsTabPage::SettingsTabPage(QWidget* parent)
    : QScrollArea(parent)
    , column_(new QVBoxLayout)
{
    setFrameShape(QFrame::NoFrame);
    // The page scrolls to whatever inside it has the focus; it is no Tab stop of its own.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setLayout(column_);
    column_->setContentsMargins(padding, padding, padding, padding);
    column_->setSpacing(sectionSpacing);
    column_->addStretch(1);
    setWidget(content);
    // The tab's own background shows behind the sections.
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
}

SettingsSection* SettingsTabPage::addSection(const QString& title)
{
    auto* section = new SettingsSection(title);
    // Before the closing stretch.
    column_->insertWidget(column_->count() - 1, section);
    return section;
}

} // namespace vexo::ui::settings
