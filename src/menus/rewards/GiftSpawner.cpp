/*
 * Picks a random number of spawn points, counted from the front of the list, and draws a prank or
 * real gift for each one separately.
 */
#include "menus/rewards/GiftSpawner.h"

#include "platform/Engine.h"
#include "platform/core/Register.h"

PL_REGISTER(GiftSpawner)

void GiftSpawner::Start() { SpawnGifts(); }

void GiftSpawner::SpawnGifts() {
    const int points = static_cast<int>(giftSpawnPoints.size());
    if (points == 0) return;
    // The upper bound is exclusive and the loop includes n: with 4 points, n is 0 to 3, so 1 to 4
    // points are visited.
    const int n = Random::Range(0, points);
    for (int i = 0; i <= n; ++i) {
        const bool prank = Random::Range(0, 100) <= 40;
        const std::vector<TemplateRef>& list = prank ? prankGifts : realGifts;
        GameObject* point = giftSpawnPoints[static_cast<std::size_t>(i)].get();
        if (list.empty() || !point) {
            platform::Log::Warning(std::string("GiftSpawner: no ") + (prank ? "prank" : "real") +
                                   " gift for spawn point " + std::to_string(i));
            // A point that cannot be filled is skipped; the later ones still get their draw.
            continue;
        }
        const TemplateRef& gift = list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))];
        if (gift.empty()) continue;
        platform::Instantiate(gift.path, point->transform().position(), point->transform().rotation());
    }
}
