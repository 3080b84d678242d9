#include "app/ui/storage/LargeFilesCard.h"

#include "app/model/Texts.h"
#include "app/ui/kit/access/AccessibleWidgets.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/RowPainting.h"
#include "app/ui/kit/widgets/TextLabel.h"
#include "app/ui/storage/LargeFileRow.h"
#include "app/ui/storage/StorageRules.h"

#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace vexo::ui {
namespace {

constexpr int filterWidth = 150;
constexpr int rowSpacing = 2;

// The divider between two rows, as the painted lists draw it.
class RowDivider final : public QWidget {
public:
    explicit RowDivider(QWidget* parent)
        : QWidget(parent)
    {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintRowDivider(painter, 0, width(), 0, palette());
    }
};

} // namespace

LargeFilesCard::LargeFilesCard(QWidget* parent)
    : Card(QStringLiteral("Largest files"), QStringLiteral("doc.badge.ellipsis"), parent)
    , filter_(new QLineEdit)
    , list_(new QWidget(this))
    , empty_(new TextLabel(translated("No individual large files were reported for this scan."), TextStyle::callout,
          ThemeColor::secondary, this))
{
    setObjectName(QStringLiteral("storage.largeFilesCard"));
    nameControl(filter_, QStringLiteral("storage.fileFilter"), translated("Filter"));
    filter_->setPlaceholderText(translated("Filter"));
    filter_->setClearButtonEnabled(false);
    setControlSize(filter_, ControlSize::small);
    filter_->setFixedWidth(filterWidth);
    setAccessory(filter_);
    connect(filter_, &QLineEdit::textChanged, this, &LargeFilesCard::showFiles);

    setAccessibleRole(list_, QAccessible::List);
    letContentCarryTitle(list_);
    empty_->setObjectName(QStringLiteral("storage.noLargeFiles"));
    empty_->setWrapsText(true);
    auto* column = new QVBoxLayout(list_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(rowSpacing);
    contentLayout()->addWidget(list_);
    contentLayout()->addWidget(empty_);
    showFiles();
}

void LargeFilesCard::setReport(std::shared_ptr<const AnalyzeReport> report)
{
    report_ = std::move(report);
    showFiles();
}

void LargeFilesCard::clearFilter() { filter_->clear(); }

QString LargeFilesCard::filterText() const { return filter_->text(); }

void LargeFilesCard::showFiles()
{
    QLayout* column = list_->layout();
    while (QLayoutItem* item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    rows_.clear();
    static const std::vector<AnalyzeFile> none;
    const std::vector<AnalyzeFile>& files = report_ && report_->largeFiles ? *report_->largeFiles : none;
    const std::vector<std::size_t> kept = storage::filteredLargeFiles(files, filter_->text());
    for (std::size_t index : kept) {
        if (!rows_.empty()) {
            column->addWidget(new RowDivider(list_));
        }
        rows_.push_back(new LargeFileRow(files[index], list_));
        column->addWidget(rows_.back());
    }
    list_->setVisible(!rows_.empty());
    empty_->setVisible(rows_.empty());
}

} // namespace vexo::ui
