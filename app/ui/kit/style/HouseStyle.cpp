/*
 * Draws and measures widgets on top of Qt's Fusion style. The draw methods translate a style
 * option into plain states for the housestyle painters, and the size, metric and rectangle methods
 * reserve the room that drawing needs; what is not handled goes on to the proxied style. Scroll
 * bar and combo box geometry comes from one helper each, shared by painting and subControlRect(),
 * so the areas that react to the pointer match what is drawn. useHouseStyle() installs the style
 * for the whole application.
 */
#include "app/ui/kit/style/HouseStyle.h"

#include "app/ui/kit/style/FocusRing.h"
#include "app/ui/kit/style/HouseStylePainting.h"
#include "app/ui/kit/style/Theme.h"
#include "app/ui/kit/symbols/Symbols.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>

#include <algorithm>

namespace vexo::ui {
namespace {

// Space around a button's title: a capsule needs more at its round ends.
constexpr int buttonHorizontalSpace = 14;
// Also the side padding of buttons without text, and the least padding above and below the text of
// a line edit.
constexpr int buttonVerticalSpace = 5;
constexpr int toolButtonHorizontalSpace = 10;
constexpr int iconSpacing = 4;
constexpr int fieldTextInset = 4;
constexpr int comboArrowWidth = 22;
constexpr int comboTitleInset = 12;
constexpr int comboArrowSymbol = 10;
constexpr int scrollBarExtent = 11;
constexpr qreal tabFocusRadius = 8;
constexpr int scrollHandleMinimum = 28;
constexpr int indicatorExtent = 18;
constexpr int indicatorSpacing = 6;
// Total extra width of a tab, both sides together: 14 px each. The vertical value below works the
// same way, 5 px each.
constexpr int tabHorizontalSpace = 28;
constexpr int tabVerticalSpace = 10;
// Room above and below the settings window's segmented tab bar.
constexpr int tabBarMargin = 10;

// The pop-up list of a pop-up button is a window of its own, parented to
// the button; the list view and its frame lie in it.
bool isInPopUpList(const QWidget* widget)
{
    // Styles may be asked to draw without a widget; that counts as not being in a list.
    if (widget == nullptr)
        return false;
    const QWidget* window = widget->window();
    // A window without a parent gives null here, and qobject_cast passes null through, so ordinary
    // windows answer false.
    return qobject_cast<const QComboBox*>(window->parentWidget()) != nullptr;
}

bool has(const QStyleOption* option, QStyle::StateFlag flag) { return option->state.testFlag(flag); }

// A disabled control does not count as hovered, so it shows no reaction to the pointer.
bool isHovered(const QStyleOption* option)
{
    return has(option, QStyle::State_MouseOver) && has(option, QStyle::State_Enabled);
}

// Enabled and focus states are not part of the bezel state; they are passed to the painter
// separately.
BezelState buttonBezel(const QStyleOptionButton& button)
{
    return { .isPressed = has(&button, QStyle::State_Sunken),
        .isHovered = isHovered(&button),
        .isProminent = button.features.testFlag(QStyleOptionButton::DefaultButton),
        .isBorderless = button.features.testFlag(QStyleOptionButton::Flat),
        .isChecked = has(&button, QStyle::State_On) };
}

// Scroll bars have no arrow buttons: the groove is the whole bar and the
// handle's length shows how much of the content is in view.
QRect scrollBarPart(const QStyleOptionSlider& bar, QStyle::SubControl part)
{
    const QRect groove = bar.rect;
    const bool isHorizontal = bar.orientation == Qt::Horizontal;
    const int length = isHorizontal ? groove.width() : groove.height();
    // Widened before subtracting, because a range from a large negative to a large positive value
    // overflows int. The product with the page step below needs the same care.
    const qint64 range = static_cast<qint64>(bar.maximum) - bar.minimum;
    int handleLength = length;
    if (range > 0) {
        // The handle takes the page's share of the whole content: on a 400 px bar with range 900
        // and page 100 it is 100 * 400 / 1000 = 40 px.
        handleLength = static_cast<int>(static_cast<qint64>(bar.pageStep) * length / (range + bar.pageStep));
        // A very long document would give a handle too small to grab, so 28 px is the floor. On a
        // bar shorter than that the floor drops to the bar's length, since std::clamp needs its
        // lower bound not to exceed the upper.
        handleLength = std::clamp(handleLength, std::min(scrollHandleMinimum, length), length);
    }
    // The handle can travel only the length it does not fill: with 400 px and a 40 px handle,
    // position 450 of 0 to 900 lands at 180 of 360.
    const int start = QStyle::sliderPositionFromValue(
        bar.minimum, bar.maximum, bar.sliderPosition, length - handleLength, bar.upsideDown);
    const auto along = [&](int from, int size) {
        const QRect result = isHorizontal ? QRect(groove.x() + from, groove.y(), size, groove.height())
                                          : QRect(groove.x(), groove.y() + from, groove.width(), size);
        // Mirrors horizontal bars in right-to-left layouts. Vertical parts span the full width, so
        // mirroring leaves them in place.
        return QStyle::visualRect(bar.direction, groove, result);
    };
    switch (part) {
    case QStyle::SC_ScrollBarGroove:
        return groove;
    case QStyle::SC_ScrollBarSlider:
        return along(start, handleLength);
    // The two page areas and the handle cover the bar without gaps or overlap: 0 to 180, 180 to
    // 220 and 220 to 400 in the example above.
    case QStyle::SC_ScrollBarSubPage:
        return along(0, start);
    case QStyle::SC_ScrollBarAddPage:
        return along(start + handleLength, length - start - handleLength);
    // Parts this bar does not have, such as the arrow buttons, get an empty rectangle.
    default:
        return {};
    }
}

QRect comboPart(const QStyleOptionComboBox& combo, QStyle::SubControl part)
{
    const QRect frame = combo.rect;
    QRect result;
    switch (part) {
    case QStyle::SC_ComboBoxFrame:
    case QStyle::SC_ComboBoxListBoxPopup:
        return frame;
    case QStyle::SC_ComboBoxArrow:
        // QRect::right() is the last pixel inside, so in a frame 100 px wide starting at 0 the
        // arrow covers pixels 75 to 96.
        result = QRect(frame.right() - comboArrowWidth - 2, frame.top(), comboArrowWidth, frame.height());
        break;
    case QStyle::SC_ComboBoxEditField:
        // An editable box is painted as a text field and not as a button's bezel, so its text
        // starts nearer the edge.
        result = frame.adjusted(combo.editable ? 6 : comboTitleInset, 1, -(comboArrowWidth + 2), -1);
        break;
    default:
        return {};
    }
    // Everything above is laid out left to right; this one step mirrors it for right-to-left
    // layouts.
    return QStyle::visualRect(combo.direction, frame, result);
}

// An icon and a title centred together, the icon first.
struct Label {
    // The label functions below fill this struct by position, so reordering the fields means
    // reordering their lists too.
    QRect rect;
    QIcon icon;
    QSize iconSize;
    QString text;
    QColor color;
    QIcon::Mode mode = QIcon::Normal;
    QIcon::State state = QIcon::Off;
};

void drawLabel(QPainter* painter, const QFontMetrics& metrics, const Label& label)
{
    const bool hasIcon = !label.icon.isNull() && label.iconSize.isValid();
    const int textWidth = label.text.isEmpty() ? 0 : metrics.horizontalAdvance(label.text);
    // The gap counts only when there is both an icon and a title, so that an icon alone is centred
    // exactly.
    const int iconWidth = hasIcon ? label.iconSize.width() + (textWidth > 0 ? iconSpacing : 0) : 0;
    // QRect::center() rounds down, which the 1 makes up for: in a 100 px rectangle at 0, a 60 px
    // label starts at 49 - 30 + 1 = 20 and leaves 20 px on both sides.
    int left = label.rect.center().x() - (iconWidth + textWidth) / 2 + 1;
    if (hasIcon) {
        const QRect iconRect(QPoint(left, label.rect.center().y() - label.iconSize.height() / 2 + 1), label.iconSize);
        label.icon.paint(painter, iconRect, Qt::AlignCenter, label.mode, label.state);
        left += iconWidth;
    }
    if (textWidth > 0) {
        painter->setPen(label.color);
        painter->drawText(QRect(left, label.rect.top(), textWidth + 1, label.rect.height()),
            Qt::AlignCenter | Qt::TextShowMnemonic, label.text);
    }
}

// Disabled wins over prominent. Selected asks the icon for the variant meant for a highlighted
// background, which the accent fill is.
QIcon::Mode iconMode(bool isEnabled, bool isProminent)
{
    return !isEnabled ? QIcon::Disabled : isProminent ? QIcon::Selected : QIcon::Normal;
}

void drawButtonLabel(const QStyleOptionButton& button, QPainter* painter)
{
    const BezelState bezel = buttonBezel(button);
    const bool isEnabled = has(&button, QStyle::State_Enabled);
    // The painter is shared with whatever is drawn next, so the reduced opacity must not outlast
    // this label. The fade is what marks the title as disabled, since bezelText() gives the same
    // colour either way.
    painter->save();
    if (!isEnabled)
        painter->setOpacity(0.55);
    drawLabel(painter, button.fontMetrics,
        { button.rect, button.icon, button.iconSize, button.text, bezelText(button.palette, bezel),
            iconMode(isEnabled, bezel.isProminent), bezel.isChecked ? QIcon::On : QIcon::Off });
    painter->restore();
}

// Text beside the icon, both centred (the stock label keeps them left and
// leaves the spare room on the right).
bool drawToolButtonLabel(const QStyleOptionToolButton& button, QPainter* painter)
{
    // Returning false leaves other layouts, such as an icon alone or text under the icon, to the
    // proxied style's label.
    if (button.toolButtonStyle != Qt::ToolButtonTextBesideIcon || button.text.isEmpty())
        return false;
    const bool isEnabled = has(&button, QStyle::State_Enabled);
    painter->save();
    if (!isEnabled)
        painter->setOpacity(0.55);
    drawLabel(painter, button.fontMetrics,
        { button.rect, button.icon, button.iconSize, button.text, bezelText(button.palette, {}),
            iconMode(isEnabled, false), has(&button, QStyle::State_On) ? QIcon::On : QIcon::Off });
    painter->restore();
    return true;
}

} // namespace

// The proxy takes ownership of the Fusion style passed to it.
HouseStyle::HouseStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    setObjectName(QStringLiteral("vexo"));
}

