#include "app/ui/apps/ApplicationHeaderCard.h"

#include "app/model/Texts.h"
#include "app/ui/apps/ApplicationIcon.h"
#include "app/ui/apps/ApplicationListRules.h"
#include "app/ui/apps/RemovalChoiceRules.h"
#include "app/ui/kit/text/ByteTexts.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/DetailRow.h"
#include "app/ui/kit/widgets/InlineMessage.h"
#include "app/ui/kit/widgets/TextLabel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vexo::ui::apps {
namespace {

constexpr int spacing = 12;
constexpr int titleSpacing = 2;
constexpr int minimumGap = 8;

} // namespace

ApplicationHeaderCard::ApplicationHeaderCard(const InstalledApp& app, const AppIcons& icons, QWidget* parent)
    : Card(std::nullopt, std::nullopt, parent)
    , app_(app)
    , name_(new TextLabel(nameText(app), TextStyle::title3, ThemeColor::primary, this))
    , close_(makeButton(
          translated("Close"), QStringLiteral("xmark.circle"), QStringLiteral("applications.closeButton"), this))
{
    setObjectName(QStringLiteral("applications.header"));
    contentLayout()->setSpacing(spacing);

    name_->setObjectName(QStringLiteral("applications.appName"));
    name_->setTextStyle(TextStyle::title3, QFont::DemiBold);
    name_->setWrapsText(true);
    auto* titles = new QVBoxLayout;
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(titleSpacing);
    titles->addWidget(name_);
    if (app.bundleID) {
        identifier_
            = new TextLabel(QString::fromStdString(*app.bundleID), TextStyle::caption, ThemeColor::secondary, this);
        identifier_->setObjectName(QStringLiteral("applications.bundleID"));
        identifier_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        titles->addWidget(identifier_);
    }

    close_->setFlat(true);
    connect(close_, &QPushButton::clicked, this, &ApplicationHeaderCard::closeClicked);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(spacing);
    top->addWidget(new ApplicationIconView(app, icons, iconSize, this), 0, Qt::AlignVCenter);
    top->addLayout(titles, 1);
    top->addSpacing(minimumGap);
    top->addWidget(close_, 0, Qt::AlignVCenter);
    contentLayout()->addLayout(top);

    auto addRow = [this](const QString& label, const QString& value, bool monospaced) {
        auto* row = new DetailRow(label, value, monospaced, this);
        row->setObjectName(QStringLiteral("applications.detail.") + label);
        contentLayout()->addWidget(row);
    };
    addRow(QStringLiteral("Size on disk"), itemSizeText(app.byteCount), false);
    addRow(QStringLiteral("Location"), QString::fromStdString(app.url), true);
    if (app.version)
        addRow(QStringLiteral("Version"), QString::fromStdString(*app.version), false);
    if (app.lastUsedAt)
        addRow(QStringLiteral("Last used"), lastUsedText(*app.lastUsedAt), false);
    if (const auto note = headerNote(app)) {
        systemNote_ = new InlineMessage(InlineMessage::Kind::info, note->title, note->message, std::nullopt, this);
        systemNote_->setObjectName(QStringLiteral("applications.systemNote"));
        contentLayout()->addWidget(systemNote_);
    }
}

DetailRow* ApplicationHeaderCard::detailRow(const QString& label) const
{
    return findChild<DetailRow*>(QStringLiteral("applications.detail.") + label, Qt::FindDirectChildrenOnly);
}

} // namespace vexo::ui::apps
