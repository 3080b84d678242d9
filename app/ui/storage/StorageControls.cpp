#include "app/ui/storage/StorageControls.h"

#include "app/model/Texts.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/symbols/Symbols.h"
#include "app/ui/kit/widgets/Buttons.h"
#include "app/ui/kit/widgets/ElidingLabel.h"
#include "app/ui/kit/widgets/ProminentButton.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace vexo::ui {
namespace {

constexpr int rowsSpacing = 10;
constexpr int firstRowSpacing = 8;
constexpr int secondRowSpacing = 6;
constexpr int flexibleMinimum = 8;

} // namespace

StorageControls::StorageControls(const std::vector<storage::QuickFolder>& quickFolders, QWidget* parent)
    : QWidget(parent)
    , back_(makeButton(translated("Back"), QStringLiteral("chevron.left"), QStringLiteral("storage.back"), this))
    , field_(new QLineEdit(this))
    , choose_(makeButton(translated("Choose…"), QStringLiteral("storage.choose"), this))
    , scan_(new ProminentButton(translated("Scan"), this))
    , analyzePath_(new ElidingLabel(QString(), TextStyle::caption2, ThemeColor::secondary, this))
{
    setObjectName(QStringLiteral("storage.controls"));
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(rowsSpacing);

    auto* first = new QHBoxLayout;
    first->setSpacing(firstRowSpacing);
    setControlSize(back_, ControlSize::small);
    back_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_BracketLeft));
    // Backspace and Alt+Left go back too, as in a file manager. Held by the
    // button, they work only while it shows; a text field keeps Backspace.
    for (const QKeySequence& keys : { QKeySequence(Qt::Key_Backspace), QKeySequence(Qt::ALT | Qt::Key_Left) }) {
        auto* shortcut = new QShortcut(keys, back_);
        connect(shortcut, &QShortcut::activated, back_, [this] {
            if (back_->isEnabled())
                back_->animateClick();
        });
    }
    back_->hide();
    connect(back_, &QPushButton::clicked, this, &StorageControls::backRequested);
    first->addWidget(back_);
    first->addWidget(new SymbolView(QStringLiteral("folder"), symbolSize(TextStyle::body), ThemeColor::secondary, this));
    nameControl(field_, QStringLiteral("storage.field"), translated("Folder to scan"));
    field_->setPlaceholderText(translated("Folder to scan"));
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) {
        updateScanButton();
        updateAnalyzePath();
        emit fieldEdited(text);
    });
    connect(field_, &QLineEdit::returnPressed, this, [this] { emit scanRequested(field_->text()); });
    first->addWidget(field_, 1);
    setControlSize(choose_, ControlSize::small);
    connect(choose_, &QPushButton::clicked, this, &StorageControls::chooseRequested);
    first->addWidget(choose_);
    nameControl(scan_, QStringLiteral("storage.scan"), translated("Scan"));
    setControlSize(scan_, ControlSize::small);
    connect(scan_, &QPushButton::clicked, this, [this] { emit scanRequested(field_->text()); });
    first->addWidget(scan_);
    rows->addLayout(first);

    auto* second = new QHBoxLayout;
    second->setSpacing(secondRowSpacing);
    for (const storage::QuickFolder& folder : quickFolders) {
        QPushButton* button = makeButton(translated(folder.title), QStringLiteral("storage.quick.") + folder.title, this);
        setControlSize(button, ControlSize::small);
        connect(button, &QPushButton::clicked, this, [this, path = folder.path] { emit scanRequested(path); });
        second->addWidget(button);
        quick_.push_back(button);
    }
    second->addSpacing(flexibleMinimum);
    second->addStretch(1);
    analyzePath_->setObjectName(QStringLiteral("storage.analyzePath"));
    analyzePath_->setTextStyle(TextStyle::caption2, QFont::Normal, FontDesign::monospaced);
    analyzePath_->setElideMode(Qt::ElideMiddle);
    analyzePath_->hide();
    second->addWidget(analyzePath_, 2);
    rows->addLayout(second);
    updateScanButton();
}

QString StorageControls::fieldText() const { return field_->text(); }

void StorageControls::setFieldText(const QString& text)
{
    if (field_->text() != text)
        field_->setText(text);
    updateScanButton();
    updateAnalyzePath();
}

void StorageControls::setBackShown(bool shown) { back_->setVisible(shown); }

void StorageControls::setAnalyzing(bool isAnalyzing)
{
    isAnalyzing_ = isAnalyzing;
    back_->setEnabled(!isAnalyzing);
    for (QPushButton* button : quick_)
        button->setEnabled(!isAnalyzing);
    updateScanButton();
}

void StorageControls::setAnalyzePath(const std::optional<QString>& path)
{
    measuredPath_ = path;
    updateAnalyzePath();
}

// The measured folder is named under the field only while the field holds
// another one: the same path twice says nothing more.
void StorageControls::updateAnalyzePath()
{
    const auto withoutSlash = [](QString path) {
        while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
            path.chop(1);
        return path;
    };
    analyzePath_->setText(measuredPath_.value_or(QString()));
    analyzePath_->setVisible(
        measuredPath_ && withoutSlash(*measuredPath_) != withoutSlash(field_->text().trimmed()));
}

void StorageControls::updateScanButton()
{
    scan_->setEnabled(storage::canScanFromControls(isAnalyzing_, field_->text()));
}

} // namespace vexo::ui
