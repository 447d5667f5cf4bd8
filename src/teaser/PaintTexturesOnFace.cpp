/*
 * Swaps the material on the renderer tagged as the normal face for one of the authored looks; when
 * the look or the renderer is missing, it logs a warning and leaves the face as it was.
 */
#include "teaser/PaintTexturesOnFace.h"

#include <string>

#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/render/SkinnedMeshRenderer.h"

PL_REGISTER(PaintTexturesOnFace)

void PaintTexturesOnFace::Paint(int look) {
    if (look >= static_cast<int>(PaintTextures.size())) {
        platform::Log::Warning("PaintTexturesOnFace: no paint look " + std::to_string(look) + " (" +
                               std::to_string(PaintTextures.size()) + " authored)");
        return;
    }
    // Found again on each call, so no pointer to the face is kept between events.
    GameObject* normalFace = world().FindWithTag(Constant::TAG::NORMAL_FACE);
    auto* renderer = normalFace ? normalFace->GetComponent<platform::SkinnedMeshRenderer>() : nullptr;
    if (!renderer) {
        platform::Log::Warning("PaintTexturesOnFace: no face renderer tagged \"NormalFace\"");
        return;
    }
    renderer->SetMaterial(PaintTextures[static_cast<std::size_t>(look)]);
}
