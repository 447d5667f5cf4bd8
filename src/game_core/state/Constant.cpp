/*
 * Defines the changeable game-wide state, the objective texts of the episodes and the helpers that
 * report analytics events. One table is expanded into the field definitions and again into Reset,
 * so both use the same initial values, while the objective lists are constant and stay out of
 * Reset. The three helpers test isAmazonBuild first, then write a debug line and hand the event to
 * the current analytics object; progression events also read currentEpisode.
 */
#include "game_core/state/Constant.h"

#include <string>

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/FloatText.h"

using ThreeIndexes = std::array<int, 3>;

// Every changeable field with its initial value, once: the definitions and Reset both expand it.
#define PL_CONSTANT_STATE(X)                          \
    X(int, CurrLevel, 0)                              \
    X(int, currentEpisode, 1)                         \
    X(int, CurrEP, 1)                                 \
    X(int, ReplayLevel, 0)                            \
    X(int, levelValue, 1)                             \
    X(int, HintCount, 0)                              \
    X(int, InstructionsCount, 0)                      \
    X(int, previousInstructionIndex, 0)               \
    X(bool, isCinematicEnd, false)                    \
    X(bool, LevelWinFailDone, false)                  \
    X(int, objectsCounter, 0)                         \
    X(int, playIteration, 0)                          \
    X(std::string, teaserModeEnterance, "")           \
    X(bool, ShouldInitializeGA, false)                \
    X(bool, canLog, false)                            \
    X(bool, isAmazonBuild, false)                     \
    X(ThreeIndexes, GiftBoxLocationIndex, (ThreeIndexes{-1, -1, -1})) \
    X(int, GiftBoxLocationIndexForTutorialLevel1, -1) \
    X(bool, IsGiftBoxAlreadyCollected, false)         \
    X(bool, IsSilverBoxCollected, false)              \
    X(bool, IsGoldBoxCollected, false)                \
    X(bool, IsPlatinumBoxCollected, false)            \
    X(bool, allLevelsUnlocked, false)                 \
    X(bool, allEpisodesUnlocked, false)               \
    X(float, storeTutorialOffset, 0.3005389f)         \
    X(int, totalEpisodes, 3)                          \
    X(int, Count, 1)                                  \
    X(int, level_demo, 11)                            \
    X(int, DailyReward, 50)                           \
    X(int, levelValueEP2, 1)

#define PL_DEFINE(type, name, initial) type Constant::name = initial;
#define PL_RESET(type, name, initial) Constant::name = initial;

// The array's initial value stands in parentheses in the table, as the commas inside its braces
// would otherwise split it into extra macro arguments.
PL_CONSTANT_STATE(PL_DEFINE)

void Constant::Reset() { PL_CONSTANT_STATE(PL_RESET) }

#undef PL_DEFINE
#undef PL_RESET
#undef PL_CONSTANT_STATE

// List order is level order, so inserting a line shifts the text of the levels after it; the 14
// entries serve levels 1 to 14.
const std::vector<std::string> Constant::Levels::levelObjectivesEP1 = {
    "找到捕鼠器并把它放在桌子上.",
    "让我们破坏Vexa的早餐来制造些麻烦吧!",
    "把电视弄得乱七八糟，这样Vexa就不能看她最喜欢的恐怖节目了.",
    "毁了Vexa的衣服以阻止她参加化装舞会.为什么要让她玩呢!",
    "在沙发上放一根别针，这样它就能夹住Vexa，并享受看着她受苦的乐趣.",
    "Vexa的邪恶是无穷无尽的。放了她关起来的那只可怜的猫!",
    "是时候毁了Vexa的生日，偷走她的快乐了，就像她对待学校里所有的孩子一样。炸掉她的蛋糕，欣赏烟火。",
    "给Vexa一个她永远不会忘记的教训！在她最喜欢的书中放一只蜘蛛。",
    "Vexa痴迷于自己的头发。 让我们打最痛的地方。在她的洗发水里加点东西来毁她的头发.",
    "Vexa黑暗的灵魂将看不见光明。把椅子腿剪掉让她摔倒，这样她就不能享受日光浴了",
    "炸掉Vexa的壁炉，看着她受苦，给她黑暗的世界增添一些色彩。",
    "喜欢看Vexa在浴缸里加入果冻，把洗澡时间弄得一团糟。",
    "臭气弹发出的可怕气味应该和Vexa可怕的个性很相配！把它扔进桑拿房，让她露出痛苦",
    "Vexa一直在不耐烦地等待她的包裹到达！让她再等一会儿好吗？",
};

