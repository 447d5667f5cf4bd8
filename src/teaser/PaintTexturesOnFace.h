#pragma once

#include <vector>

#include "platform/ComponentBase.h"
#include "platform/render/Material.h"

/// Answers the face-paint clip's events: each paints the teacher's face (the skinned renderer
/// tagged "NormalFace") with one of three looks in turn.
class PaintTexturesOnFace : public Behaviour {
    PL_COMPONENT(PaintTexturesOnFace, Behaviour)
    PL_FIELDS(PaintTextures)
    PL_METHODS(EnableFirstFaceTexture, EnableSecondFaceTexture, EnableThirdFaceTexture)

    /// The three paint looks, in the order the clip shows them.
    std::vector<platform::Material> PaintTextures;

    void EnableFirstFaceTexture() { Paint(0); }
    void EnableSecondFaceTexture() { Paint(1); }
    void EnableThirdFaceTexture() { Paint(2); }

private:
    void Paint(int look);
};
