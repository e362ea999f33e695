/*
 * Maps a key press to the character the forms' handlers expect, choosing fixed codes by key before
 * it looks at modifiers or the event's text.
 */
#include "forms/KeyCharacter.h"

#include <QKeyEvent>

namespace pcr1
{

QChar keyCharacter(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Escape:
        return QChar(27);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    // These return null before the text is read, so any text the event carries for them never
    // counts.
    case Qt::Key_Delete:
        return {};
    default:
        break;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & Qt::AltModifier)
        return {};
    if (modifiers & Qt::ControlModifier) {
        // The text of Ctrl combinations differs between platforms (and test
        // drivers); the key code does not.
        if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
            return QChar(event.key() - Qt::Key_A + 1);
        return {};
    }
    const QString text = event.text();
    // A press whose text is character 127 types nothing, as does one with no text.
    if (text.isEmpty() || text.at(0) == QChar(127))
        return {};
    return text.at(0);
}

} // namespace pcr1
