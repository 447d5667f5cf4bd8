/*
 * Brings the teacher back when the object named Car enters and schedules the win. The HUD is
 * looked up only when the win is due.
 */
#include "level_content/reactions/RespawnEnemy.h"

#include "game_core/hud/HUD.h"
#include "game_core/state/Constant.h"
#include "platform/Engine.h"
#include "platform/core/Register.h"
#include "platform/physics/Collider.h"

PL_REGISTER(RespawnEnemy)

void RespawnEnemy::Awake() { Enemy = world().FindWithTag(Constant::TAG::ENEMY); }

void RespawnEnemy::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().name() != "Car") return;
    if (Enemy) {
        // Placed before she is switched on, so she does not first show where she vanished.
        if (Position) Enemy->transform().SetPosition(Position->transform().position());
        Enemy->SetActive(true);
    }
    Invoke("FinishLevel", 10);
}

void RespawnEnemy::FinishLevel() {
    if (GameObject* hud = world().FindWithTag(Constant::TAG::HUD))
        if (auto* h = hud->GetComponent<HUD>()) h->ShowLevelWin();
}