// WA_Hover makes Qt repaint a widget when the pointer enters or leaves it; without it the hover
// look could appear late or stay behind. The proxied style goes first, so the settings made here
// are the last word.
void HouseStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // The controls change their look under the pointer.
    if (qobject_cast<QAbstractButton*>(widget) != nullptr || qobject_cast<QComboBox*>(widget) != nullptr
        || qobject_cast<QScrollBar*>(widget) != nullptr || qobject_cast<QTabBar*>(widget) != nullptr)
        widget->setAttribute(Qt::WA_Hover);
    if (auto* tabs = qobject_cast<QTabBar*>(widget))
        tabs->setDrawBase(false);
}

void HouseStyle::polish(QPalette& palette)
{
    // The proxied style adjusts the palette first, and themedPalette() then works from that result
    // and has the final say.
    QProxyStyle::polish(palette);
    palette = themedPalette(palette);
}

void HouseStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    switch (element) {
    case PE_PanelButtonCommand:
        // The cast gives null when the option is not a button option. The plain bezel below then
        // serves, knowing only pressed and hovered and drawing no ring.
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            housestyle::paintBezel(*painter, QRectF(button->rect), button->palette, buttonBezel(*button),
                has(option, State_Enabled), showsFocusRing(*option));
            return;
        }
        housestyle::paintBezel(*painter, QRectF(option->rect), option->palette,
            { .isPressed = has(option, State_Sunken), .isHovered = isHovered(option) }, has(option, State_Enabled),
            false);
        return;
    case PE_PanelButtonTool: {
        // Auto-raise is how Qt marks a flat tool button, such as one in a tool bar, hence the
        // borderless look.
        const BezelState bezel { .isPressed = has(option, State_Sunken),
            .isHovered = isHovered(option),
            .isBorderless = has(option, State_AutoRaise),
            .isChecked = has(option, State_On) };
        housestyle::paintBezel(*painter, QRectF(option->rect), option->palette, bezel, has(option, State_Enabled),
            showsFocusRing(*option));
        return;
    }
    // Handled by drawing nothing, so that Fusion does not add its own frames and base lines to the
    // look painted elsewhere in this style.
    case PE_FrameDefaultButton:
    case PE_FrameButtonTool:
    case PE_FrameTabWidget:
    case PE_FrameTabBarBase:
    case PE_FrameLineEdit:
        return;
    case PE_PanelLineEdit:
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame && frame->lineWidth > 0)
            housestyle::paintField(*painter, QRectF(option->rect), option->palette, has(option, State_HasFocus),
                has(option, State_Enabled));
        // A field without a frame lies on whatever is behind it.
        return;
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck: {
        // On is tested before NoChange, and having neither flag means unchecked.
        const Qt::CheckState state = has(option, State_On) ? Qt::Checked
            : has(option, State_NoChange)                  ? Qt::PartiallyChecked
                                                           : Qt::Unchecked;
        housestyle::paintCheckIndicator(*painter, QRectF(option->rect), option->palette, state,
            has(option, State_Enabled), has(option, State_Sunken), showsFocusRing(*option));
        return;
    }
    case PE_IndicatorRadioButton:
        housestyle::paintRadioIndicator(*painter, QRectF(option->rect), option->palette, has(option, State_On),
            has(option, State_Enabled), has(option, State_Sunken), showsFocusRing(*option));
        return;
    case PE_PanelMenu:
        // Real menus keep the proxied style's panel; only a combo box's list takes the pop-up
        // colours.
        if (isInPopUpList(widget)) {
            painter->fillRect(option->rect, popUpFill(option->palette));
            return;
        }
        break;
    case PE_Frame:
    case PE_FrameMenu:
        // PE_Frame is requested by many ordinary widgets too, so the check on the list keeps this
        // border off them.
        if (isInPopUpList(widget)) {
            painter->save();
            painter->setPen(popUpBorder(option->palette));
            painter->setBrush(Qt::NoBrush);
            // Moving in by half a pixel centres the 1 px pen on the outermost pixels, so the line
            // is neither blurred nor cut off at the edge.
            painter->drawRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
            painter->restore();
            return;
        }
        break;
    case PE_FrameFocusRect:
        // The path overload strokes centred on the path without insetting it, so the 1 px
        // adjustment, half the ring's width, is made here. An empty rectangle, as subElementRect()
        // returns for buttons, draws nothing.
        if (option->state.testFlag(State_KeyboardFocusChange) && !option->rect.isEmpty())
            paintFocusRing(*painter, continuousRoundedRect(QRectF(option->rect).adjusted(1, 1, -1, -1), 4),
                option->palette);
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void HouseStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    switch (element) {
    case CE_PushButtonBevel:
        // A flat button too: its bezel shows under the pointer.
        drawPrimitive(PE_PanelButtonCommand, option, painter, widget);
        return;
    case CE_PushButtonLabel:
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            drawButtonLabel(*button, painter);
            return;
        }
        break;
    case CE_ToolButtonLabel:
        // When the helper declines the layout, control reaches the proxied style at the end.
        if (const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
            button != nullptr && drawToolButtonLabel(*button, painter))
            return;
        break;
    case CE_MenuEmptyArea:
        if (isInPopUpList(widget)) {
            painter->fillRect(option->rect, popUpFill(option->palette));
            return;
        }
        break;
    case CE_MenuItem:
        // A pop-up button draws its list's rows as menu items, naming itself.
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            item != nullptr && qobject_cast<const QComboBox*>(widget) != nullptr) {
            // Selected and chosen differ: opening the list on its second entry and moving to the
            // fourth leaves the second chosen while the fourth is selected.
            housestyle::paintPopUpRow(*painter,
                { .rect = QRectF(item->rect),
                    .text = item->text,
                    .isSelected = has(option, State_Selected),
                    .isChosen = item->checked,
                    .isEnabled = has(option, State_Enabled) },
                item->palette);
            return;
        }
        break;
    case CE_TabBarTabShape:
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
            housestyle::paintSegment(*painter, QRectF(tab->rect), tab->position, has(option, State_Selected),
                isHovered(option), tab->palette);
            // The bar takes the focus as one control; its current tab shows it.
            if (showsFocusRing(*option))
                paintFocusRing(*painter, QRectF(tab->rect), tabFocusRadius, tab->palette);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void HouseStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const
{
    if (control == CC_ScrollBar) {
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            // With nothing to scroll no handle is drawn, yet the method still returns, so Fusion
            // does not paint its own bar.
            if (bar->maximum > bar->minimum) {
                // The handle looks active while pressed, or while the pointer is on the handle
                // itself; hovering over the bare groove is not enough.
                const bool isActive = has(option, State_Sunken)
                    || (isHovered(option) && bar->activeSubControls.testFlag(SC_ScrollBarSlider));
                housestyle::paintScrollHandle(*painter, QRectF(scrollBarPart(*bar, SC_ScrollBarSlider)),
                    bar->orientation, bar->palette, isActive);
            }
            return;
        }
    }
    if (control == CC_ComboBox) {
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            const bool isEnabled = has(option, State_Enabled);
            if (combo->editable) {
                housestyle::paintField(
                    *painter, QRectF(combo->rect), combo->palette, has(option, State_HasFocus), isEnabled);
            } else {
                // QComboBox sets State_On while its list is open, so the button keeps its pressed
                // look for as long as the list shows.
                const BezelState bezel { .isPressed = has(option, State_Sunken) || has(option, State_On),
                    .isHovered = isHovered(option) };
                housestyle::paintBezel(
                    *painter, QRectF(combo->rect), combo->palette, bezel, isEnabled, showsFocusRing(*option));
            }
            const QRect arrow = comboPart(*combo, SC_ComboBoxArrow);
            // The symbol sits 2 px left of the arrow area's middle: for an area covering pixels 75
            // to 96 the centre is 85 and the symbol starts at 85 - 5 - 2 = 78.
            const QRectF symbol(arrow.center().x() - comboArrowSymbol / 2.0 - 2,
                arrow.center().y() - comboArrowSymbol / 2.0 + 0.5, comboArrowSymbol, comboArrowSymbol);
            // The colour comes from the Active group even for a disabled box, so the lower opacity
            // is what shows that state.
            paintSymbol(*painter, symbol, QStringLiteral("chevron.up.chevron.down"),
                withOpacity(combo->palette.color(QPalette::Active, QPalette::ButtonText), isEnabled ? 0.75 : 0.35));
            // The title is not drawn here: QComboBox requests it as a separate label control,
            // which the proxied style places in the edit field rectangle from comboPart().
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect HouseStyle::subControlRect(
    ComplexControl control, const QStyleOptionComplex* option, SubControl subControl, const QWidget* widget) const
{
    if (control == CC_ScrollBar) {
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option))
            return scrollBarPart(*bar, subControl);
    }
    if (control == CC_ComboBox) {
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option))
            return comboPart(*combo, subControl);
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QRect HouseStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    switch (element) {
    // The bezel draws the ring around the whole capsule, the indicator around
    // the box.
    case SE_PushButtonFocusRect:
    case SE_CheckBoxFocusRect:
    case SE_RadioButtonFocusRect:
        // An empty rectangle makes the PE_FrameFocusRect case draw nothing, so a focused control
        // does not get a second ring.
        return {};
    case SE_PushButtonContents:
        // drawLabel() centres within the whole button, and sizeFromContents() has already added
        // the padding, so nothing is taken off here.
        return option->rect;
    case SE_LineEditContents:
        // The text keeps clear of the field's rounded corners.
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame && frame->lineWidth > 0)
            return QProxyStyle::subElementRect(element, option, widget).adjusted(fieldTextInset, 0, -fieldTextInset, 0);
        return QProxyStyle::subElementRect(element, option, widget);
    case SE_TabWidgetTabBar:
        // The bar moves down by one margin and the pane below starts two margins lower, leaving 10
        // px above and below the bar. A 30 px bar at 0 then covers 10 to 40 and the pane starts at
        // 50.
        return QProxyStyle::subElementRect(element, option, widget).translated(0, tabBarMargin);
    case SE_TabWidgetTabPane:
    case SE_TabWidgetTabContents:
        // Pane and contents must shift by the same amount, or pages would slide out of their pane.
        // Only the top moves, so the pane gets shorter.
        return QProxyStyle::subElementRect(element, option, widget).adjusted(0, 2 * tabBarMargin, 0, 0);
    default:
        return QProxyStyle::subElementRect(element, option, widget);
    }
}

