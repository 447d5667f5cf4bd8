#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ComponentBase.h"

/// One teaser prop's stock, by stock index in the stored list.
struct ObjectInfo {
    PL_RECORD(ObjectInfo, Name, index, quantity, price)
    /// The prop's reward kind name ("Egg", "Cake", ...); empty is stored as null.
    std::string Name;
    /// Stored and carried along; nothing reads it.
    int index = 0;
    int quantity = 0;
    int price = 0;

    ObjectInfo() = default;
    ObjectInfo(int myIndex, int myQuantity) : index(myIndex), quantity(myQuantity) {}
};

/// How far a prop's count runs either way: rewards add to it and every use takes one, with
/// no lower limit to play, so a count may go below 0; past this it holds.
inline constexpr int kTeaserStockLimit = 100000;
/// A stored count outside -kTeaserStockLimit..kTeaserStockLimit reads as its nearest bound,
/// with a warning naming "TeaserProgress".
int InTeaserStockRange(int quantity);

/// The stored "TeaserProgress" text of a stock list: a compact JSON array of
/// {"Name", "index", "quantity", "price"} objects in stock order.
std::string TeaserStockToJson(const std::vector<ObjectInfo>& stock);

/// Reads a stored stock list. Nothing (with `error` set) when the text is not such an array:
/// a caller must then leave the stored text as it is, since writing would lose it.
std::optional<std::vector<ObjectInfo>> TeaserStockFromJson(std::string_view text, std::string* error = nullptr);
