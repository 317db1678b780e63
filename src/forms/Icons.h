#pragma once

#include <QIcon>
#include <QPixmap>

namespace orbelin::icons {

// The program's own pictures, painted at run time so that no image files need shipping.
QIcon appIcon();
QPixmap spiralPicture(int size);
QIcon toolbarIcon(const char* key); // "New", "Load", "Save", "Print", "Undo", "Redo", "Set", "About"
QIcon arrowIcon(bool forward);

} // namespace orbelin::icons
