/*
 * Runs an HTTP server on a thread of its own and answers GET requests with pages, pictures or
 * JSON. The constructor registers the routes, binds the port, builds the store and the sponsor
 * desk, and starts the loop last. A request to the base address goes by its parameters to the help
 * pages, to mailPage() or to answer(). answer() asks the store first, then the sponsor desk for
 * the type "proxy", and handles the remaining names itself.
 */
#include "web/WebService.h"

#include "Core/MD5.h"
#include "web/HelpPages.h"

#include <config/Settings.h>
#include <fmt/format.h>
#include <json/json.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace practice
{
namespace
{

// The data defaults to an empty object, so that an error has a "data" member too. The empty
// indentation puts the JSON on one line.
std::string envelope(int error, const std::string& message, Json::Value data = Json::objectValue)
{
    Json::Value answer;
    answer["errorNo"] = error;
    answer["errorMsg"] = message;
    answer["data"] = std::move(data);
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, answer);
}

}

WebService::WebService(AccountBook& accounts, Addresses addresses, const std::string& host, std::uint16_t port)
    : m_accounts(accounts), m_addresses(std::move(addresses))
{
    m_server.Get("/activity/([a-z]+\\.html)", [](const httplib::Request& request, httplib::Response& response) {
        if (const auto page = StoreCounter::page(request.matches[1]))
            response.set_content(*page, "text/html; charset=utf-8");
        else
            response.status = 404;
    });
    // The pattern has no slash and its only dot is the one before "png", so the name is always
    // that of a file directly in the goods folder.
    m_server.Get("/goods/([a-z0-9_]+\\.png)", [this](const httplib::Request& request, httplib::Response& response) {
        const std::filesystem::path file =
            std::filesystem::path(m_addresses.assets) / "ui" / "store" / "goods" / std::string(request.matches[1]);
        std::ifstream in(file, std::ios::binary);
        // With no assets the path would be relative and could still open a file under the working
        // directory, hence the separate test.
        if (m_addresses.assets.empty() || !in)
        {
            response.status = 404;
            return;
        }
        response.set_content(std::string(std::istreambuf_iterator<char>(in), {}), "image/png");
    });
    // The requests come to the base address itself; any other path is not found.
    m_server.Get("/", [this](const httplib::Request& request, httplib::Response& response) {
        const WebParameters parameters(request.params.begin(), request.params.end());
        // A missing parameter equals no text, so a request of "Public" without an "a" is a help
        // page as well.
        if (parameter(parameters, "m") == "Public" && parameter(parameters, "a") != "message")
        {
            if (const auto page = HelpPages::page(parameters))
                response.set_content(*page, "text/html; charset=utf-8");
            else
                response.status = 404;
            return;
        }
        if (parameter(parameters, "a") == "message")
        {
            if (const auto page = mailPage(parameters))
                response.set_content(*page, "text/html; charset=utf-8");
            else
                response.status = 403;
            return;
        }
        response.set_content(answer(parameters), "application/json; charset=utf-8");
    });
    // Brings both ways of binding to one result: the port in use, or a negative number on failure.
    const int bound = port == 0 ? m_server.bind_to_any_port(host) : (m_server.bind_to_port(host, port) ? port : -1);
    if (bound < 0)
        throw std::runtime_error("the web services cannot listen on " + host + ":" + std::to_string(port));
    m_port = static_cast<std::uint16_t>(bound);
    m_store.emplace(m_accounts, fmt::format("http://{}:{}/", host, m_port), m_addresses.balanceChanged);
    m_sponsors.emplace(m_accounts, m_addresses.balanceChanged);
    // Started after both desks exist, as the handlers use them without a test.
    m_thread = std::jthread([this] { m_server.listen_after_bind(); });
    // A stop that came before the loop started would be lost.
    while (!m_server.is_running())
        std::this_thread::yield();
}

WebService::~WebService()
{
    // Ends the loop that m_thread runs. That thread is the last member and so is joined first,
    // while the server and the desks still exist; without the stop the join would not return.
    m_server.stop();
}

std::string WebService::answer(const WebParameters& parameters) const
{
    const std::string name = valueOf(parameters, "name");
    if (auto store = m_store->answer(name, parameters))
        return envelope(store->error, store->message, std::move(store->data));
    // The sponsor names count only with this type; "bind" without it ends as an unknown request.
    if (parameter(parameters, "type") == "proxy")
        if (auto sponsor = m_sponsors->answer(name, parameters))
            return envelope(sponsor->error, sponsor->message, std::move(sponsor->data));
    if (name == "server_param")
    {
        const auto playerType = parameter(parameters, "player_type");
        const auto playerId = parameter(parameters, "player_id");
        if (!playerType || !playerId || playerId->empty())
            return envelope(WebReply::kMissingParameter, "player_type and player_id are needed");
        int type = 0;
        const auto [end, error] = std::from_chars(playerType->data(), playerType->data() + playerType->size(), type);
        // from_chars stops at the first character that is no digit, so the end is compared too:
        // "1a" is refused.
        if (error != std::errc{} || end != playerType->data() + playerType->size())
            return envelope(WebReply::kMissingParameter, "player_type is not a number");
        // The store, the sponsor desk and the mail page find accounts by role name; this reply is
        // where the client gets its own.
        const std::string roleName = m_accounts.roleNameFor(type, *playerId);
        Json::Value data;
        data["loginServerIP"] = m_addresses.host;
        data["loginServerPort"] = m_addresses.loginPort;
        data["roomServerIP"] = m_addresses.host;
        data["state"] = 1;
        data["rolename"] = roleName;
        data["game_server_id"] = "1";
        data["mcode"] = "";
        return envelope(0, "", data);
    }
    if (name == "get_message_amount")
    {
        Json::Value data;
        // Each player has the welcome mail and the starter gift bag.
        data["amount"]["mail"] = 1;
        data["amount"]["giftbag"] = 1;
        return envelope(0, "", data);
    }
    return envelope(kUnknownRequest, "unknown request");
}

std::optional<std::string> WebService::mailPage(const WebParameters& parameters) const
{
    const auto roleName = parameter(parameters, "rolename");
    const auto client = parameter(parameters, "client_id");
    const auto type = parameter(parameters, "msg_type");
    const auto key = parameter(parameters, "key");
    // The four presence tests come first because the digest dereferences the values. It joins
    // client, type and role name, then the key.
    if (!roleName || !client || !type || !key ||
        *key != CMD5Encrypt::EncryptData(*client + *type + *roleName + std::string(settings::signing::mailKey)))
        return std::nullopt;
    const auto account = m_accounts.byRoleName(*roleName);
    if (!account || (*type != "mail" && *type != "giftbag"))
        return std::nullopt;
    // The name is the player's own text: it goes into the page escaped.
    const std::string name = HelpPages::escaped(account->name);
    const bool mail = *type == "mail";
    // The name is passed as an argument and never as part of a format string, so braces in it are
    // plain text.
    return HelpPages::document(fmt::format(
        R"(<div class="item"><h2>{}</h2><p>{}</p></div>)", mail ? "Welcome to Tavo Poker" : "Starter gift bag",
        mail ? fmt::format("Hello {}, your friends Lucia, Marco and Yuki are waiting at the tables.", name)
             : std::string("A present of chips waits for you in the friends window.")));
}

}
