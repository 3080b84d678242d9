#include "app/ui/apps/ScreenParts.h"

#include "app/ui/kit/SymbolView.h"
#include "app/ui/kit/Theme.h"

#include <QPainter>

namespace vexo::ui::apps {
namespace {

class Line final : public QWidget {
public:
    Line(Qt::Orientation orientation, QWidget* parent)
        : QWidget(parent)
    {
        if (orientation == Qt::Horizontal)
            setFixedHeight(1);
        else
            setFixedWidth(1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), themeColor(ThemeColor::separator, palette()));
    }
};

} // namespace

QWidget* makeDivider(Qt::Orientation orientation, QWidget* parent)
{
    return new Line(orientation, parent);
}

QWidget* makeSmallSpinner(const UiServices&, QWidget* parent)
{
    return new SymbolView(QStringLiteral("hourglass"), 14, ThemeColor::secondary, parent);
}

} // namespace vexo::ui::apps
