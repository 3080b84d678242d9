#include "app/ui/apps/LeftoverRow.h"

#include "app/ui/apps/ApplicationRowTexts.h"
#include "app/ui/apps/RemovalChoiceRules.h"
#include "app/ui/kit/text/ByteTexts.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/ElidingLabel.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vexo::ui::apps {
namespace {

constexpr int spacing = 10;
constexpr int lineSpacing = 2;
constexpr int minimumGap = 8;
constexpr int pathLines = 2;
constexpr int detailLines = 3;

} // namespace

LeftoverRow::LeftoverRow(const LeftoverCandidate& candidate, bool isTicked, QWidget* parent)
    : QWidget(parent)
    , candidate_(candidate)
    , checkBox_(new QCheckBox(this))
    , path_(new ElidingLabel(QString::fromStdString(candidate.url), TextStyle::callout, ThemeColor::primary, this))
    , detail_(new ElidingLabel(leftoverDetailText(candidate), TextStyle::caption, ThemeColor::secondary, this))
    , size_(new TextLabel(itemSizeText(candidate.byteCount), TextStyle::callout, ThemeColor::secondary, this))
{
    const QString path = QString::fromStdString(candidate.url);
    setObjectName(QStringLiteral("applications.leftover"));

    // The box reads as the whole row: the path, then the rest of it.
    nameControl(checkBox_, QStringLiteral("applications.leftoverCheckBox"), path);
    checkBox_->setAccessibleDescription(leftoverRowDescription(candidate));
    checkBox_->setChecked(isTicked);
    checkBox_->setEnabled(candidate.decision.isAllowed());
    // Every change of the tick counts, whoever makes it (a click, Space, a
    // screen reader's Toggle); the model's own updates are signal-blocked.
    connect(checkBox_, &QCheckBox::toggled, this, [this] { emit toggleRequested(candidate_.id()); });

    path_->setMaximumLines(pathLines);
    path_->setElideMode(Qt::ElideMiddle);
    // Only the width: setMaximumLines chose the height policy that gives a
    // wrapped path its second line.
    path_->setSizePolicy(QSizePolicy::Expanding, path_->sizePolicy().verticalPolicy());

    // Wraps rather than cut: "Matched by name — verify before removing" is
    // the warning a person decides by.
    detail_->setObjectName(QStringLiteral("applications.leftoverDetail"));
    detail_->setMaximumLines(detailLines);
    detail_->setSizePolicy(QSizePolicy::Expanding, detail_->sizePolicy().verticalPolicy());

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(lineSpacing);
    texts->addWidget(path_);
    texts->addWidget(detail_);
    if (const auto reason = leftAloneText(candidate.decision)) {
        leftAlone_ = new TextLabel(*reason, TextStyle::caption, ThemeColor::orange, this);
        leftAlone_->setObjectName(QStringLiteral("applications.leftAlone"));
        leftAlone_->setWrapsText(true);
        texts->addWidget(leftAlone_);
    }

    size_->setObjectName(QStringLiteral("applications.leftoverSize"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(checkBox_, 0, Qt::AlignTop);
    layout->addLayout(texts, 1);
    layout->addSpacing(minimumGap);
    layout->addWidget(size_, 0, Qt::AlignTop);

    if (opacity() < 1) {
        auto* dimming = new QGraphicsOpacityEffect(this);
        dimming->setOpacity(opacity());
        setGraphicsEffect(dimming);
    }
}

void LeftoverRow::setTicked(bool ticked)
{
    const QSignalBlocker blocker(checkBox_);
    checkBox_->setChecked(ticked);
}

bool LeftoverRow::isTicked() const
{
    return checkBox_->isChecked();
}

double LeftoverRow::opacity() const
{
    return leftoverOpacity(candidate_);
}

} // namespace vexo::ui::apps
