#include "app/ui/storage/LargeFileRow.h"

#include "app/ui/kit/access/AccessibleWidgets.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/text/ByteTexts.h"
#include "app/ui/kit/widgets/ElidingLabel.h"
#include "app/ui/kit/widgets/RowPainting.h"
#include "app/ui/kit/widgets/TextLabel.h"
#include "app/ui/storage/StorageRowTexts.h"
#include "app/ui/storage/StorageRules.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vexo::ui {
namespace {

constexpr int verticalPadding = 4;
constexpr int rowSpacing = 10;
constexpr int symbolTopPadding = 2;
constexpr int columnSpacing = 2;
constexpr int flexibleMinimum = 8;

} // namespace

LargeFileRow::LargeFileRow(const AnalyzeFile& file, QWidget* parent)
    : QWidget(parent)
    , title_(new ElidingLabel(storage::largeFileTitle(file), TextStyle::callout, ThemeColor::primary, this))
    , size_(new TextLabel(fileByteText(file.size), TextStyle::callout, ThemeColor::primary, this))
{
    setAccessibleRole(this, QAccessible::ListItem);
    setObjectName(QStringLiteral("storage.largeFileRow"));
    setAccessibleName(storage::largeFileRowText(file));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, verticalPadding, 0, verticalPadding);
    row->setSpacing(rowSpacing);
    row->setAlignment(Qt::AlignTop);

    auto* symbol = new SymbolView(QStringLiteral("doc"), symbolSize(TextStyle::caption), ThemeColor::secondary, this);
    auto* symbolColumn = new QVBoxLayout;
    symbolColumn->setContentsMargins(0, symbolTopPadding, 0, 0);
    symbolColumn->addWidget(symbol);
    symbolColumn->addStretch(1);
    row->addLayout(symbolColumn);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(columnSpacing);
    texts->addWidget(title_);
    if (file.path) {
        path_ = new ElidingLabel(QString::fromStdString(*file.path), TextStyle::caption2, ThemeColor::secondary, this);
        path_->setTextStyle(TextStyle::caption2, QFont::Normal, FontDesign::monospaced);
        path_->setElideMode(Qt::ElideMiddle);
        texts->addWidget(path_);
    }
    row->addLayout(texts, 1);
    row->addSpacing(flexibleMinimum - rowSpacing);

    size_->setMinimumWidth(sizeColumnMinimumWidth);
    size_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    row->addWidget(size_, 0, Qt::AlignTop);
}

QString LargeFileRow::titleText() const { return title_->text(); }
QString LargeFileRow::pathText() const { return path_ != nullptr ? path_->text() : QString(); }
QString LargeFileRow::sizeText() const { return size_->text(); }

} // namespace vexo::ui
