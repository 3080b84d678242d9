/*
 * Lets the user edit the protected paths and shows whether protected folders can be read, with the
 * model holding all the state. Control flows in a circle: the field, the buttons and the rows call
 * the model, and the model's change signals make the tab redraw the part concerned. Handlers
 * therefore do not add or drop rows themselves. Each of the three show methods also runs once at
 * the end of the constructor, since the signals tell only of later changes.
 */
#include "app/ui/settings/ProtectionTab.h"

#include "app/model/AppModel.h"
#include "app/model/Texts.h"
#include "app/ui/kit/access/Announcer.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/TextLabel.h"
#include "app/ui/settings/ProtectedPathRow.h"
#include "app/ui/settings/SettingsControls.h"
#include "app/ui/settings/SettingsRules.h"
#include "app/ui/settings/SettingsSection.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vexo::ui::settings {
namespace {

constexpr int rowSpacing = 8;
constexpr int pathSpacing = 4;

} // namespace

// Members are initialised in the order the class declares them, and pathsLayout_ is built on
// paths_, so paths_ must stay declared before it.
ProtectionTab::ProtectionTab(AppModel& model, QWidget* parent)
    : SettingsTabPage(parent)
    , model_(model)
    , entry_(new QLineEdit)
    , add_(makeButton(translated("Add"), QStringLiteral("settings.addProtectedPath")))
    , refresh_(makeButton(translated("Refresh"), QStringLiteral("settings.refreshProtectedPaths")))
    , notice_(makeExplanation(QString()))
    , paths_(new QWidget)
    , pathsLayout_(new QVBoxLayout(paths_))
    , empty_(new TextLabel(
          translated(
              "No custom entries yet. The built-in safety rules still protect system paths and application data."),
          TextStyle::caption, ThemeColor::tertiary))
    , accessSymbol_(new SymbolView(QString(), symbolSize(TextStyle::callout), ThemeColor::green))
    , accessText_(new TextLabel(QString(), TextStyle::callout, ThemeColor::primary))
    , openSettings_(makeButton(translated("Open Settings"), QStringLiteral("settings.openFullDiskAccess")))
    , announcer_(new Announcer(this))
{
    setObjectName(QStringLiteral("settings.protection"));

    SettingsSection* paths = addSection(QStringLiteral("Never clean these paths"));
    paths->contentLayout()->addWidget(makeExplanation(translated("Anything listed here, and everything inside it, is "
                                                                 "never removed. The list is saved in this app's "
                                                                 "Application Support folder.")));
    nameControl(entry_, QStringLiteral("settings.protectedPathEntry"), translated("Protected path"));
    entry_->setPlaceholderText(QStringLiteral("~/Documents/important"));
    auto* entryRow = new QHBoxLayout;
    entryRow->setSpacing(rowSpacing);
    entryRow->addWidget(entry_, 1);
    entryRow->addWidget(add_);
    entryRow->addWidget(refresh_);
    paths->contentLayout()->addLayout(entryRow);
    notice_->setObjectName(QStringLiteral("settings.protectionNotice"));
    paths->contentLayout()->addWidget(notice_);
    paths_->setObjectName(QStringLiteral("settings.protectedPaths"));
    pathsLayout_->setContentsMargins(0, 0, 0, 0);
    pathsLayout_->setSpacing(pathSpacing);
    paths->contentLayout()->addWidget(paths_);
    empty_->setObjectName(QStringLiteral("settings.protectedPaths.empty"));
    empty_->setWrapsText(true);
    paths->contentLayout()->addWidget(empty_);

    SettingsSection* access = addSection(QStringLiteral("Read access"));
    accessText_->setObjectName(QStringLiteral("settings.access"));
    accessText_->setWrapsText(true);
    setControlSize(openSettings_, ControlSize::small);
    auto* accessRow = new QHBoxLayout;
    accessRow->setSpacing(rowSpacing);
    accessRow->addWidget(accessSymbol_, 0, Qt::AlignVCenter);
    accessRow->addWidget(accessText_, 1);
    accessRow->addSpacing(rowSpacing);
    accessRow->addWidget(openSettings_, 0, Qt::AlignVCenter);
    access->contentLayout()->addLayout(accessRow);

    // Uses the same rule as addPattern, so the button is on exactly when a click would add
    // something: three spaces leave it off, "~/Work" turns it on.
    const auto updateAdd = [this] { add_->setEnabled(patternToAdd(entry_->text()).has_value()); };
    connect(entry_, &QLineEdit::textChanged, this, updateAdd);
    connect(entry_, &QLineEdit::returnPressed, this, &ProtectionTab::addPattern);
    connect(add_, &QPushButton::clicked, this, &ProtectionTab::addPattern);
    connect(refresh_, &QPushButton::clicked, &model_, [this] { model_.refreshProtectedPaths(); });
    connect(openSettings_, &QPushButton::clicked, this, &ProtectionTab::fullDiskAccessRequested);
    connect(&model_, &AppModel::protectedPathsChanged, this, &ProtectionTab::showPaths);
    connect(&model_, &AppModel::protectionNoticeChanged, this, &ProtectionTab::showNotice);
    connect(&model_, &AppModel::securityChanged, this, &ProtectionTab::showAccess);
    // The field starts empty and has sent no textChanged yet, so this first call is what turns Add
    // off.
    updateAdd();
    showPaths();
    showNotice();
    showAccess();
}

