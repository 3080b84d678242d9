#pragma once

#include "app/ui/kit/style/Theme.h"

#include <QLabel>

#include <algorithm>

namespace vexo::ui {

// A QLabel in one of the text styles and theme colours. The colour is taken
// again from the inherited palette whenever it changes, so a switch between
// light and dark reaches labels in secondary or named colours too. The text
// is shown as given (no lookup).
class TextLabel : public QLabel {
    Q_OBJECT

public:
    explicit TextLabel(const QString& text = {}, TextStyle style = TextStyle::body,
        ThemeColor color = ThemeColor::primary, QWidget* parent = nullptr);

    // Shows the text with a no-break space between each number and the word
    // after it, so a wrapped size or count never splits ("159.9 MB");
    // text() gives it back as set.
    void setText(const QString& text);
    QString text() const { return text_; }

    void setTextStyle(TextStyle style);
    void setTextStyle(TextStyle style, QFont::Weight weight, FontDesign design = FontDesign::standard);
    void setColor(ThemeColor color, qreal opacity = 1);
    // A disabled label fades like the platform's controls; one that still
    // says something the user needs to read can keep its colour instead.
    void setFadesWhenDisabled(bool fades);
    ThemeColor color() const { return color_; }
    // The colour the text is drawn in now.
    QColor resolvedColor() const;
    // Wraps onto as many lines as the width needs. Unlike a plain word-wrapped
    // QLabel it asks for the width of its longest line, so it wraps only when
    // the layout cannot give that, and never narrower than its longest word
    // (up to 200 pixels).
    void setWrapsText(bool wraps);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Kept when a caller replaces the size policy.
    bool hasHeightForWidth() const override { return wordWrap() || QLabel::hasHeightForWidth(); }
    // Layouts ask with the width they offer, which can exceed the maximum
    // width the label will actually take.
    int heightForWidth(int width) const override { return QLabel::heightForWidth(std::min(width, maximumWidth())); }

protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void applyColor();

    QString text_;
    ThemeColor color_;
    qreal opacity_ = 1;
    bool fadesWhenDisabled_ = true;
    bool isApplying_ = false;
};

} // namespace vexo::ui
