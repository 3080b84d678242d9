#pragma once

#include "app/ui/kit/style/Theme.h"

#include <QPushButton>

namespace vexo::ui::apps {

// A push button whose title (and symbol) is drawn in a theme colour that
// follows the light or dark palette: flat in the accent colour it is a link
// ("Select all"), bordered in red a destructive action ("Move … to Trash").
// The title is shown as given.
class TintedButton final : public QPushButton {
    Q_OBJECT

public:
    enum class Look { link, destructive };

    TintedButton(const QString& title, Look look, const QString& objectName, QWidget* parent = nullptr);
    // The same with a symbol before the title.
    TintedButton(
        const QString& title, const QString& symbol, Look look, const QString& objectName, QWidget* parent = nullptr);

    // Sets the title shown as given: an "&" in it (a name like "AT&T") is
    // shown, never taken as a mnemonic. The accessible name follows it.
    void setTitle(const QString& title);
    QString title() const { return title_; }

    Look look() const { return look_; }
    // A link is as wide as its title; a bordered button is the style's.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    ThemeColor tint() const;
    QColor titleColor() const;

protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void applyTint();

    Look look_;
    QString title_;
    bool isApplying_ = false;
};

} // namespace vexo::ui::apps
