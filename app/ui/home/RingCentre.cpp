#include "app/ui/home/RingCentre.h"

#include "app/ui/home/Bounce.h"

#include "app/ui/home/MascotRules.h"
#include "app/ui/home/VexoDog.h"
#include "app/ui/kit/access/AccessibleChanges.h"
#include "app/ui/kit/motion/AnimationClock.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/widgets/ShrinkingLabel.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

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
constexpr qreal amountMinimumScale = 0.5;

// A page as it looks now, on a clear ground so the ring shows through.
QPixmap snapshot(QWidget& page)
{
    const qreal ratio = page.devicePixelRatioF();
    QPixmap picture(page.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    page.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

QVBoxLayout* centredColumn(QWidget* page, int spacing)
{
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addStretch(1);
    return column;
}

} // namespace

// Draws the outgoing and the incoming centre while they change: pictures of
// the two pages, scaled and faded by the view's transition.
class RingCentreView::TransitionLayer : public QWidget {
public:
    explicit TransitionLayer(RingCentreView& view)
        : QWidget(&view)
        , view_(view)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    QPixmap outgoing;
    QPixmap incoming;
    // Where a page anchored at its bottom grows from.
    qreal outgoingBottom = 0;
    qreal incomingBottom = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const double fade = std::clamp(view_.transitionProgress(), 0.0, 1.0);
        paintPage(painter, outgoing, view_.outgoingScale(), 1 - fade,
            view_.outgoingMotion_.isAnchoredAtBottom ? outgoingBottom : -1);
        paintPage(painter, incoming, view_.incomingScale(), fade,
            view_.incomingMotion_.isAnchoredAtBottom ? incomingBottom : -1);
    }

private:
    void paintPage(QPainter& painter, const QPixmap& page, qreal scale, qreal opacity, qreal bottom) const
    {
        if (page.isNull() || opacity <= 0 || scale <= 0)
            return;
        const QPointF anchor = bottom >= 0 ? QPointF(width() / 2.0, bottom) : QRectF(rect()).center();
        painter.save();
        painter.setOpacity(opacity);
        painter.translate(anchor);
        painter.scale(scale, scale);
        painter.translate(-anchor);
        painter.drawPixmap(QPointF(0, 0), page);
        painter.restore();
    }

    RingCentreView& view_;
};

RingCentreView::RingCentreView(const AnimationClock& clock, bool reducesMotion, QWidget* parent)
    : QWidget(parent)
    , clock_(clock)
    , reducesMotion_(reducesMotion)
    , pagesHost_(new QWidget(this))
    , pages_(new QStackedLayout(pagesHost_))
    , layer_(new TransitionLayer(*this))
    , ticker_(new MotionTicker(this, clock, reducesMotion))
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
    connect(ticker_, &MotionTicker::ticked, this, &RingCentreView::applyMotion);
    applySizes();
    setCentre(RingCentre::face, {}, 0);
}

