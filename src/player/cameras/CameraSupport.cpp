/*
 * Tells whether the current game type is the online one, read afresh per call.
 */
#include "player/cameras/CameraSupport.h"

#include "game_core/state/CentralVariables.h"

namespace camera_support {

bool OnlinePlay() { return CentralVariables::GAME_TYPE == CentralVariables::gType::multi; }

}  // namespace camera_support
