/*
 * Holds the briefing texts as four constant tables and picks one by episode number.
 * Assistant::LevelSentence passes the current episode to ForEpisode, checks the level against the
 * size of the table it gets and takes the address of one sentence. That address stays valid
 * because each table is a function-local static, built on its first request and then left
 * unchanged until the program ends. Position is the only link between a sentence and its level, so
 * the order of the entries matters.
 */
#include "game_core/hints/AssistantText.h"

const std::vector<std::string>& AssistantText::InstructionEp1() {
    // LineBreak is a std::string built at start-up, and this table copies its value on the first
    // call. A call from another file's static initialiser could come before LineBreak exists, so
    // the first request belongs after start-up.
    static const std::vector<std::string> table = {
        "Enter the house, get the pin from the coat and place it over couch so that it pinch to Vexa when she sits" +
            LineBreak,
        "Get a mouse trap and put it over Vexa side table while she is sleeping, so that it gets fixed to her hand" +
            LineBreak,
        "You have to scare Vexa." + LineBreak +
            "Throw the blanket out of the window but first you have to find a crowbar to open the window. ",
        "Put trap over the main door of the house and free the stranded cat which Vexa has locked in the shed" +
            LineBreak,
        "Put pink dye in Vexa shampoo in washroom to tease her" + LineBreak + " Do it before she comes",
        "Get the pictures  of Vexa Foster children from the cupboard, whom she enforced alot of torture",
        "Vexa is in the basement, first you need to pick box and place it near basement door and get her chocolate "
        "cake from the fridge and throw it on the kitchen floor",
        "Find the spray from the shed and vandalize the walls on 1st floor to annoy Vexa" + LineBreak,
        "Switch these two paintings and smash the clown which is in the living room to terrify Vexa so that she "
        "thinks that house is haunted ",
        "Vexa hide something in the basement.Expose her to find her hidden secret",
    };
    return table;
}

// Five sentences, the shortest table: level 5 reads index 4, while for level 6 LevelSentence logs
// an error and returns null.
const std::vector<std::string>& AssistantText::InstructionEp2() {
    // Every entry here is made of plain literals, so a comma lost between two of them still
    // compiles: the two join, and each later level reads the sentence of the level after it.
    static const std::vector<std::string> table = {
        "You have to steal girl doll to annoy Vexa which is on some Bed under this kind of blanket.So you have to "
        "find it.",
        "Vexa like chocolates very much. So you have to steal these chocolates but first you have to find the key of "
        "this room on the first floor",
        "You have to make Vexa feel horror.So first get the key of the shed door which is under the mat of the main "
        "door and then get a thing from the box and place it in the kitchen.",
        "you have to get the pictures of Vexa as a child from this side table. But first you have to find the key of "
        "this room in these kind of cupboards on first floor",
        "This chandler is about to fall.So you have to take Vexa near it just before it falls to scare her.You can "
        "do this by finding a cat outside the house and placing it over the sofa.",
    };
    return table;
}

// Ten sentences, none using LineBreak. Long ones are split over several literals, and the space
// before a closing quote keeps the joined words apart.
const std::vector<std::string>& AssistantText::InstructionEp3() {
    static const std::vector<std::string> table = {
        "Vexa is searching something in shed. Distract her by throwing that stone away , get key from shed and "
        "Enter the house",
        "Enter the house, get the Rubber Snake from the cupboard and place it over Sofa so that it Scared Vexa when "
        "she sits",
        "Open the basement door and throw a stone there to distract Vexa and then go and mix some vinegar in her food",
        "Knock the main door to distract Vexa then go to the room and break her TV",
        "Vexa is lying in bath tub. Go find her lipstick in bedroom. Paint mustaches on her picture on the wall. It "
        "will make her mad.",
        "Vexa is dozing in study. You need to sneak into the room.Get her favourite horror story book. You need to "
        "burn it buy throwing it in fire place",
        "Vexa is moving between kitchen and TV room. You need to sneak into basement and get a trap from there. And "
        "place that trap in bedroom. Attach it with Window",
        "Vexa is making Pizza in the kitchen. Turn on radio to distract her. Go and increase the Temprature of Oven. "
        "So it will burn her Pizza as well as her Oven.",
        "Vexa is preparing her clothes for Bath. First Grab the MatchStick from the Shelf and then throw a Pan on the "
        "floor to distract her. Now go to Bedroom and burn her clothes. She will cry.",
        "Steal Her bisicuits from kitchen.She will search for them. Now she is going to buy biscuits in her car. You "
        "will find a Spike Strip upstairs. Place them in front of her car.",
    };
    return table;
}

// Eight sentences, so the range check has to use this table's own size, not the ten of episodes 1
// and 3.
const std::vector<std::string>& AssistantText::InstructionEp4() {
    // In level 2 the neighbouring literals join before + is applied, so the line break lands after
    // "cupboard." and the rest goes on a second line.
    static const std::vector<std::string> table = {
        "Cut this Sheet in Ghost form and hang it on hanger near main door and collect stink bomb from upstairs and "
        "throw it in Suana bath near swimming pool while Vexa is there.",
        "Vexa is going to fill bath tub to take bath.You have to hide bath salt and place it in her bedroom's "
        "cupboard." +
            LineBreak + " And mix Jello in bath tub before she arrives.",
        "There is a key of Grading Room in Vexa's Necklace, You have to get that key while she is sleeping.Mix "
        "sleeping potion in Vexa's drink to make her sleep.",
        "You have the Key of Grading Room, Pick the Matchbox from Kitchen and burn all the papers in grading "
        "room.Do this before she comes there",
        "Vexa is feeling hungry and she is making pizza.You have to pick chilli from garden and mix it in Vexa's "
        "Pizza and Run before she comes there",
        "Vexa's aunt left a Piano in House.Scare Vexa by Playing Classical Music in Boombox and hide it behind Piano "
        "so that Vexa scared that there is a Ghost who is playing Piano",
        "You want to leave something behind to remind her for your terror. So, decorate her house front door with "
        "Glittery paint somewhere in Garden. Do this before she comes there",
        "Vexa loves her car and clean it daily. You have to pick car wax of green Color and polish her car with that "
        "color wax. Do this before she comes there",
    };
    return table;
}

// The pointer refers to a static table, so callers may keep it and must not delete it. Null is an
// ordinary answer: ShowAssistant then leaves the label as it was, and showTextTypewriter clears it
// and types nothing.
const std::vector<std::string>* AssistantText::ForEpisode(int episode) {
    switch (episode) {
        case 1: return &InstructionEp1();
        case 2: return &InstructionEp2();
        case 3: return &InstructionEp3();
        case 4: return &InstructionEp4();
        default: return nullptr;
    }
}
