#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

// The game's JSON conversions. Every configuration and save read or write goes through `Json`,
// whose serializer is JsonAdapter: numbers and texts are read leniently (a number into a text field,
// a text into a number field, a fraction into an integer rounded half to even), everything else
// behaves as nlohmann's default. Objects keep their members in insertion order, so a written
// record lists its fields as declared.
template <typename T, typename SFINAE = void>
struct JsonAdapter : nlohmann::adl_serializer<T, SFINAE> {};

using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, double, std::allocator, JsonAdapter>;

template <>
struct JsonAdapter<int> : nlohmann::adl_serializer<int> {
    static void from_json(const Json& j, int& value);
};

template <>
struct JsonAdapter<std::int64_t> : nlohmann::adl_serializer<std::int64_t> {
    static void from_json(const Json& j, std::int64_t& value);
};

// Writing keeps the default: a float is stored and written through its double value.
template <>
struct JsonAdapter<float> : nlohmann::adl_serializer<float> {
    static void from_json(const Json& j, float& value);
};

template <>
struct JsonAdapter<double> : nlohmann::adl_serializer<double> {
    static void from_json(const Json& j, double& value);
};

template <>
struct JsonAdapter<std::string> : nlohmann::adl_serializer<std::string> {
    static void from_json(const Json& j, std::string& value);
};

// Declares the Json conversions of a flat record by its field names. A member missing from the
// object keeps the field's default; a member of the wrong kind is an error.
#define JSON_FIELDS(Type, ...)                                                                  \
    inline void to_json(Json& nlohmann_json_j, const Type& nlohmann_json_t) {                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                \
    }                                                                                           \
    inline void from_json(const Json& nlohmann_json_j, Type& nlohmann_json_t) {                 \
        const Type nlohmann_json_default_obj{};                                                 \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__)) \
    }
