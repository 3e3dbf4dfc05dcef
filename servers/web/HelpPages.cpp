/*
 * Builds small HTML pages from fixed texts compiled into the program, choosing one by a request
 * parameter. A page made of titled paragraphs passes from its table through sections(), which
 * turns each entry into a block, and then through document(), which adds the head and the style.
 * The feedback page skips the tables and formats its own blocks, because it carries values from
 * the request. Nothing here keeps state between calls, so the order of calls doesn't matter.
 */
#include "web/HelpPages.h"

#include <fmt/format.h>

#include <array>
#include <utility>

namespace practice
{
namespace
{

// It reaches fmt as an argument and not as part of a format string, so the CSS braces stay single;
// moved into the format string, each would have to be doubled.
constexpr std::string_view kStyle = R"(<style>
body { margin: 0; background: #131F2D; color: #F4F1E8; font-family: Inter, sans-serif; }
.item { margin: 16px; padding: 14px 20px; border-radius: 16px; background: #1D2E40; border: 1px solid rgba(255,255,255,.12); }
h2 { margin: 0 0 6px; font-size: 20px; color: #FBD87A; } p { margin: 0; font-size: 16px; color: #B9C6D3; }
b { color: #F4F1E8; }
</style>)";

using Section = std::pair<std::string_view, std::string_view>;

// The page shows the entries in this order, strongest hand first. The count must follow the list:
// a larger count would still compile and add empty blocks at the end.
constexpr std::array<Section, 10> kHands{{
    {"Royal flush", "A K Q J 10, all of one suit. The best hand there is."},
    {"Straight flush", "Five cards in a row, all of one suit, such as 9 8 7 6 5 of hearts."},
    {"Four of a kind", "Four cards of one rank, such as four queens."},
    {"Full house", "Three of a kind with a pair, such as three tens and two fours."},
    {"Flush", "Any five cards of one suit."},
    {"Straight", "Five cards in a row of mixed suits; the ace may be high or low."},
    {"Three of a kind", "Three cards of one rank."},
    {"Two pair", "Two pairs of different ranks."},
    {"Pair", "Two cards of one rank."},
    {"High card", "None of the above: the highest card plays."},
}};

constexpr std::array<Section, 5> kTutorial{{
    {"1. Take a seat", "Tap Play now, or choose a room in Hold'em. You buy in with chips from your balance."},
    {"2. Your two cards", "Each player gets two cards that only he sees. Five cards come to the middle for everyone."},
    {"3. Your turn", "Fold to give up the hand, call to match the bet, or raise to bet more. All-in bets it all."},
    {"4. The rounds", "Three cards come after the first round, then one and one more, with betting each time."},
    {"5. The showdown", "The best five cards of your two and the five in the middle win the pot."},
}};

// These texts go into the page as HTML without escaping, so a literal & or < added here has to be
// written as an entity.
constexpr std::array<Section, 3> kTerms{{
    {"For fun only", "Tavo Poker is a game of skill and chance played for fun. Chips and diamonds have no cash value "
                     "and cannot be exchanged for money or prizes."},
    {"Fair play", "Be kind at the tables. Accounts that cheat, abuse others or use more than one seat at a table may "
                  "be closed."},
    {"Purchases", "Chips and diamonds bought in the store are for use in the game and are not refunded."},
}};

constexpr std::array<Section, 3> kPrivacy{{
    {"What we keep", "Your player name, head, gender, chips and game results, and the id of your device or of the "
                     "account you log in with."},
    {"Why", "To keep your progress, show you to the players at your table and in the rankings, and answer you when "
            "you write to us."},
    {"What we do not do", "We do not sell what we keep, and we do not show your device or account id to anyone."},
}};

// N is deduced from the table, so tables of different lengths share this one function.
template <std::size_t N>
std::string sections(const std::array<Section, N>& items)
{
    std::string body;
    for (const auto& [title, text] : items)
        body += fmt::format(R"(<div class="item"><h2>{}</h2><p>{}</p></div>)", title, text);
    return body;
}

}

// The body is inserted as it stands, markup included, so the caller must already have escaped any
// outside text in it.
std::string HelpPages::document(std::string_view body)
{
    return fmt::format(R"(<!DOCTYPE html><html><head><meta charset="utf-8">{}</head><body>{}</body></html>)", kStyle,
                       body);
}

// Each input character is looked at once, so the & of an entity just written isn't escaped again:
// a<b&c becomes a&lt;b&amp;c. Escape a value only once, since a second call would turn &lt; into
// &amp;lt;. Single quotes pass unchanged, so the result fits element text or a double-quoted
// attribute.
std::string HelpPages::escaped(std::string_view text)
{
    std::string out;
    for (const char c : text)
        switch (c)
        {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    return out;
}

// Names are compared exactly, including case, so "Tutorial" yields nothing.
std::optional<std::string> HelpPages::page(const WebParameters& parameters)
{
    const std::string name = valueOf(parameters, "a");
    if (name == "handRanking")
        return document(sections(kHands));
    if (name == "tutorial")
        return document(sections(kTutorial));
    if (name == "termOfService")
        return document(sections(kTerms));
    if (name == "privacyPolicy")
        return document(sections(kPrivacy));
    // Past this check only the feedback page is left, so a new page needs its own test above it.
    if (name != "feedback")
        return std::nullopt;
    // The values come from the address: they go into the page escaped.
    return document(fmt::format(
        R"(<div class="item"><h2>Tell us what you think</h2><p>Write to <b>{}</b> with your question, idea or the )"
        R"(trouble you met. Tell us your player <b>{}</b> and the game's version <b>{}</b>, so that we can find )"
        R"(what happened.</p></div><div class="item"><h2>Answers</h2><p>We read every letter and answer within two )"
        R"(days.</p></div>)",
        kFeedbackAddress, escaped(valueOf(parameters, "feedback_from")),
        escaped(valueOf(parameters, "client_version"))));
}

}
