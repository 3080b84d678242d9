/*
 * Shows one path with a remove button and turns a click into a signal. The row neither changes the
 * list nor removes itself; whoever made it acts on removeRequested.
 */
#include "app/ui/settings/ProtectedPathRow.h"

#include "app/model/Texts.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/ElidingLabel.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace vexo::ui::settings {
namespace {

constexpr int spacing = 8;

} // namespace

ProtectedPathRow::ProtectedPathRow(const QString& path, QWidget* parent)
    : QWidget(parent)
    , path_(path)
    , label_(new ElidingLabel(path, TextStyle::caption, ThemeColor::primary))
    , remove_(makeSymbolButton(QStringLiteral("minus.circle"), translated("Stop protecting this path"),
          QStringLiteral("settings.protectedPath.remove")))
{
    setObjectName(QStringLiteral("settings.protectedPath"));
    label_->setTextStyle(TextStyle::caption, QFont::Normal, FontDesign::monospaced);
    // Cutting the middle keeps both the start of the path and its last component readable.
    label_->setElideMode(Qt::ElideMiddle);
    // The path's length does not count towards the row's width, so a long path elides rather than
    // widening the page.
    label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    remove_->setFlat(true);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    row->addWidget(
        new SymbolView(QStringLiteral("checkmark.shield"), symbolSize(TextStyle::caption), ThemeColor::green));
    row->addWidget(label_, 1);
    row->addSpacing(spacing);
    row->addWidget(remove_);
    // Sends the stored path, not the label's text, so eliding cannot affect which entry is
    // removed.
    connect(remove_, &QPushButton::clicked, this, [this] { emit removeRequested(path_); });
}

} // namespace vexo::ui::settings
