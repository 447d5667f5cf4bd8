#pragma once

#include <string>
#include <vector>

#include "platform/ComponentBase.h"
#include "platform/core/FieldTypes.h"
#include "platform/net/NetworkBehaviour.h"

class TextClass;
namespace platform::net {
class NetworkView;
}

/// The network test scene's check, once two clients share a room: each creates its own cube
/// over the network, and the other client sends remote calls of the four basic value types.
class InstantiateCube : public platform::net::NetworkBehaviour {
    PL_COMPONENT(InstantiateCube, platform::net::NetworkBehaviour)
    PL_FIELDS(Prefab, InstantiateType, showGui, timeCounter, isCounting, photonView, customTexts, num, f, once, str)
    PL_METHODS(StartCounting, Names, StartCount)

public:
    /// 0: the master client's cube, 1: the other client's.
    std::vector<platform::TemplateRef> Prefab;
    /// 0 on the master client, 1 on the other.
    int InstantiateType = 0;
    bool showGui = false;
    float timeCounter = 10;
    bool isCounting = false;
    Ref<platform::net::NetworkView> photonView;
    Ref<TextClass> customTexts;
    int num = 10;
    float f = 15;
    bool once = false;
    std::string str = "Prank";

    void StartCounting();
    void Names();
    void SendData(int number, const std::string& text, float value, bool flag);
    void StartCount(bool on) { (void)on; }

    void Awake() override;
    void Start() override;

private:
    GameObject* Create(const platform::TemplateRef& prefab);
    Routine CountDown(bool afterAFrame);
};