QWidget* RingCentreView::makeFacePage()
{
    auto* page = new QWidget(pagesHost_);
    auto* column = centredColumn(page, 0);
    face_ = new VexoFace(clock_, reducesMotion_, page);
    column->addWidget(face_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

QWidget* RingCentreView::makeDogPage()
{
    auto* page = new QWidget(pagesHost_);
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
    auto* page = new QWidget(pagesHost_);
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
    auto* page = new QWidget(pagesHost_);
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

void RingCentreView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    pagesHost_->setGeometry(rect());
    layer_->setGeometry(rect());
}

RingCentreView::PageMotion RingCentreView::pageMotion(RingCentre centre)
{
    switch (centre) {
    case RingCentre::face:
        return { 0.6, 1.3, false };
    case RingCentre::sniffingDog:
    case RingCentre::buryingDog:
        return { 0.35, 1, true };
    case RingCentre::foundAmount:
    case RingCentre::freedAmount:
        return { 0, 0, false };
    case RingCentre::seal:
    case RingCentre::warning:
        break;
    }
    return { 1, 1, false };
}

void RingCentreView::setCentre(RingCentre centre, const QString& amount, double progress, const MotionCurve* curve)
{
    const RingCentre before = centre_;
    const bool isNewPage = centre != before || !hasShownCentre_;
    const bool moves = curve != nullptr && !reducesMotion_ && isVisible() && hasShownCentre_ && centre != before;
    QWidget* const outgoingPage = pages_->currentWidget();
    const QPixmap outgoing = moves ? snapshot(*outgoingPage) : QPixmap();
    const qreal outgoingBottom = outgoingPage->childrenRect().bottom() + 1;
    hasShownCentre_ = true;

    // The percentage counts to the run's progress; a new page starts at it,
    // and shows it before the page's first picture is taken.
    const double now = clock_.now();
    if (isNewPage || !std::isfinite(progress))
        percentTween_.jumpTo(std::isfinite(progress) ? progress : 0);
    else if (progress != percentTween_.target())
        percentTween_.moveTo(progress, now, countingSpring, reducesMotion_ || !isVisible());
    percent_->setText(percentText(percentTween_.value(now)));

    applyCentre(centre, amount);
    if (moves) {
        startTransition(before, outgoing, outgoingBottom, *curve);
        // A page that leaves is drawn live as well, unless the new centre
        // is the same page in another state.
        outgoingPage_ = outgoingPage != pages_->currentWidget() ? outgoingPage : nullptr;
    }
    const bool bounces = curve != nullptr && !reducesMotion_ && isVisible()
        && (centre == RingCentre::seal || centre == RingCentre::freedAmount);
    if (bounces)
        bounceStart_ = moves ? transition_.endTime() : now;
    ticker_->runUntil(std::max({ transition_.endTime(), percentTween_.endTime(), bounceStart_ + bounceSeconds }));
    applyMotion();
}

void RingCentreView::startTransition(
    RingCentre from, const QPixmap& outgoing, qreal outgoingBottom, const MotionCurve& curve)
{
    outgoingMotion_ = pageMotion(from);
    incomingMotion_ = pageMotion(centre_);
    QWidget* incoming = pages_->currentWidget();
    incoming->setGeometry(rect());
    if (QLayout* layout = incoming->layout())
        layout->activate();
    layer_->outgoing = outgoing;
    layer_->outgoingBottom = outgoingBottom;
    layer_->incoming = snapshot(*incoming);
    layer_->incomingBottom = incoming->childrenRect().bottom() + 1;
    transition_.jumpTo(0);
    transition_.moveTo(1, clock_.now(), curve, false);
    pagesHost_->hide();
    layer_->show();
    layer_->raise();
}

void RingCentreView::applyMotion()
{
    percent_->setText(percentText(percentTween_.value(clock_.now())));
    const qreal bounce = bounceScale();
    amountSymbol_->setScale(bounce);
    symbol_->setScale(bounce);
    if (isTransitioning() && layer_->isVisible()) {
        // The incoming page is drawn as it is now, so the puppy moves and the
        // percentage counts while it grows in rather than showing what the
        // page held before.
        layer_->incoming = snapshot(*pages_->currentWidget());
        if (outgoingPage_ != nullptr)
            layer_->outgoing = snapshot(*outgoingPage_);
        layer_->update();
    }
    if (!isTransitioning() && layer_->isVisible()) {
        layer_->hide();
        layer_->outgoing = QPixmap();
        layer_->incoming = QPixmap();
        outgoingPage_ = nullptr;
        pagesHost_->show();
    }
}

double RingCentreView::transitionProgress() const { return transition_.value(clock_.now()); }

bool RingCentreView::isTransitioning() const { return transition_.isMoving(clock_.now()); }

qreal RingCentreView::incomingScale() const
{
    const qreal from = incomingMotion_.inScale;
    return from + (1 - from) * transitionProgress();
}

qreal RingCentreView::outgoingScale() const
{
    return 1 + (outgoingMotion_.outScale - 1) * std::clamp(transitionProgress(), 0.0, 1.0);
}

qreal RingCentreView::bounceScale() const
{
    return bounceStart_ < 0 ? 1 : ui::bounceScale(clock_.now() - bounceStart_);
}

void RingCentreView::applyCentre(RingCentre centre, const QString& amount)
{
    centre_ = centre;
    amount_->setText(amount);
    switch (centre) {
    case RingCentre::face:
        pages_->setCurrentWidget(facePage_);
        // The picture names itself; the centre says it only once.
        setAccessibleNameIfChanged(this, {});
        return;
    case RingCentre::sniffingDog:
    case RingCentre::buryingDog:
        dog_->setMode(centre == RingCentre::sniffingDog ? DogMode::sniffing : DogMode::burying);
        pages_->setCurrentWidget(dogPage_);
        setAccessibleNameIfChanged(this, {});
        return;
    case RingCentre::foundAmount:
    case RingCentre::freedAmount:
        amountSymbol_->setVisible(centre == RingCentre::freedAmount);
        amountCaption_->setText(amountCaption(centre));
        pages_->setCurrentWidget(amountPage_);
        setAccessibleNameIfChanged(this, amount + QLatin1Char(' ') + amountCaption_->text());
        return;
    case RingCentre::seal:
        symbol_->setName(QStringLiteral("checkmark.seal.fill"));
        symbol_->setPixelSize(84);
        symbol_->setColor(ThemeColor::green);
        pages_->setCurrentWidget(symbolPage_);
        setAccessibleNameIfChanged(this, {});
        return;
    case RingCentre::warning:
        symbol_->setName(QStringLiteral("exclamationmark.triangle.fill"));
        symbol_->setPixelSize(70);
        symbol_->setColor(ThemeColor::orange);
        pages_->setCurrentWidget(symbolPage_);
        setAccessibleNameIfChanged(this, {});
        return;
    }
}

QString RingCentreView::shownAmount() const { return amount_->text(); }

QString RingCentreView::shownPercent() const { return percent_->text(); }

QImage RingCentreView::incomingPicture() const { return layer_->incoming.toImage(); }

QImage RingCentreView::currentPagePicture() const { return snapshot(*pages_->currentWidget()).toImage(); }

QImage RingCentreView::outgoingPicture() const { return layer_->outgoing.toImage(); }

QImage RingCentreView::outgoingPagePicture() const
{
    return outgoingPage_ != nullptr ? snapshot(*outgoingPage_).toImage() : QImage();
}

QWidget* RingCentreView::currentPage() const { return pages_->currentWidget(); }

} // namespace vexo::ui
