#include "app/ui/kit/access/KeyboardScrolling.h"

#include "app/ui/kit/access/AccessibleWidgets.h"
#include "app/ui/kit/style/FocusRing.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QScrollArea>

namespace vexo::ui {
namespace {

constexpr qreal ringRadius = 6;

// Drawn over the page's edges while the keyboard has put the focus on it; it
// lets the clicks through.
class PageFocusRing final : public QWidget {
public:
    explicit PageFocusRing(QScrollArea& area)
        : QWidget(&area)
        , area_(area)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
        area.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &area_) {
            switch (event->type()) {
            case QEvent::FocusIn:
                // As every control: after a key moved the focus, not a click.
                setVisible(area_.window()->testAttribute(Qt::WA_KeyboardFocusChange));
                raise();
                setGeometry(area_.rect());
                break;
            case QEvent::FocusOut:
                hide();
                break;
            case QEvent::Resize:
                setGeometry(area_.rect());
                break;
            default:
                break;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintFocusRing(painter, QRectF(rect()), ringRadius, palette());
    }

private:
    QScrollArea& area_;
};

} // namespace

void makeKeyboardScrollable(QScrollArea& area, const QString& name)
{
    area.setFocusPolicy(Qt::StrongFocus);
    setAccessibleRole(&area, QAccessible::Pane);
    area.setAccessibleName(name);
    new PageFocusRing(area);
}

} // namespace vexo::ui
