/*
 * Makes the engine's own types known by name in one place, so that content can be loaded against
 * them. Component types go through a single RegisterTypes call, while asset kinds each have a
 * registering function of their own. A new engine component needs its header included above and
 * its name in the list.
 */
#include "platform/PlatformTypes.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/LipSync.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Register.h"
#include "platform/core/Transform.h"
#include "platform/input/InputScript.h"
#include "platform/input/Joystick.h"
#include "platform/input/TouchPad.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConstantForce.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/net/NetProfile.h"
#include "platform/net/NetworkBehaviour.h"
#include "platform/net/NetworkCallbacks.h"
#include "platform/net/NetworkTransformView.h"
#include "platform/net/NetworkView.h"
#include "platform/sdk/AnalyticsClient.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MotionBlur.h"
#include "platform/render/ProceduralSky.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"

namespace platform {

// There is no guard in this body, so the promise that a second call does nothing rests on each
// function called here.
void RegisterPlatformTypes() {
    // The types are template arguments, so one that is renamed or removed fails to compile here
    // instead of going missing when content loads. The sdk and net names are looked up from inside
    // the platform namespace.
    RegisterTypes<Component, Behaviour, Transform,
                  // physics
                  Collider, BoxCollider, SphereCollider, CapsuleCollider, CharacterController, Rigidbody,
                  ConstantForce,
                  // navigation
                  NavMeshAgent, NavMeshObstacle,
                  // presentation
                  Camera, Renderer, MeshRenderer, SkinnedMeshRenderer, LineRenderer, ProceduralSky, Light, MotionBlur, Animator, LipSync, AudioListener,
                  AudioSource,
                  // user interface and touch input
                  RectTransform, ContentSizeFitter, Canvas, CanvasGroup, Graphic, Image, Text, ScrollRect,
                  Selectable, Button, Toggle, Joystick, TouchPad,
                  // outside services
                  sdk::AnalyticsClient,
                  // the room service
                  net::NetworkView, net::NetworkBehaviour, net::NetworkCallbacks, net::NetworkTransformView>();
    // Sprites, audio clips, materials and the kinds after them are assets that components refer
    // to, not components, so they do not belong in the list above.
    RegisterSpriteAssets();
    RegisterAudioClipAssets();
    RegisterMaterialAssets();
    RegisterAnimatorControllerAssets();
    RegisterInputScriptAssets();
    // The ad side adds just an asset kind here and analytics just a component, while the room
    // service adds both.
    sdk::RegisterAdProfileAssets();
    net::RegisterNetProfileAssets();
}

}  // namespace platform
