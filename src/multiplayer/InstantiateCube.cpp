/*
 * Tries out networked creation and remote calls between two clients in a room. Awake sets the
 * values to send and the handler that receives them. Start then splits by role: the master creates
 * its cube and counts, while the other client creates its own cube, sends three remote calls and
 * counts too. Results go to the labels of the scene's TextClass, and each countdown depends on
 * StartCounting having run.
 */
#include "multiplayer/InstantiateCube.h"

#include <algorithm>

#include "multiplayer/PhotonEventHandler.h"
#include "multiplayer/TextClass.h"
#include "platform/Engine.h"
#include "platform/core/Content.h"
#include "platform/core/Register.h"
#include "platform/net/NetService.h"
#include "platform/net/NetworkView.h"
#include "platform/ui/Text.h"

PL_REGISTER(InstantiateCube)

using platform::net::NetService;

namespace {
void InstantiateCubeSet(const Ref<platform::Text>& text, const std::string& value) {
    if (text) text->text = value;
}
}  // namespace

void InstantiateCube::Awake() {
    timeCounter = 10;
    num = 10;
    f = 15;
    once = false;
    str = "Prank";
    photonView = networkView();
    customTexts = world().FindObjectOfType<TextClass>();
    // SendData is bound by hand so that its arguments are checked before the typed method runs: a
    // wrong count is dropped silently, a wrong type with a warning.
    if (photonView)
        photonView->SetRpcHandler("SendData", [self = Ref<InstantiateCube>(this)](const platform::net::NetArgs& a,
                                                                                  const platform::net::RpcInfo&) {
            if (!self || a.size() != 4) return;
            const int* n = std::get_if<int>(&a[0]);
            const std::string* s = std::get_if<std::string>(&a[1]);
            const bool* b = std::get_if<bool>(&a[3]);
            const float* v = std::get_if<float>(&a[2]);
            // The third value is accepted as an int as well as a float; an int 15 is widened to
            // 15.0f below.
            const int* vi = std::get_if<int>(&a[2]);
            if (!n || !s || !b || (!v && !vi)) {
                platform::Log::Warning("SendData: unexpected argument types");
                return;
            }
            self->SendData(*n, *s, v ? *v : static_cast<float>(*vi), *b);
        });
}

// Places the cube where its template's transform says, because Instantiate is given an explicit
// position. A missing template, or a position that is not three numbers, falls back to the origin.
GameObject* InstantiateCube::Create(const platform::TemplateRef& prefab) {
    Vector3 position{0, 0, 0};
    if (const platform::Template* t = world().content().LoadTemplate(prefab.path)) {
        const auto transform = t->object.find("transform");
        if (transform != t->object.end() && transform->is_object()) {
            const auto at = transform->find("position");
            if (at != transform->end() && at->is_array() && at->size() == 3 &&
                std::all_of(at->begin(), at->end(), [](const platform::Json& v) { return v.is_number(); }))
                position = Vector3((*at)[0].get<float>(), (*at)[1].get<float>(), (*at)[2].get<float>());
        }
    }
    return NetService::Current().Instantiate(world(), prefab.path, position, platform::Quat::identity, 0);
}

void InstantiateCube::Start() {
    NetService& service = NetService::Current();
    if (!service.InRoom()) return;
    if (service.IsMasterClient()) {
        InstantiateType = 0;
        if (!Prefab.empty()) Create(Prefab[0]);
        StartCoroutine(CountDown(true));
        return;
    }
    InstantiateType = 1;
    if (Prefab.size() > 1) Create(Prefab[1]);
    // Set before the send below, so the flag goes out as true; Awake had left it false.
    once = true;
    PhotonEventHandler::Call_RPC(photonView.get(), "StartCounting", platform::net::RpcTarget::AllViaServer, {});
    PhotonEventHandler::Call_RPC(photonView.get(), "Names", platform::net::RpcTarget::AllViaServer, {});
    // The order must match what the handler in Awake unpacks: int, string, float, bool.
    PhotonEventHandler::Call_RPC(photonView.get(), "SendData", platform::net::RpcTarget::AllViaServer,
                                 {num, str, f, once});
    StartCoroutine(CountDown(false));
}

// Waits one second, plus a frame on the master, then looks at isCounting once: if StartCounting
// has not run by then, the count ends and the text stays as it was. Otherwise timeCounter goes
// from 10 to 9 straight away and reaches 0 nine seconds later.
Routine InstantiateCube::CountDown(bool afterAFrame) {
    if (afterAFrame) co_await NextFrame{};
    co_await WaitForSeconds{1.0f};
    if (!isCounting) co_return;
    for (;;) {
        timeCounter -= 1;
        if (customTexts) InstantiateCubeSet(customTexts->counterText, platform::net::NetValueText(timeCounter));
        if (timeCounter <= 0) co_return;
        co_await WaitForSeconds{1.0f};
    }
}

void InstantiateCube::StartCounting() { isCounting = true; }

void InstantiateCube::Names() {
    if (customTexts) InstantiateCubeSet(customTexts->statusText, NetService::Current().IsMasterClient() ? "Master" : "Client");
}

void InstantiateCube::SendData(int number, const std::string& text, float value, bool flag) {
    if (!customTexts) return;
    InstantiateCubeSet(customTexts->StringText, "String Via RPC is : " + text);
    InstantiateCubeSet(customTexts->numberText, "Integer Via RPC is : " + std::to_string(number));
    InstantiateCubeSet(customTexts->floatText, "Float Via RPC is : " + platform::net::NetValueText(value));
    InstantiateCubeSet(customTexts->boolText, std::string("Bool Via RPC is : ") + (flag ? "True" : "False"));
}
