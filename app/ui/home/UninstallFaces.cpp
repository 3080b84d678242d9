#include "app/ui/home/UninstallFaces.h"

#include "app/model/Texts.h"
#include "app/ui/home/SimpleUninstallRules.h"
#include "app/ui/home/UninstallSheetParts.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/widgets/ActivitySpinner.h"
#include "app/ui/kit/widgets/ElidingLabel.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace vexo::ui {
namespace {

// The widest a face's title may be.
constexpr int titleWidth = 460;
constexpr int messageWidth = 420;
// A large spinner.

// A column centred in the face, with `spacing` between its children.
QVBoxLayout* centredColumn(QWidget* face, int spacing)
{
    auto* outer = new QVBoxLayout(face);
    outer->setContentsMargins(24, 24, 24, 24);
    outer->addStretch(1);
    auto* column = new QVBoxLayout;
    column->setSpacing(spacing);
    outer->addLayout(column);
    outer->addStretch(1);
    return column;
}

void addCentred(QVBoxLayout* column, QWidget* widget)
{
    column->addWidget(widget, 0, Qt::AlignHCenter);
}

ElidingLabel* faceTitle(QWidget* parent, Qt::TextElideMode elide, int lines)
{
    auto* title = new ElidingLabel({}, TextStyle::title2, ThemeColor::primary, parent);
    title->setTextStyle(TextStyle::title2, QFont::DemiBold, FontDesign::rounded);
    title->setElideMode(elide);
    title->setMaximumLines(lines);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    title->setMaximumWidth(titleWidth);
    return title;
}

} // namespace

UninstallLoadingFace::UninstallLoadingFace(const UiServices& services, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("uninstallSheet.loadingFace"));
    QVBoxLayout* column = centredColumn(this, 12);
    addCentred(column, new ActivitySpinner(services, ActivitySpinner::largeSize, this));
    addCentred(column, new TextLabel(translated("Finding your apps…"), TextStyle::body, ThemeColor::secondary, this));
}

UninstallEmptyFace::UninstallEmptyFace(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("uninstallSheet.emptyFace"));
    QVBoxLayout* column = centredColumn(this, 0);
    addCentred(column, new TextLabel(translated("No apps to remove."), TextStyle::title3, ThemeColor::secondary, this));
}

UninstallRemovingFace::UninstallRemovingFace(const UiServices& services, QWidget* parent)
    : QWidget(parent)
    , title_(faceTitle(this, Qt::ElideMiddle, 1))
{
    setObjectName(QStringLiteral("uninstallSheet.removingFace"));
    QVBoxLayout* column = centredColumn(this, 16);
    addCentred(column, new ActivitySpinner(services, ActivitySpinner::largeSize, this));
    addCentred(column, title_);
}

void UninstallRemovingFace::setName(const QString& name)
{
    title_->setText(SimpleUninstallRules::removingTitle(name));
}

QString UninstallRemovingFace::title() const
{
    return title_->text();
}

UninstallRemovedFace::UninstallRemovedFace(QWidget* parent)
    : QWidget(parent)
    , check_(new SymbolView(QStringLiteral("checkmark.circle.fill"), 64, ThemeColor::green, this))
    , title_(faceTitle(this, Qt::ElideRight, 2))
    , hint_(new TextLabel(SimpleUninstallRules::removedHint(false), TextStyle::body, ThemeColor::secondary, this))
{
    setObjectName(QStringLiteral("uninstallSheet.removedFace"));
    QVBoxLayout* column = centredColumn(this, 14);
    addCentred(column, check_);
    addCentred(column, title_);
    hint_->setObjectName(QStringLiteral("uninstallSheet.removedHint"));
    addCentred(column, hint_);
    column->addSpacing(6);
    QPushButton* another
        = makeSheetSoftButton(translated("Remove another app"), QStringLiteral("uninstallSheet.anotherButton"), this);
    addCentred(column, another);
    connect(another, &QPushButton::clicked, this, &UninstallRemovedFace::anotherRequested);
}

void UninstallRemovedFace::setName(const QString& name, bool wasUninstalled)
{
    title_->setText(SimpleUninstallRules::removedTitle(name, wasUninstalled));
    hint_->setText(SimpleUninstallRules::removedHint(wasUninstalled));
}

QString UninstallRemovedFace::title() const
{
    return title_->text();
}

QString UninstallRemovedFace::hint() const
{
    return hint_->text();
}

void UninstallRemovedFace::setCheckScale(qreal scale) { check_->setScale(scale); }

qreal UninstallRemovedFace::checkScale() const { return check_->scale(); }

UninstallFailedFace::UninstallFailedFace(QWidget* parent)
    : QWidget(parent)
    , message_(new TextLabel({}, TextStyle::title3, ThemeColor::primary, this))
{
    setObjectName(QStringLiteral("uninstallSheet.failedFace"));
    message_->setObjectName(QStringLiteral("uninstallSheet.failedMessage"));
    message_->setWrapsText(true);
    message_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    message_->setMaximumWidth(messageWidth);
    QVBoxLayout* column = centredColumn(this, 14);
    addCentred(column, new SymbolView(QStringLiteral("exclamationmark.triangle.fill"), 56, ThemeColor::orange, this));
    addCentred(column, message_);
    QPushButton* back = makeSheetSoftButton(translated("Back"), QStringLiteral("uninstallSheet.backButton"), this);
    addCentred(column, back);
    connect(back, &QPushButton::clicked, this, &UninstallFailedFace::backRequested);
}

void UninstallFailedFace::setMessage(const QString& message)
{
    message_->setText(translated(message));
}

QString UninstallFailedFace::message() const
{
    return message_->text();
}

} // namespace vexo::ui
