#pragma once

#include "app/ui/kit/motion/Motion.h"
#include "app/ui/kit/style/Theme.h"

#include <QWidget>

namespace vexo::ui {

// A label that never grows past the width it is given: text that does not fit
// is elided (on one line, or on the last of maximumLines wrapped lines). Its
// copy — the context menu's "Copy" or the copy shortcut — always gives the
// full text, and an elided label shows the full text as its tooltip. The text
// is shown as given (no lookup).
class ElidingLabel : public QWidget {
    Q_OBJECT

public:
    explicit ElidingLabel(const QString& text = {}, TextStyle style = TextStyle::body,
        ThemeColor color = ThemeColor::primary, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    // The new text fades in over the old one along the curve (at once with
    // reduced motion).
    void fadeToText(const QString& text, const AnimationClock& clock, bool reducesMotion, const MotionCurve& curve);
    const TextCrossFade& crossFade() const { return fade_; }
    void setTextStyle(TextStyle style, QFont::Weight weight, FontDesign design = FontDesign::standard);
    void setColor(ThemeColor color, qreal opacity = 1);
    void setElideMode(Qt::TextElideMode mode);
    void setMaximumLines(int lines);
    void setAlignment(Qt::Alignment alignment);

    // The lines as drawn at the current width.
    QStringList displayedLines() const;
    bool isElided() const;
    // Puts the full text on the clipboard.
    void copyText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void paintLines(QPainter& painter, const QStringList& lines) const;
    void textChanged();
    int lineHeight() const;

    QString text_;
    TextCrossFade fade_;
    ThemeColor color_;
    qreal opacity_ = 1;
    Qt::TextElideMode elideMode_ = Qt::ElideRight;
    int maximumLines_ = 1;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};

} // namespace vexo::ui
