#include "export/ExportScene.h"

#include <QPainter>

namespace orbelin {

QImage sceneBackground(const ExportScene& scene) {
    QImage image(scene.size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(scene.background);
    if (!scene.picture.isNull()) {
        QPainter p(&image);
        p.drawImage(0, 0, scene.picture);
    }
    return image;
}

} // namespace orbelin
