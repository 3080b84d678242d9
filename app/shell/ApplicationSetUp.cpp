#include "app/shell/ApplicationSetUp.h"

#include "app/shell/ApplicationIdentity.h"
#include "app/ui/kit/access/AccessibleRows.h"
#include "app/ui/kit/access/FocusBeforeCaret.h"
#include "app/ui/kit/access/ReturnKey.h"
#include "app/ui/kit/style/HouseStyle.h"
#include "app/ui/kit/style/Theme.h"

#include <QApplication>

namespace vexo {

void setUpApplication()
{
    applyApplicationIdentity();
    QApplication::setFont(ui::applicationFont());
    ui::useHouseStyle();
    // Before any window: the screen reader's view of our own widgets.
    ui::installAccessibleInterfaces();
    // A text field reached by Tab is read, whatever order Qt tells it in.
    ui::tellFocusBeforeCaretMoves();
    // Return presses the focused button in every window, as Space does.
    ui::pressFocusedButtonsWithReturn();
}

} // namespace vexo