QSize HouseStyle::sizeFromContents(
    ContentsType type, const QStyleOption* option, const QSize& contentsSize, const QWidget* widget) const
{
    switch (type) {
    case CT_PushButton: {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        // Contents of 60 by 18 px become 60 + 28 = 88 by 18 + 10 = 28.
        const int height = contentsSize.height() + 2 * buttonVerticalSpace;
        // Without a title the button is at least as wide as it is high, so a narrow icon does not
        // squash the capsule: 10 by 16 px of content gives 26 by 26 and not 20 by 26.
        if (button != nullptr && button->text.isEmpty())
            return { std::max(contentsSize.width() + 2 * buttonVerticalSpace, height), height };
        return { contentsSize.width() + 2 * buttonHorizontalSpace, height };
    }
    case CT_ToolButton: {
        const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        const int height = contentsSize.height() + 2 * buttonVerticalSpace;
        if (button != nullptr && (button->text.isEmpty() || button->toolButtonStyle == Qt::ToolButtonIconOnly))
            return { std::max(contentsSize.width() + 2 * buttonVerticalSpace, height), height };
        // The stock size holds two spaces beside the title, which the centred
        // label does not need.
        const int spaces = button != nullptr && button->toolButtonStyle == Qt::ToolButtonTextBesideIcon
            ? 2 * option->fontMetrics.horizontalAdvance(QLatin1Char(' '))
            : 0;
        return { contentsSize.width() - spaces + 2 * toolButtonHorizontalSpace, height };
    }
    case CT_ComboBox:
        // Has to cover what comboPart() takes away: 12 px before the title and 24 after it. The
        // sum here is 12 + 22 + 4 = 38, which leaves 2 px to spare.
        return { contentsSize.width() + comboTitleInset + comboArrowWidth + 4,
            contentsSize.height() + 2 * buttonVerticalSpace };
    case CT_LineEdit: {
        const QSize stock = QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
        // Raises a low field to the font's height plus 10 px, the same vertical padding as a
        // button's; a 16 px font gives at least 26. A taller stock size is kept.
        return { stock.width(), std::max(stock.height(), option->fontMetrics.height() + 2 * buttonVerticalSpace) };
    }
    default:
        return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
    }
}

int HouseStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return scrollBarExtent;
    case PM_ScrollBarSliderMin:
        // The same limit scrollBarPart() clamps to, so code asking for the metric gets the length
        // that is drawn.
        return scrollHandleMinimum;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return indicatorExtent;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        return indicatorSpacing;
    case PM_TabBarTabOverlap:
    case PM_TabBarBaseOverlap:
    case PM_TabBarBaseHeight:
    case PM_TabBarTabShiftHorizontal:
    case PM_TabBarTabShiftVertical:
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
    case PM_ButtonDefaultIndicator:
        // Tabs lie side by side without overlapping, and the selected one does not shift. A
        // pressed button shows its state by colour, so its label stays put, and a default button
        // needs no room for an outer frame because PE_FrameDefaultButton draws none.
        return 0;
    case PM_TabBarTabHSpace:
        return tabHorizontalSpace;
    case PM_TabBarTabVSpace:
        return tabVerticalSpace;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int HouseStyle::styleHint(
    StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_TabBar_Alignment:
        return Qt::AlignCenter;
    case SH_DialogButtonBox_ButtonsHaveIcons:
        return 0;
    case SH_ScrollBar_LeftClickAbsolutePosition:
        // A left click in the groove takes the handle straight to that spot instead of moving by a
        // page.
        return 1;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

void useHouseStyle()
{
    // Makes repeated calls harmless: replacing the style again would polish all widgets anew for
    // the same look.
    if (qobject_cast<HouseStyle*>(QApplication::style()) != nullptr)
        return;
    // QApplication takes ownership of the new style and deletes the one it replaces, so pointers
    // to the earlier style must not be kept across this call.
    QApplication::setStyle(new HouseStyle);
}

} // namespace vexo::ui
