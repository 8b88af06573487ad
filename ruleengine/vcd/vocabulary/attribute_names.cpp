#include <array>

#include "ruleengine/vcd/vocabulary/name_tables.h"

namespace {

// The names of an attribute's values, indexed by value id. An empty name stands for an id that is not in use.
using ValueNames = std::span<const std::string_view>;

constexpr std::string_view kPresence[] = {"invisible", "yes", "no"};
constexpr std::string_view kColor[] = {"",    "black", "beige",  "brown",  "white",  "gray", "green",
                                       "red", "blue",  "yellow", "orange", "purple", "pink"};
constexpr std::string_view kLength[] = {"invisible", "short", "long", "none"};
constexpr std::string_view kPattern[] = {"invisible", "plain", "striped", "plaid", "other"};
constexpr std::string_view kUpperGarment[] = {"invisible", "suit",     "dress",   "shirt",       "dress_shirt",
                                              "jacket",    "pullover", "uniform", "safety_vest", "other"};
constexpr std::string_view kVehicleType[] = {"",
                                             "",
                                             "car_with_trailer",
                                             "truck",
                                             "",
                                             "bus",
                                             "non_identifiable_vehicle",
                                             "car",
                                             "truck_with_trailer",
                                             "semitrailer_truck",
                                             "motorcycle",
                                             "van"};
constexpr std::string_view kVehicleColor[] = {"invisible",   "black",       "gray",        "silver",     "white",
                                              "dark_red",    "light_red",   "dark_blue",   "light_blue", "dark_green",
                                              "light_green", "dark_yellow", "light_yellow"};
constexpr std::string_view kGender[] = {"invisible", "male", "female"};
constexpr std::string_view kAge[] = {"invisible", "child", "young_adult", "adult", "senior"};
constexpr std::string_view kHairLength[] = {"invisible", "bald", "short", "medium", "long"};
constexpr std::string_view kHairColor[] = {"invisible", "black", "brown", "gray", "blond", "red", "other"};
constexpr std::string_view kHairType[] = {"invisible", "straight", "curly", "other"};
constexpr std::string_view kHairStyle[] = {"invisible", "loose", "other"};
constexpr std::string_view kGlasses[] = {"invisible", "glasses", "sunglasses", "none"};
constexpr std::string_view kLowerGarment[] = {"invisible", "jeans", "trousers", "suit",
                                              "dress",     "skirt", "uniform",  "other"};
constexpr std::string_view kShoeType[] = {"invisible", "ordinary", "boots", "sandals", "other", "", "none"};
constexpr std::string_view kHeadwear[] = {"invisible",    "hat",   "hard_hat", "motorcycle_helmet",
                                          "other_helmet", "hijab", "none",     "other"};
constexpr std::string_view kMask[] = {"invisible", "none", "medical", "other"};

struct Attribute {
  uint32_t id;
  std::string_view name;
  ValueNames values;
};

constexpr Attribute kAttributes[] = {
    {0, "license_plate_number", {}},
    {1, "license_plate_type", {}},
    {2, "license_plate_country_code", {}},
    {3, "license_plate_issuing_entity", {}},
    {4, "vehicle_type", kVehicleType},
    {5, "vehicle_brand", {}},
    {6, "vehicle_model", {}},
    {7, "hazard_identification_number", {}},
    {8, "vehicle_color", kVehicleColor},
    {9, "verified_class", kPresence},
    {10, "gender", kGender},
    {11, "age", kAge},
    {14, "hair_length", kHairLength},
    {15, "hair_color", kHairColor},
    {16, "hair_type", kHairType},
    {17, "hair_style", kHairStyle},
    {18, "beard", kPresence},
    {19, "glasses", kGlasses},
    {20, "top_type", kLength},
    {21, "top_style", kUpperGarment},
    {22, "top_color", kColor},
    {23, "top_pattern", kPattern},
    {24, "secondary_top_type", kLength},
    {25, "secondary_top_style", kUpperGarment},
    {26, "secondary_top_color", kColor},
    {27, "secondary_top_pattern", kPattern},
    {28, "bottom_type", kLength},
    {29, "bottom_style", kLowerGarment},
    {30, "bottom_color", kColor},
    {31, "bottom_pattern", kPattern},
    {32, "shoe_type", kShoeType},
    {33, "shoe_color", kColor},
    {34, "scarf", kPresence},
    {35, "scarf_color", kColor},
    {36, "hat_type", kHeadwear},
    {37, "hat_color", kColor},
    {38, "gloves", kPresence},
    {39, "headphones", kPresence},
    {40, "mask", kMask},
    {41, "tie", kPresence},
    {42, "backpack", kPresence},
    {43, "backpack_color", kColor},
    {44, "bag", kPresence},
    {45, "bag_color", kColor},
    {46, "trolley", kPresence},
    {47, "trolley_color", kColor},
    {48, "is_upright", kPresence},
    {49, "safety_vest", kPresence},
};

constexpr auto kNameRows = [] {
  std::array<NameTable<uint32_t>::Row, std::size(kAttributes)> rows;
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = {kAttributes[i].id, kAttributes[i].name};
  return rows;
}();

template <class Visitor>
constexpr void forEachNamedValue(Visitor visit) {
  for (const Attribute& attribute : kAttributes) {
    for (size_t value = 0; value < attribute.values.size(); ++value) {
      const std::string_view name = attribute.values[value];
      if (!name.empty()) visit(AttributeValueKey(attribute.id, static_cast<uint16_t>(value)), name);
    }
  }
}

constexpr size_t kNamedValueCount = [] {
  size_t count = 0;
  forEachNamedValue([&](AttributeValueKey, std::string_view) { ++count; });
  return count;
}();

constexpr auto kValueRows = [] {
  std::array<NameTable<AttributeValueKey>::Row, kNamedValueCount> rows;
  size_t next = 0;
  forEachNamedValue([&](AttributeValueKey key, std::string_view name) { rows[next++] = {key, name}; });
  return rows;
}();

}  // namespace

constinit const NameTable<uint32_t> attributeNameTable(kNameRows);
constinit const NameTable<AttributeValueKey> attributeValueNameTable(kValueRows);
