#pragma once

#include <QChar>

class QKeyEvent;

namespace pcr1
{

// The character a key press types, as the key-press handlers of the forms and
// controls see it: Enter 13, Backspace 8, Esc 27, Ctrl with a letter its
// control code (Ctrl+C 3, Ctrl+V 22, Ctrl+X 24), otherwise the typed text.
// Null for keys that type nothing (arrows, Delete, Tab, function keys) and
// for Alt combinations, which are accelerators, not characters.
QChar keyCharacter(const QKeyEvent &event);

} // namespace pcr1
