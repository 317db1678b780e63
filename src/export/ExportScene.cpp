/*
 * Both images start from the scene's backdrop; only renderScene paints the drawings over it.
 */
#include "export/ExportScene.h"

namespace orbelin {

QImage sceneBackground(const ExportScene& scene) {
    return renderBackdrop(scene.backdrop());
}

QImage renderScene(const ExportScene& scene) {
    return renderDrawings(scene.backdrop(), scene.drawings);
}

} // namespace orbelin