const std::vector<std::string> Constant::Levels::levelObjectivesEP2 = {
    "煽动Vexa对老鼠的仇恨，坐下来享受表演吧！",
    "弄乱Vexa的音乐设备，确保她再也不尝试音乐活动了！相信我，你会帮全世界的忙",
    "Vexa的美容系统即将得到急需的升级！",
    "Vexa正在考虑成为一个好撒玛利亚人——让我们加快这个过程，好吗？",
    "Vexa要上她的招牌菜了——非常特别的一道菜！",
};

const std::vector<std::string> Constant::Levels::levelObjectivesEP3 = {
    "让我们帮助Vexa实现成为职业滑冰选手的梦想，并为她的不幸而陶醉。",
    "我想Vexa今年需要一点额外的帮助来装饰她的圣诞树。",
    "Vexa最喜欢的一件事就是蛋奶酒——让我们把它做得特别一点。",
    "Vexa今年冬天一定很想玩得开心！",
    "让我们确保Vexa在新的一年里响个不停！字面上",
};

// Separate copies of the third and fifth texts of episode 2 and the second of episode 3, so
// rewording one place leaves the other as it was.
const std::vector<std::string> Constant::Levels::levelObjectivesEP0 = {
    "Vexa的美容系统即将得到急需的升级！",
    "Vexa要上她的招牌菜了——非常特别的一道菜！",
    "我想Vexa今年需要一点额外的帮助来装饰她的圣诞树。",
};

// Returns the address of a static list, so the caller owns nothing. The level is not checked here:
// episode 2 has five entries, so only indexes 0 to 4 are valid.
const std::vector<std::string>* Constant::Levels::ObjectivesOfEpisode(int episode) {
    switch (episode) {
        case 1: return &levelObjectivesEP1;
        case 2: return &levelObjectivesEP2;
        case 3: return &levelObjectivesEP3;
        case 0: return &levelObjectivesEP0;
        default: return nullptr;
    }
}

void Constant::LogDesignEvent(std::string_view eventName) {
    // Returning this early drops the debug line along with the event.
    if (isAmazonBuild) return;
    platform::Log::Debug("event Is:: " + std::string(eventName));
    platform::sdk::Analytics::Current().AddDesignEvent(eventName);
}

void Constant::LogResourceEvent(platform::sdk::ResourceFlow flow, std::string_view currency, float amount,
                                std::string_view itemType, std::string_view itemId) {
    if (isAmazonBuild) return;
    std::string line = "resource:: ";
    line += platform::EnumName(flow);
    line += "::";
    line += currency;
    line += ":";
    line += platform::FloatText(amount);
    line += ":";
    line += itemType;
    line += ":";
    line += itemId;
    platform::Log::Debug(line);
    platform::sdk::Analytics::Current().AddResourceEvent(flow, currency, amount, itemType, itemId);
}

// The debug line leaves out world and prize; only the event carries them.
void Constant::LogProgressionEvent(platform::sdk::ProgressionStatus status, std::string_view world,
                                   std::string_view point, std::string_view phase, int prize) {
    if (isAmazonBuild) return;
    // With currentEpisode 2, a point of "Episode" becomes "Episode2". The global is read at the
    // time of the call, so report an episode before switching to another.
    const std::string pointOfEpisode = std::string(point) + std::to_string(currentEpisode);
    platform::Log::Debug("Prog:: " + platform::EnumName(status) + ":" + pointOfEpisode + ":" + std::string(phase));
    platform::sdk::Analytics::Current().AddProgressionEvent(status, world, pointOfEpisode, phase, prize);
}
