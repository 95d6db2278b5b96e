/*
 * Converts a world position to canvas coordinates, preferring the game screen and falling back to
 * the nearest canvas and main camera.
 */
#include "screens/GameCanvasPoint.h"

#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/ui/Canvas.h"
#include "screens/UIGame.h"

namespace gyre {

platform::Vec2 GameCanvasPoint(const platform::Component& from, platform::Vec3 world) {
    // The screen instance is shared, so its world must match that of the caller before its camera
    // and size apply.
    if (const UIGame* game = UIGame::instance.get(); game && &game->world() == &from.world()) {
        return game->WorldToCanvas(world);
    }
    const platform::ui::Canvas* canvas = from.GetInParent<platform::ui::Canvas>(true);
    const platform::Camera* camera = platform::Camera::main(from.world());
    if (!canvas || !camera) return {0, 0};
    return canvas->WorldToCanvasPoint(world, *camera);
}

}  // namespace gyre
