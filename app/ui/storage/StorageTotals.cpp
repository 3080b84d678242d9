#include "app/ui/storage/StorageTotals.h"

#include "app/ui/kit/text/ByteTexts.h"
#include "app/ui/kit/widgets/MetricTile.h"
#include "app/ui/kit/widgets/TileGridLayout.h"
#include "app/ui/storage/StorageRules.h"

namespace vexo::ui {
namespace {

std::optional<QString> text(const std::optional<std::string>& value)
{
    return value ? std::optional<QString>(QString::fromStdString(*value)) : std::nullopt;
}

} // namespace

StorageTotals::StorageTotals(QWidget* parent)
    : QWidget(parent)
    , totalSize_(new MetricTile(QStringLiteral("Total size"), missingValueText(), std::nullopt, QStringLiteral("sum"),
          std::nullopt, ThemeColor::accent, this))
    , files_(new MetricTile(QStringLiteral("Files"), missingValueText(), std::nullopt, QStringLiteral("doc.on.doc"),
          std::nullopt, ThemeColor::accent, this))
    , largestEntry_(new MetricTile(QStringLiteral("Largest entry"), missingValueText(), std::nullopt,
          QStringLiteral("arrow.up.right.square"), std::nullopt, ThemeColor::orange, this))
    , largestFile_(new MetricTile(QStringLiteral("Largest file"), missingValueText(), std::nullopt,
          QStringLiteral("doc"), std::nullopt, ThemeColor::orange, this))
{
    setObjectName(QStringLiteral("storage.totals"));
    totalSize_->setObjectName(QStringLiteral("storage.totalSize"));
    files_->setObjectName(QStringLiteral("storage.files"));
    largestEntry_->setObjectName(QStringLiteral("storage.largestEntry"));
    largestFile_->setObjectName(QStringLiteral("storage.largestFile"));
    auto* grid = new TileGridLayout(this);
    for (MetricTile* tile : { totalSize_, files_, largestEntry_, largestFile_ })
        grid->addWidget(tile);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void StorageTotals::setReport(const AnalyzeReport& report)
{
    totalSize_->setValue(fileByteText(report.totalSize));
    totalSize_->setCaptionAsIs(text(report.path));
    files_->setValue(storage::filesText(report.totalFiles));
    files_->setCaption(storage::entriesCaption(report));

    const std::optional<std::size_t> largest = storage::largestEntry(report);
    const AnalyzeEntry* entry = largest ? &(*report.entries)[*largest] : nullptr;
    largestEntry_->setValue(entry != nullptr ? fileByteText(entry->size) : missingValueText());
    largestEntry_->setCaptionAsIs(entry != nullptr ? text(entry->name) : std::nullopt);

    const AnalyzeFile* file
        = report.largeFiles && !report.largeFiles->empty() ? &report.largeFiles->front() : nullptr;
    largestFile_->setValue(file != nullptr ? fileByteText(file->size) : missingValueText());
    largestFile_->setCaptionAsIs(file != nullptr ? text(file->name) : std::nullopt);
    // A tile that could only ever say "—" is left out.
    largestFile_->setVisible(report.largeFiles.has_value());
}

} // namespace vexo::ui
