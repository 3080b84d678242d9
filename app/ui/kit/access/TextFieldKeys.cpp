#include "app/ui/kit/access/TextFieldKeys.h"

#include "app/ui/kit/access/ApplicationFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vexo::ui {
namespace {

bool acceptsTyping(const QObject* widget)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    return false;
}

// A shortcut fires only when the focus widget leaves its ShortcutOverride
// unaccepted; accepting it hands the key to the field as a key press.
class TextFieldKeyFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (textFieldOwnsKey(watched, *key))
                key->accept();
        }
        return false;
    }
};

} // namespace

bool textFieldOwnsKey(const QObject* widget, const QKeyEvent& key)
{
    if (!acceptsTyping(widget))
        return false;
    if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete)
        return true;
    for (QKeySequence::StandardKey editing : { QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
             QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine }) {
        if (key.matches(editing))
            return true;
    }
    return false;
}

void keepEditingKeysInTextFields()
{
    installApplicationFilterOnce<TextFieldKeyFilter>();
}

} // namespace vexo::ui
