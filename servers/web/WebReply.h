// What a practice web service reads and answers: a request's parameters, and the reply that goes into the envelope
// with "errorNo", "errorMsg" and "data". The services behind the one address share it, with the errors they all give.
#pragma once

#include <json/json.h>

#include <map>
#include <optional>
#include <string>

namespace practice
{

/// A request's query, as the client sends it.
using WebParameters = std::multimap<std::string, std::string>;

struct WebReply
{
    static constexpr int kMissingParameter = 400;
    static constexpr int kBadSignature = 403;

    int error = 0;
    std::string message;
    Json::Value data = Json::objectValue;
};

/// The first value of a parameter, as the client sends each once.
inline std::optional<std::string> parameter(const WebParameters& parameters, const std::string& name)
{
    const auto found = parameters.find(name);
    return found == parameters.end() ? std::nullopt : std::optional(found->second);
}

/// The same, empty when the request has none.
inline std::string valueOf(const WebParameters& parameters, const std::string& name)
{
    return parameter(parameters, name).value_or("");
}

}