// Clearing the field at the end fires textChanged, which turns Add off again until something new
// is typed. The list itself is not touched here; it is redrawn when the model reports a change.
void ProtectionTab::addPattern()
{
    // Checked here as well because Return arrives straight from the field, even while Add is
    // disabled.
    const std::optional<QString> pattern = patternToAdd(entry_->text());
    if (!pattern)
        return;
    model_.addProtectedPath(*pattern);
    // Whatever the model made of it; its notice says.
    entry_->clear();
}

// Reads the rows back from the layout instead of keeping a second list. Rows waiting for deletion
// have already left the layout, so they are not returned.
QList<ProtectedPathRow*> ProtectionTab::pathRows() const
{
    QList<ProtectedPathRow*> rows;
    for (int index = 0; index < pathsLayout_->count(); ++index) {
        if (auto* row = qobject_cast<ProtectedPathRow*>(pathsLayout_->itemAt(index)->widget()))
            rows.append(row);
    }
    return rows;
}

void ProtectionTab::showEvent(QShowEvent* event)
{
    SettingsTabPage::showEvent(event);
    // The file may have been edited by hand since the tab last showed.
    model_.refreshProtectedPaths();
}

// Rebuilds the whole list rather than comparing old and new, so row order is simply the model's
// order.
void ProtectionTab::showPaths()
{
    // A row's own remove button may be what changed the list: rows go later.
    while (QLayoutItem* item = pathsLayout_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Deletion waits for the event loop, and until then the old row is still a child of
            // paths_; left visible, it would be drawn along with the new rows.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt passes the item to the caller. Deleting it frees only the layout's wrapper, not
        // the widget, which has its own deletion above.
        delete item;
    }
    const QStringList& paths = model_.protectedPaths();
    for (const QString& path : paths) {
        auto* row = new ProtectedPathRow(path);
        // The signal hands over a reference to the row's own path. If the model reports the change
        // at once, this list is rebuilt while the call is still running, and the delayed deletion
        // keeps that string alive until it returns.
        connect(row, &ProtectedPathRow::removeRequested, &model_,
            [this](const QString& removed) { model_.removeProtectedPath(removed); });
        // The row is made without a parent; the layout sits on paths_ and makes the row its child,
        // which then owns it.
        pathsLayout_->addWidget(row);
    }
    // Exactly one of the two shows: the rows, or the text for an empty list.
    paths_->setVisible(!paths.isEmpty());
    empty_->setVisible(paths.isEmpty());
}

// Without a notice the label is emptied and hidden, so it takes no room between the entry row and
// the list. As this also runs from the constructor, a notice the model already holds is announced
// when the tab is built.
void ProtectionTab::showNotice()
{
    const std::optional<QString>& notice = model_.protectionNotice();
    notice_->setText(notice ? translated(*notice) : QString());
    notice_->setVisible(notice.has_value());
    // What became of the path just entered ("… is protected"): the focus
    // stays in the field, so a screen reader is told.
    if (notice)
        announcer_->announce(notice_->text());
}

// The symbol and text are created empty and get their first content here. Only their look depends
// on the access state; the button beside them stays as it is in both cases.
void ProtectionTab::showAccess()
{
    const AccessRowLook look = accessRowLook(model_.security().hasFullDiskAccess());
    accessSymbol_->setName(look.symbol);
    accessSymbol_->setColor(look.color);
    accessText_->setText(look.text);
}

} // namespace vexo::ui::settings
