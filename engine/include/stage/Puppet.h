// A part animation: a layout whose root has no size, moved by its named animations (its movements), such as the
// spinner, the gold rain and the props. It is known by its file's name and plays its first movement unless told
// otherwise; listeners hear when a movement starts, ends and comes round again.
#pragma once

#include "stage/Layout.h"
#include "stage/Node.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stage
{

enum class MovementEvent
{
    Started,
    Completed,
    LoopCompleted,
};

class Puppet : public Node
{
public:
    using Listener = std::function<void(Puppet&, MovementEvent, const std::string& movement)>;

    /// Makes a puppet's file known by its name, the file's name without its folder and extension.
    static void addFile(std::string_view path);
    /// A new puppet of a known file, autoreleased; null, with an asset fault, for an unknown name or a broken file.
    static Puppet* create(std::string_view name);

    std::string_view kind() const override { return "puppet"; }
    const std::string& puppetName() const { return m_name; }

    /// The movements in the order of the file.
    const std::vector<std::string>& movements() const { return m_movements; }
    /// Starts a movement from its beginning; looping as the file says, unless `loop` says otherwise.
    void play(std::string_view movement, std::optional<bool> loop = std::nullopt);
    void playFirst() { play(m_movements.empty() ? std::string_view() : m_movements.front()); }
    void stop();
    bool isPlaying() const;
    /// A multiplier of game time, 1 as the file says.
    void setSpeed(float speed);
    float speed() const { return m_speed; }
    void setListener(Listener listener) { m_listener = std::move(listener); }

private:
    Puppet(std::string name, Widget* root);
    LayoutAnimation* current() const;
    void tell(MovementEvent event);

    std::string m_name;
    Widget* m_root;
    std::vector<std::string> m_movements;
    std::string m_current;
    float m_speed = 1;
    Listener m_listener;
};

}
