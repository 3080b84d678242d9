#include "app/ui/workspace/ConsolePanel.h"

#include "app/model/AppModel.h"
#include "app/model/TextFile.h"
#include "app/model/Texts.h"
#include "app/ui/kit/access/ReadingOrder.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/Divider.h"
#include "app/ui/kit/widgets/SymbolLabel.h"
#include "app/ui/kit/widgets/TextLabel.h"
#include "app/ui/workspace/LogListModel.h"
#include "app/ui/workspace/LogListView.h"
#include "app/ui/workspace/StatusBarRules.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vexo::ui {
namespace {

constexpr int filterWidth = 150;
constexpr int headerSpacing = 8;
constexpr int emptyTextPadding = 6;

} // namespace

ConsolePanel::ConsolePanel(AppModel& model, const UiServices& services, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , services_(services)
    , lines_(new LogListModel(model, this))
    , output_(new LogListView(*lines_, this))
    , followTimer_(new QTimer(this))
{
    setObjectName(QStringLiteral("console"));
    setFixedHeight(panelHeight);
    output_->setObjectName(QStringLiteral("console.output"));
    output_->setAccessibleName(translated("Activity"));
    followTimer_->setSingleShot(true);
    followTimer_->setInterval(0);
    connect(followTimer_, &QTimer::timeout, output_, &QListView::scrollToBottom);

    emptyText_ = new TextLabel(translated("Nothing yet. Run a scan or a cleanup and the log appears here."),
        TextStyle::caption, ThemeColor::secondary, this);
    emptyText_->setObjectName(QStringLiteral("console.empty"));
    emptyText_->setFont(styleFont(TextStyle::caption, QFont::Normal, FontDesign::monospaced));
    emptyText_->setContentsMargins(LogListView::horizontalPadding, LogListView::verticalPadding + emptyTextPadding,
        LogListView::horizontalPadding, emptyTextPadding);
    emptyText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Fills the output area when the log is empty, with the text at its top.
    emptyText_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());
    layout->addWidget(new Divider(Qt::Horizontal, this));
    layout->addWidget(emptyText_);
    layout->addWidget(output_, 1);

    connect(&model, &AppModel::isRunningChanged, this, &ConsolePanel::updateRunningTitle);
    connect(&model, &AppModel::runningTitleChanged, this, &ConsolePanel::updateRunningTitle);
    // Every appended line moves the view, also once the log is full and the
    // count of lines stays the same.
    connect(lines_, &QAbstractItemModel::rowsInserted, this, &ConsolePanel::scheduleFollow);
    connect(lines_, &LogListModel::lineCountChanged, this, &ConsolePanel::updateEmptyState);
    updateRunningTitle();
    updateEmptyState();
    // The list is made before the header row above it.
    orderChildrenAsSeen(*this);
}

QWidget* ConsolePanel::makeHeader()
{
    auto* header = new QWidget(this);
    header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(headerSpacing);

    auto* title = new SymbolLabel(
        translated("Activity"), QStringLiteral("terminal"), styleFont(TextStyle::subheadline, QFont::Medium));
    title->setObjectName(QStringLiteral("console.title"));
    row->addWidget(title);

    runningTitle_ = new TextLabel({}, TextStyle::caption, ThemeColor::secondary, header);
    runningTitle_->setObjectName(QStringLiteral("console.runningTitle"));
    row->addWidget(runningTitle_);
    row->addStretch(1);
    row->addSpacing(headerSpacing);

    filterField_ = new QLineEdit(header);
    nameControl(filterField_, QStringLiteral("console.filter"), translated("Filter"));
    filterField_->setPlaceholderText(translated("Filter"));
    filterField_->setClearButtonEnabled(false);
    setControlSize(filterField_, ControlSize::small);
    filterField_->setFixedWidth(filterWidth);
    connect(filterField_, &QLineEdit::textChanged, lines_, &LogListModel::setFilterText);
    row->addWidget(filterField_);

    follow_ = makeSymbolButton(QStringLiteral("arrow.down.to.line"), translated("Keep the newest line in view"),
        QStringLiteral("console.follow"), header);
    follow_->setCheckable(true);
    follow_->setChecked(true);
    row->addWidget(follow_);

    QPushButton* copy = makeSymbolButton(
        QStringLiteral("doc.on.doc"), translated("Copy the log"), QStringLiteral("console.copy"), header);
    connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(model_.logText()); });
    row->addWidget(copy);

    QPushButton* save = makeSymbolButton(QStringLiteral("square.and.arrow.down"), translated("Save the log to a file"),
        QStringLiteral("console.save"), header);
    connect(save, &QPushButton::clicked, this, &ConsolePanel::saveLog);
    row->addWidget(save);

    clear_ = makeSymbolButton(
        QStringLiteral("trash"), translated("Clear the log"), QStringLiteral("console.clear"), header);
    connect(clear_, &QPushButton::clicked, this, [this] { model_.clearLog(); });
    row->addWidget(clear_);

    QPushButton* hide = makeSymbolButton(
        QStringLiteral("chevron.down"), translated("Hide the output panel"), QStringLiteral("console.hide"), header);
    connect(hide, &QPushButton::clicked, this, [this] { model_.setConsoleVisible(false); });
    row->addWidget(hide);

    for (QPushButton* button : { follow_, copy, save, clear_, hide })
        setControlSize(button, ControlSize::small);
    return header;
}

bool ConsolePanel::followsOutput() const
{
    return follow_->isChecked();
}

QString ConsolePanel::searchText() const
{
    return filterField_->text();
}

int ConsolePanel::visibleLineCount() const
{
    return lines_->rowCount();
}

void ConsolePanel::saveLog()
{
    const FileDialogs::SaveRequest request {
        .title = translated("Save the operation log"),
        .suggestedName = QStringLiteral("vexo-cleaner-log.txt"),
        .directory = {},
        .nameFilters = { translated("Plain text (*.txt)") },
    };
    services_.fileDialogs().chooseSaveLocation(this, request, [this](const QString& path) {
        if (path.isEmpty())
            return;
        // The log as it is when the file is chosen.
        if (const std::optional<QString> error = writeTextFileAtomically(path, model_.logText()))
            model_.append(LogLine::Kind::warning, translated("The log could not be saved: %@", *error));
    });
}

void ConsolePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), themeColor(ThemeColor::controlBackground, palette()));
}

void ConsolePanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!hasFollowedOnce_) {
        hasFollowedOnce_ = true;
        scheduleFollow();
    }
}

void ConsolePanel::updateRunningTitle()
{
    const std::optional<QString>& title = model_.runningTitle();
    const bool isShown = showsRunningState(model_.isRunning(), title);
    runningTitle_->setText(isShown ? translated(*title) : QString());
    runningTitle_->setVisible(isShown);
}

void ConsolePanel::updateEmptyState()
{
    // A filter that hides every line shows an empty list, not the empty text.
    const bool isEmpty = lines_->lineCount() == 0;
    emptyText_->setVisible(isEmpty);
    output_->setVisible(!isEmpty);
    clear_->setEnabled(!isEmpty);
}

void ConsolePanel::scheduleFollow()
{
    if (followsOutput())
        followTimer_->start();
}

} // namespace vexo::ui
