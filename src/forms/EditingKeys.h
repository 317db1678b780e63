#pragma once

class QKeyEvent;

namespace orbelin {

// The keys that edit text where a person types: Ctrl+A, Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+Z, Ctrl+Y,
// Ctrl+Shift+Z, Delete, Home and End (with Shift or Ctrl too). While a text field has the focus
// they belong to the field, even where one of the program's commands shares the key.
bool isTextEditingKey(const QKeyEvent& key);

} // namespace orbelin
