/*
 * Fills the settings page with two version rows, a button for the logs and a fixed explanation.
 * Both versions are read once, at construction, and no model signal is listened to, so the rows
 * keep what they first showed. The only action goes straight from the button to the model.
 */
#include "app/ui/settings/AboutTab.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/ui/kit/services/OperationLogs.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/DetailRow.h"
#include "app/ui/kit/widgets/TextLabel.h"
#include "app/ui/settings/SettingsControls.h"
#include "app/ui/settings/SettingsSection.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vexo::ui::settings {

AboutTab::AboutTab(AppModel& model, QWidget* parent)
    : SettingsTabPage(parent)
    , appVersion_(new DetailRow(QStringLiteral("App version"), AppModel::appVersion()))
    , engineVersion_(new DetailRow(QStringLiteral("Engine"), model.engineVersion()))
    , showLogs_(makeButton(translated("Show operation logs"), QStringLiteral("settings.showOperationLogs")))
{
    setObjectName(QStringLiteral("settings.about"));
    appVersion_->setObjectName(QStringLiteral("settings.appVersion"));
    engineVersion_->setObjectName(QStringLiteral("settings.engineVersion"));
    setControlSize(showLogs_, ControlSize::small);

    SettingsSection* program = addSection(QStringLiteral("Vexo Cleaner"));
    program->contentLayout()->addWidget(appVersion_);
    program->contentLayout()->addWidget(engineVersion_);
    // Made without a parent; addLayout below hands it to the section. The trailing stretch takes
    // the spare width, so the button keeps its natural size at the leading edge.
    auto* row = new QHBoxLayout;
    row->addWidget(showLogs_);
    row->addStretch(1);
    program->contentLayout()->addLayout(row);

    SettingsSection* work = addSection(QStringLiteral("Where the work happens"));
    work->contentLayout()->addWidget(
        makeExplanation(translated("The cleaner runs inside this app: nothing extra has to be installed, no data "
                                   "leaves this Mac, and every system-level change goes through macOS's own "
                                   "administrator prompt.")));

    // The model is the connection's context and the lambda captures nothing of the tab: the
    // connection ends with whichever of button and model goes first, so the captured reference
    // cannot outlive its object.
    connect(showLogs_, &QPushButton::clicked, &model, [&model] { revealOperationLogs(model); });
}

} // namespace vexo::ui::settings
