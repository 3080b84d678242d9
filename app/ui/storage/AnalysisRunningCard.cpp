#include "app/ui/storage/AnalysisRunningCard.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/ui/kit/ActivitySpinner.h"
#include "app/ui/kit/Buttons.h"
#include "app/ui/kit/TextLabel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vexo::ui {
namespace {

constexpr int spacing = 12;
constexpr int textSpacing = 2;
constexpr int spinnerSize = 20;

} // namespace

AnalysisRunningCard::AnalysisRunningCard(AppModel& model, const UiServices& services, QWidget* parent)
    : Card(QStringLiteral("Working"), QStringLiteral("hourglass"), parent)
    , title_(new TextLabel(translated(model.runningTitle().value_or(QStringLiteral("Cleaning"))), TextStyle::callout,
          ThemeColor::primary, this))
    , showDetails_(makeButton(translated("Show details"), QStringLiteral("storage.showDetails"), this))
{
    setObjectName(QStringLiteral("storage.running"));
    title_->setTextStyle(TextStyle::callout, QFont::Medium);
    auto* hint = new TextLabel(translated("Checking each location. Larger folders take a little longer."),
        TextStyle::caption, ThemeColor::secondary, this);
    hint->setWrapsText(true);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(textSpacing);
    texts->addWidget(title_);
    texts->addWidget(hint);
    setControlSize(showDetails_, ControlSize::small);
    connect(showDetails_, &QPushButton::clicked, this, [&model] { model.setConsoleVisible(true); });
    connect(&model, &AppModel::runningTitleChanged, this, [this, &model] {
        title_->setText(translated(model.runningTitle().value_or(QStringLiteral("Cleaning"))));
    });
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    row->addWidget(new ActivitySpinner(services, spinnerSize, this), 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    row->addWidget(showDetails_, 0, Qt::AlignVCenter);
    contentLayout()->addLayout(row);
}

QString AnalysisRunningCard::titleText() const { return title_->text(); }

} // namespace vexo::ui
