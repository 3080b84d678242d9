#include "app/ui/home/RingCentre.h"

#include "app/ui/home/MascotRules.h"
#include "app/ui/home/VexoDog.h"
#include "app/ui/kit/ShrinkingLabel.h"
#include "app/ui/kit/SymbolView.h"
#include "app/ui/kit/TextLabel.h"

#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace vexo::ui {

// The percentage under the working puppy: white bold digits on a
// cyan-to-blue capsule.
class PercentBadge : public QWidget {
public:
    explicit PercentBadge(QWidget* parent)
        : QWidget(parent)
    {
        setFont(systemFont(16, QFont::Bold, FontDesign::rounded));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QString text() const { return text_; }
    void setText(const QString& text)
    {
        if (text == text_)
            return;
        text_ = text;
        setAccessibleName(text);
        updateGeometry();
        update();
    }

    // Wide enough for "100%", so the capsule keeps its width while counting.
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        const int digits = std::max(metrics.horizontalAdvance(text_), metrics.horizontalAdvance(QStringLiteral("100%")));
        return { digits + 24, metrics.height() + 6 };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        QLinearGradient gradient(box.topLeft(), box.topRight());
        gradient.setColorAt(0, themeColor(ThemeColor::cyan, palette()));
        gradient.setColorAt(1, themeColor(ThemeColor::blue, palette()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawPath(capsule(box));
        painter.setPen(Qt::white);
        painter.setFont(font());
        painter.drawText(box, Qt::AlignCenter, text_);
    }

private:
    QString text_;
};

namespace {

constexpr int amountSize = 46;
constexpr int fadeMilliseconds = 250;
constexpr qreal amountMinimumScale = 0.5;

QVBoxLayout* centredColumn(QWidget* page, int spacing)
{
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addStretch(1);
    return column;
}

} // namespace

RingCentreView::RingCentreView(const AnimationClock& clock, bool reducesMotion, QWidget* parent)
    : QWidget(parent)
    , clock_(clock)
    , reducesMotion_(reducesMotion)
    , pages_(new QStackedLayout(this))
{
    // Built here, not in the initialiser list: each page sets the members
    // that point into it.
    facePage_ = makeFacePage();
    dogPage_ = makeDogPage();
    amountPage_ = makeAmountPage();
    symbolPage_ = makeSymbolPage(symbol_);
    setObjectName(QStringLiteral("home.ringCentre"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget* page : { facePage_, dogPage_, amountPage_, symbolPage_ })
        pages_->addWidget(page);
    applySizes();
    setCentre(RingCentre::face, {}, {});
}

QWidget* RingCentreView::makeFacePage()
{
    auto* page = new QWidget(this);
    auto* column = centredColumn(page, 0);
    face_ = new VexoFace(clock_, reducesMotion_, page);
    column->addWidget(face_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

QWidget* RingCentreView::makeDogPage()
{
    auto* page = new QWidget(this);
    auto* column = centredColumn(page, 6);
    // Shifted 4 down, as if the puppy's paws rested on the ring's lower half.
    column->setContentsMargins(0, 8, 0, 0);
    dog_ = new VexoDog(DogMode::sniffing, clock_, reducesMotion_, page);
    percent_ = new PercentBadge(page);
    percent_->setObjectName(QStringLiteral("home.percent"));
    column->addWidget(dog_, 0, Qt::AlignHCenter);
    column->addWidget(percent_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

QWidget* RingCentreView::makeAmountPage()
{
    auto* page = new QWidget(this);
    auto* column = centredColumn(page, 4);
    amountSymbol_ = new SymbolView(QStringLiteral("checkmark.circle.fill"), 54, ThemeColor::green, page);
    amount_ = new ShrinkingLabel(QString(), systemFont(amountSize, QFont::Black, FontDesign::rounded), page);
    amount_->setObjectName(QStringLiteral("home.amount"));
    amount_->setMinimumScale(amountMinimumScale);
    amount_->setAlignment(Qt::AlignCenter);
    amountCaption_ = new TextLabel(QString(), TextStyle::callout, ThemeColor::secondary, page);
    amountCaption_->setAlignment(Qt::AlignCenter);
    column->addWidget(amountSymbol_, 0, Qt::AlignHCenter);
    column->addSpacing(2);
    column->addWidget(amount_);
    column->addWidget(amountCaption_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

QWidget* RingCentreView::makeSymbolPage(SymbolView*& symbol)
{
    auto* page = new QWidget(this);
    auto* column = centredColumn(page, 0);
    symbol = new SymbolView(QStringLiteral("checkmark.seal.fill"), 84, ThemeColor::green, page);
    column->addWidget(symbol, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

void RingCentreView::setCentreWidth(int width)
{
    if (width == centreWidth_)
        return;
    centreWidth_ = width;
    applySizes();
}

void RingCentreView::applySizes()
{
    // The puppy keeps its proportions in the centre's width.
    const qreal scale = centreWidth_ / dogOuterSize.width();
    face_->setFixedSize((faceOuterSize * scale).toSize());
    dog_->setFixedSize((dogOuterSize * scale).toSize());
    amount_->setFixedWidth(centreWidth_);
}

void RingCentreView::setCentre(RingCentre centre, const QString& amount, const QString& percent)
{
    QWidget* before = pages_->currentWidget();
    applyCentre(centre, amount, percent);
    if (pages_->currentWidget() != before && !reducesMotion_ && isVisible())
        fadeIn(pages_->currentWidget());
}

void RingCentreView::fadeIn(QWidget* page)
{
    auto* effect = new QGraphicsOpacityEffect(page);
    page->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", page);
    animation->setDuration(fadeMilliseconds);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // Drawn directly again once opaque: the effect costs an offscreen pass.
    connect(animation, &QAbstractAnimation::finished, page, [page] { page->setGraphicsEffect(nullptr); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void RingCentreView::applyCentre(RingCentre centre, const QString& amount, const QString& percent)
{
    centre_ = centre;
    percent_->setText(percent);
    amount_->setText(amount);
    switch (centre) {
    case RingCentre::face:
        pages_->setCurrentWidget(facePage_);
        setAccessibleName(faceAccessibleName());
        return;
    case RingCentre::sniffingDog:
    case RingCentre::buryingDog:
        dog_->setMode(centre == RingCentre::sniffingDog ? DogMode::sniffing : DogMode::burying);
        pages_->setCurrentWidget(dogPage_);
        setAccessibleName(dog_->accessibleName());
        return;
    case RingCentre::foundAmount:
    case RingCentre::freedAmount:
        amountSymbol_->setVisible(centre == RingCentre::freedAmount);
        amountCaption_->setText(amountCaption(centre));
        pages_->setCurrentWidget(amountPage_);
        setAccessibleName(amount + QLatin1Char(' ') + amountCaption_->text());
        return;
    case RingCentre::seal:
        symbol_->setName(QStringLiteral("checkmark.seal.fill"));
        symbol_->setPixelSize(84);
        symbol_->setColor(ThemeColor::green);
        pages_->setCurrentWidget(symbolPage_);
        setAccessibleName({});
        return;
    case RingCentre::warning:
        symbol_->setName(QStringLiteral("exclamationmark.triangle.fill"));
        symbol_->setPixelSize(70);
        symbol_->setColor(ThemeColor::orange);
        pages_->setCurrentWidget(symbolPage_);
        setAccessibleName({});
        return;
    }
}

QString RingCentreView::shownAmount() const { return amount_->text(); }

QString RingCentreView::shownPercent() const { return percent_->text(); }

QWidget* RingCentreView::currentPage() const { return pages_->currentWidget(); }

} // namespace vexo::ui
