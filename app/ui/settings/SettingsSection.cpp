#include "app/ui/settings/SettingsSection.h"

#include "app/model/Texts.h"
#include "app/ui/kit/style/Theme.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QPainter>
#include <QVBoxLayout>

namespace vexo::ui::settings {
namespace {

constexpr int padding = 14;
constexpr int spacing = 10;
constexpr qreal cornerRadius = 10;

} // namespace

SettingsSection::SettingsSection(const QString& title, QWidget* parent)
    : QWidget(parent)
    , title_(new TextLabel(translated(title), TextStyle::headline, ThemeColor::primary))
    , content_(new QVBoxLayout)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName(title_->text());
    content_->setContentsMargins(0, 0, 0, 0);
    content_->setSpacing(spacing);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(spacing);
    column->addWidget(title_);
    column->addLayout(content_);
}

QString SettingsSection::shownTitle() const
{
    return title_->text();
}

void SettingsSection::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintRoundedPanel(painter, QRectF(rect()), cornerRadius, themeColor(ThemeColor::controlBackground, palette()));
}

} // namespace vexo::ui::settings
