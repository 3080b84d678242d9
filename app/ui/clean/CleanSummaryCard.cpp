/*
 * Shows a report's headline amount, detail rows and notes, and offers buttons that ask for an
 * export or for the detailed item list. The constructor builds the fixed frame with empty texts;
 * setReport fills it and may be called again for each new report, changing as few widgets as it
 * can. The widgets themselves hold what is shown: detailRows and noteLines read it back from them,
 * and setReport uses noteLines to see whether the notes changed. Clicks only emit signals, so
 * saving and opening are left to whoever is connected.
 */
#include "app/ui/clean/CleanSummaryCard.h"

#include "app/model/Texts.h"
#include "app/ui/clean/CleanRules.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/DetailRow.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace vexo::ui {
namespace {

constexpr int partSpacing = 12;
constexpr int headlineSpacing = 10;
constexpr int detailSpacing = 6;
constexpr int buttonSpacing = 8;
constexpr int amountPixelSize = 30;

// Empties a column so it can be filled again.
void clearColumn(QWidget* column)
{
    // Direct children only: a widget nested deeper is deleted with its parent, and listing it here
    // as well would delete it twice. The list is a finished copy, so deleting while walking it
    // does no harm.
    for (QWidget* child : column->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
}

} // namespace

CleanSummaryCard::CleanSummaryCard(QWidget* parent)
    : Card(QStringLiteral("Summary"), QStringLiteral("chart.bar.doc.horizontal"), parent)
    , amount_(new TextLabel(QString(), TextStyle::body, ThemeColor::primary, this))
    , caption_(new TextLabel(QString(), TextStyle::callout, ThemeColor::secondary, this))
    , details_(new QWidget(this))
    , notes_(new QWidget(this))
    , saveCsv_(makeButton(translated("Save report (CSV)"), QStringLiteral("clean.saveCsv"), this))
    , saveJson_(makeButton(translated("Save report (JSON)"), QStringLiteral("clean.saveJson"), this))
    , buttons_(new QHBoxLayout)
{
    setObjectName(QStringLiteral("clean.summaryCard"));
    amount_->setObjectName(QStringLiteral("clean.amount"));
    amount_->setFont(systemFont(amountPixelSize, QFont::DemiBold, FontDesign::rounded));
    amount_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    caption_->setObjectName(QStringLiteral("clean.amountCaption"));

    // The amount and its caption share their first baseline.
    auto* headline = new QHBoxLayout;
    headline->setSpacing(headlineSpacing);
    headline->addWidget(amount_, 0, Qt::AlignBaseline);
    headline->addWidget(caption_, 0, Qt::AlignBaseline);
    headline->addStretch(1);

    // The details and the notes each get a widget of their own, so that each block can be hidden
    // as a whole and its rows found as direct children.
    auto* detailColumn = new QVBoxLayout(details_);
    detailColumn->setContentsMargins(0, 0, 0, 0);
    detailColumn->setSpacing(detailSpacing);
    auto* noteColumn = new QVBoxLayout(notes_);
    noteColumn->setContentsMargins(0, 0, 0, 0);
    noteColumn->setSpacing(detailSpacing);

    for (QPushButton* button : { saveCsv_, saveJson_ })
        setControlSize(button, ControlSize::small);
    connect(saveCsv_, &QPushButton::clicked, this, [this] { emit exportRequested(ExportKind::csv); });
    connect(saveJson_, &QPushButton::clicked, this, [this] { emit exportRequested(ExportKind::json); });
    buttons_->setSpacing(buttonSpacing);
    buttons_->addWidget(saveCsv_);
    buttons_->addWidget(saveJson_);
    buttons_->addStretch(1);

    contentLayout()->setSpacing(partSpacing);
    contentLayout()->addLayout(headline);
    contentLayout()->addWidget(details_);
    contentLayout()->addWidget(notes_);
    contentLayout()->addLayout(buttons_);
}

// Title, amount and caption are simply rewritten; the detail rows are reused by position, the
// notes rebuilt only when they differ, and the item list button made or removed to suit the
// report.
void CleanSummaryCard::setReport(const CleanReport& report, bool lastCleanWasDryRun, std::int64_t totalFreedBytes)
{
    setTitle(summaryTitle(report));
    amount_->setText(summaryAmountText(report));
    caption_->setText(reclaimableCaption(report, lastCleanWasDryRun));

    // Rows keep their widgets and change only their texts, which tells a
    // screen reader of less than rows made anew: a run's end changes the
    // report and its mode, and a cleanup's rows are not a preview's.
    const auto rows = summaryDetailRows(report, lastCleanWasDryRun, totalFreedBytes);
    QList<DetailRow*> shownRows = details_->findChildren<DetailRow*>(QString(), Qt::FindDirectChildrenOnly);
    // Surplus rows go from the end, so the ones left still match positions 0 and up. With 5 rows
    // shown and 3 wanted, the last 2 are deleted and 3 get new texts; with 3 shown and 5 wanted, 3
    // get new texts and 2 are added.
    while (shownRows.size() > static_cast<qsizetype>(rows.size()))
        delete shownRows.takeLast();
    for (std::size_t position = 0; position < rows.size(); ++position) {
        const auto& [label, value] = rows[position];
        if (static_cast<qsizetype>(position) < shownRows.size()) {
            shownRows[static_cast<qsizetype>(position)]->setLabel(label);
            shownRows[static_cast<qsizetype>(position)]->setValue(value);
        } else {
            details_->layout()->addWidget(new DetailRow(label, value, false, details_));
        }
    }
    // A hidden block takes no room in the card's layout, so an empty one leaves no gap between its
    // neighbours.
    details_->setVisible(!rows.empty());

    QStringList noteLines;
    for (const std::string& note : report.summary.notes)
        noteLines.append(summaryNoteLine(note));
    // The local list hides the method of the same name, hence this->. Equal lines keep their
    // labels, so a screen reader is not given the same notes anew.
    if (noteLines != this->noteLines()) {
        clearColumn(notes_);
        for (const QString& note : noteLines) {
            auto* line = new TextLabel(note, TextStyle::caption, ThemeColor::secondary, notes_);
            line->setWrapsText(true);
            notes_->layout()->addWidget(line);
        }
    }
    notes_->setVisible(!noteLines.empty());

    if (!report.summary.detailedListPath) {
        // Deleting null is harmless when there was no button. The pointer is then cleared, so
        // itemListButton() answers null and a later report with a path makes a new button.
        delete itemList_;
        itemList_ = nullptr;
        return;
    }
    // Stored on each call, even when the button already exists: the click handler reads the member
    // when pressed, so it opens the current report's list without being connected again.
    itemListPath_ = QString::fromStdString(*report.summary.detailedListPath);
    if (itemList_ == nullptr) {
        itemList_ = makeButton(translated("Show item list"), QStringLiteral("clean.showItemList"), this);
        setControlSize(itemList_, ControlSize::small);
        connect(itemList_, &QPushButton::clicked, this, [this] { emit itemListRequested(itemListPath_); });
        // Positions 0 and 1 hold the two save buttons and 2 the stretch, so the new button lands
        // after the save buttons and before the stretch. A change to the row's order must change
        // this index.
        buttons_->insertWidget(2, itemList_);
    }
}

QString CleanSummaryCard::amountText() const
{
    return amount_->text();
}

QString CleanSummaryCard::captionText() const
{
    return caption_->text();
}

std::vector<std::pair<QString, QString>> CleanSummaryCard::detailRows() const
{
    std::vector<std::pair<QString, QString>> rows;
    // Child order is the order of creation, which matches the order on screen because setReport
    // adds rows and removes them only at the end.
    for (const DetailRow* row : details_->findChildren<DetailRow*>(QString(), Qt::FindDirectChildrenOnly))
        rows.emplace_back(row->shownLabel(), row->shownValue());
    return rows;
}

QStringList CleanSummaryCard::noteLines() const
{
    QStringList lines;
    for (const TextLabel* line : notes_->findChildren<TextLabel*>(QString(), Qt::FindDirectChildrenOnly))
        lines.push_back(line->text());
    return lines;
}

QPushButton* CleanSummaryCard::saveButton(ExportKind kind) const
{
    return kind == ExportKind::csv ? saveCsv_ : saveJson_;
}

} // namespace vexo::ui
