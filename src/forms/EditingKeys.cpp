/*
 * Tells whether a key press is one of the text-editing shortcuts that a focused text field should
 * keep.
 */
#include "forms/EditingKeys.h"

#include <QKeyEvent>

namespace orbelin {

bool isTextEditingKey(const QKeyEvent& key) {
    // The keypad flag is dropped so keypad Delete, Home and End count like the main ones.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    switch (key.key()) {
    case Qt::Key_A:
    case Qt::Key_X:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_Y:
        return modifiers == Qt::ControlModifier;
    case Qt::Key_Z:
        return modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
        // Shift, Ctrl or both may be held, but Alt or Meta makes it no editing key.
        return (modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier)) == Qt::NoModifier;
    default:
        return false;
    }
}

} // namespace orbelin
