#include "app/ui/apps/ApplicationColumn.h"

#include "app/model/Texts.h"
#include "app/ui/apps/ApplicationListRules.h"
#include "app/ui/apps/InstalledAppDelegate.h"
#include "app/ui/apps/InstalledAppListModel.h"
#include "app/ui/kit/access/RowFocus.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/widgets/ActivitySpinner.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/Divider.h"
#include "app/ui/kit/widgets/InlineMessage.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QAccessibleActionInterface>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vexo::ui::apps {
namespace {

constexpr int inset = 12;
constexpr int filterVerticalInset = 8;
constexpr int filterSpacing = 8;
constexpr int footerVerticalInset = 6;
constexpr int spinnerSpacing = 8;
// The inset list style leaves room above the first row and below the last.
constexpr int listEndMargin = 6;

} // namespace

ApplicationListView::ApplicationListView(QWidget* parent)
    : QListView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setUniformItemSizes(true);
    setViewportMargins(0, listEndMargin, 0, listEndMargin);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) { emit rowChosen(index.row()); });
    setRowActions([this](int row) {
        return std::vector<RowAction> { { QAccessibleActionInterface::pressAction(), translated("Choose"),
            [this, row] { emit rowChosen(row); } } };
    });
}

QPoint ApplicationListView::rowCenter(int row) const
{
    return visualRect(model()->index(row, 0)).center();
}

void ApplicationListView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && currentIndex().isValid()) {
        emit rowChosen(currentIndex().row());
        return;
    }
    QListView::keyPressEvent(event);
}

ApplicationColumn::ApplicationColumn(const UiServices& services, const AppIcons& icons, QWidget* parent)
    : QWidget(parent)
    , filter_(new QLineEdit(this))
    , stack_(new QStackedWidget(this))
    , messagePage_(new QWidget(stack_))
    , list_(new ApplicationListView(stack_))
    , model_(new InstalledAppListModel(this))
    , footer_(new TextLabel(QString(), TextStyle::caption, ThemeColor::secondary, this))
{
    setObjectName(QStringLiteral("applications.appColumn"));
    setMinimumWidth(minimumWidth);
    setMaximumWidth(maximumWidth);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    nameControl(filter_, QStringLiteral("applications.filterField"), translated("Filter applications"));
    filter_->setPlaceholderText(translated("Filter applications"));
    // A borderless field on the column's own background.
    filter_->setFrame(false);
    filter_->setClearButtonEnabled(false);
    connect(filter_, &QLineEdit::textChanged, this, &ApplicationColumn::refilter);

    auto* filterRow = new QHBoxLayout;
    filterRow->setContentsMargins(inset, filterVerticalInset, inset, filterVerticalInset);
    filterRow->setSpacing(filterSpacing);
    filterRow->addWidget(
        new SymbolView(QStringLiteral("magnifyingglass"), symbolSize(TextStyle::body), ThemeColor::secondary, this));
    filterRow->addWidget(filter_, 1);

    auto* loadingPage = new QWidget(stack_);
    auto* loadingLayout = new QVBoxLayout(loadingPage);
    loadingLayout->setContentsMargins(inset, inset, inset, inset);
    auto* loadingRow = new QHBoxLayout;
    loadingRow->setSpacing(spinnerSpacing);
    loadingRow->addWidget(new ActivitySpinner(services, symbolSize(TextStyle::body), loadingPage));
    loadingRow->addWidget(
        new TextLabel(translated("Reading /Applications…"), TextStyle::body, ThemeColor::primary, loadingPage), 1);
    loadingLayout->addLayout(loadingRow);
    loadingLayout->addStretch(1);

    auto* messageLayout = new QVBoxLayout(messagePage_);
    messageLayout->setContentsMargins(inset, inset, inset, inset);
    messageLayout->addStretch(1);

    list_->setObjectName(QStringLiteral("applications.list"));
    list_->setAccessibleName(translated("Applications"));
    list_->setModel(model_);
    list_->setItemDelegate(new InstalledAppDelegate(icons, list_));
    connect(list_, &ApplicationListView::rowChosen, this, [this](int row) {
        if (row >= 0 && row < model_->rowCount())
            emit applicationChosen(model_->app(row));
    });

    stack_->addWidget(loadingPage);
    stack_->addWidget(messagePage_);
    stack_->addWidget(list_);
    stack_->setCurrentWidget(list_);

    footer_->setObjectName(QStringLiteral("applications.footer"));
    auto* footerRow = new QHBoxLayout;
    footerRow->setContentsMargins(inset, footerVerticalInset, inset, footerVerticalInset);
    footerRow->addWidget(footer_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(filterRow);
    layout->addWidget(new Divider(Qt::Horizontal, this));
    layout->addWidget(stack_, 1);
    layout->addWidget(new Divider(Qt::Horizontal, this));
    layout->addLayout(footerRow);
    refilter();
}

void ApplicationColumn::present(const std::vector<InstalledApp>& installed, bool isLoading,
    const std::optional<QString>& error, const std::optional<InstalledApp>& chosen)
{
    if (installed != installed_) {
        installed_ = installed;
        refilter();
    }
    model_->setChosen(chosen);
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (model_->isChosen(row))
            chosenRow_ = row;
    }

    if (error != messageText_) {
        messageText_ = error;
        delete message_;
        message_ = nullptr;
        if (error) {
            message_
                = new InlineMessage(InlineMessage::Kind::warning, *error, std::nullopt, std::nullopt, messagePage_);
            message_->setObjectName(QStringLiteral("applications.appsError"));
            static_cast<QVBoxLayout*>(messagePage_->layout())->insertWidget(0, message_);
        }
    }
    if (isLoading)
        stack_->setCurrentIndex(static_cast<int>(Content::loading));
    else if (error)
        stack_->setCurrentIndex(static_cast<int>(Content::message));
    else
        stack_->setCurrentIndex(static_cast<int>(Content::list));
}

QString ApplicationColumn::query() const
{
    return filter_->text();
}

ApplicationColumn::Content ApplicationColumn::content() const
{
    return static_cast<Content>(stack_->currentIndex());
}

const std::vector<InstalledApp>& ApplicationColumn::listedApps() const
{
    return model_->apps();
}

QString ApplicationColumn::footerText() const
{
    return footer_->text();
}

void ApplicationColumn::focusApplication(const InstalledApp& app)
{
    const int count = model_->rowCount();
    if (count == 0)
        return;
    int row = std::clamp(chosenRow_, 0, count - 1);
    const std::optional<InstalledApp> wanted = app;
    for (int listed = 0; listed < count; ++listed) {
        if (isChosen(model_->app(listed), wanted))
            row = listed;
    }
    focusRow(*list_, row);
}

QSize ApplicationColumn::sizeHint() const
{
    return { idealWidth, QWidget::sizeHint().height() };
}

// The list is computed anew from the filter text and the model's list
// whenever either changes; nothing else is cached.
void ApplicationColumn::refilter()
{
    std::vector<InstalledApp> listed = filteredApps(installed_, filter_->text());
    if (listed != model_->apps()) {
        // A list read again under the keyboard's focus keeps its row where
        // it was (on the next application when the one it was on has gone).
        const int current = list_->hasFocus() ? list_->currentIndex().row() : -1;
        model_->setApps(std::move(listed));
        if (current >= 0 && model_->rowCount() > 0)
            list_->selectionModel()->setCurrentIndex(
                model_->index(std::min(current, model_->rowCount() - 1)), QItemSelectionModel::NoUpdate);
    }
    footer_->setText(countFooterText(model_->apps().size(), installed_.size()));
}

} // namespace vexo::ui::apps
