/*
 * Converts the teaser stock list to and from its stored JSON text. Writing can't report an error,
 * while reading is all or nothing: the first bad record rejects the whole list and names its
 * position. Neither direction limits the counts; InTeaserStockRange is a separate step for the
 * caller.
 */
#include "teaser/TeaserStockRecords.h"

#include <limits>

#include "game_core/state/StoredCounts.h"
#include "platform/Engine.h"

namespace {

using StockJson = nlohmann::ordered_json;

// A missing or null key counts as success and leaves `out` alone, so the record keeps its default
// of 0. A value such as 2.0 is refused because JSON parses it as a float.
bool ReadStockInt(const nlohmann::json& record, const char* key, int& out, std::string& error) {
    auto it = record.find(key);
    if (it == record.end() || it->is_null()) return true;
    if (!it->is_number_integer()) {
        error = std::string("\"") + key + "\" is not a whole number";
        return false;
    }
    // Read wide first, so 3000000000 is refused as out of range and not cut down to some other
    // int.
    const auto v = it->get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        error = std::string("\"") + key + "\" is out of range";
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int InTeaserStockRange(int quantity) {
    return stored_counts::InRange(quantity, "TeaserProgress", -kTeaserStockLimit, kTeaserStockLimit);
}

std::string TeaserStockToJson(const std::vector<ObjectInfo>& stock) {
    // The ordered JSON type keeps the keys as inserted, Name first; the plain type would sort
    // them.
    StockJson list = StockJson::array();
    for (const ObjectInfo& o : stock) {
        StockJson record;
        record["Name"] = o.Name.empty() ? StockJson(nullptr) : StockJson(o.Name);
        record["index"] = o.index;
        record["quantity"] = o.quantity;
        record["price"] = o.price;
        list.push_back(std::move(record));
    }
    return list.dump();
}

std::optional<std::vector<ObjectInfo>> TeaserStockFromJson(std::string_view text, std::string* error) {
    std::string why;
    auto fail = [&](std::string message) -> std::optional<std::vector<ObjectInfo>> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    // With exceptions turned off, malformed text comes back as a discarded value, which is tested
    // next.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return fail("not JSON");
    if (!parsed.is_array()) return fail("not a list");
    std::vector<ObjectInfo> stock;
    stock.reserve(parsed.size());
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        const nlohmann::json& record = parsed[i];
        if (!record.is_object()) return fail("record " + std::to_string(i) + " is not an object");
        ObjectInfo o;
        if (auto it = record.find("Name"); it != record.end() && !it->is_null()) {
            if (!it->is_string()) return fail("record " + std::to_string(i) + ": \"Name\" is not text");
            o.Name = it->get<std::string>();
        }
        if (!ReadStockInt(record, "index", o.index, why) || !ReadStockInt(record, "quantity", o.quantity, why) ||
            !ReadStockInt(record, "price", o.price, why))
            return fail("record " + std::to_string(i) + ": " + why);
        stock.push_back(std::move(o));
    }
    // The text "[]" gives an empty list here, which differs from the nullopt of a failure.
    return stock;
}
