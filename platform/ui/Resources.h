#pragma once

#include <QCursor>
#include <QPixmap>

namespace tambrell::ui {

// The program's pictures by resource number, as the templates and dialogs name them. They are
// XPM files in the Qt resources under ":/tambrell/"; a missing one gives an empty picture.
[[nodiscard]] QPixmap iconResource(int id);
[[nodiscard]] QPixmap bitmapResource(int id);
// A cursor's hot spot comes from its XPM header; without one it is the top left corner.
[[nodiscard]] QCursor cursorResource(int id);

}  // namespace tambrell::ui
